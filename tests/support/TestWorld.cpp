/*
 * Puts process-wide engine state into a known condition around a data folder picked for each test.
 * The destructor closes the key-value store before deleting that folder.
 */
#include "support/TestWorld.h"

#include <unistd.h>
#include <atomic>

#include "content/ContentPaths.h"
#include "content/GameContent.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/BrannockSDK/Analytics.h"

namespace {
std::filesystem::path FreshFolder() {
    static std::atomic<int> counter = 0;
    // Process id and counter keep folders apart: process 4321 gets inkguard-test-4321-0, then
    // inkguard-test-4321-1.
    auto folder = std::filesystem::temp_directory_path() /
                  ("inkguard-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    return folder;
}
}  // namespace

TestWorld::TestWorld() : dataDir_(FreshFolder()) {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    // The random source as a fresh process has it: a test draws the same numbers alone or after others.
    engine::Random::InitState(1);
    game::RegisterGameContent();
    engine::AppPaths::SetContentPath(game::ShippedContentPath());
    engine::AppPaths::SetPersistentDataPath(dataDir_);
    // Opened after the data path is set, because the file name is built from that path.
    engine::PlayerPrefs::Open(engine::AppPaths::persistentDataPath() / "prefs.json");
    game::BrannockSDK::Analytics::ClearEvents();
}

TestWorld::~TestWorld() {
    engine::PlayerPrefs::Close();
    // With an error code, a failed removal doesn't throw a filesystem error out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
}
