// libFuzzer target: any bytes as remote-config.json. The fetch must neither crash nor touch memory it does
// not own, and what it hands over must go into the game database and read back as start-up reads it:
// each setting as text, as a whole number and as a yes/no.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "content/ContentPaths.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/DbManager.h"
#include "services/RemoteConfigService.h"
#include "services/ServicesManager.h"

namespace {

// This process's data folder, removed when it exits.
struct Scratch {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("inkguard-fuzz-remote-" + std::to_string(getpid()));
    Scratch() {
        std::filesystem::create_directories(folder);
        engine::AppPaths::SetPersistentDataPath(folder);
        engine::AppPaths::SetContentPath(game::ShippedContentPath());
        engine::Application::SetVersion(game::DbManager::kAppVersion);
        engine::PlayerPrefs::Open(folder / "prefs.json");
    }
    ~Scratch() {
        engine::PlayerPrefs::Close();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
};

[[noreturn]] void Fault(const std::string& what) {
    std::fprintf(stderr, "remote config: %s\n", what.c_str());
    std::abort();
}

game::DbManager& Database() {
    static engine::World world;
    static game::DbManager& db = *engine::GameObject::Create("DbManager")->AddComponent<game::DbManager>();
    return db;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetEcho(false);
    static const Scratch scratch;
    game::DbManager& db = Database();
    std::ofstream(scratch.folder / game::RemoteConfigService::fileName, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));

    game::RemoteConfigService::Reset();
    std::map<std::string, std::string> defaults;
    for (const char* key : game::ServicesManager::kRemoteKeys) defaults[key] = "";
    game::RemoteConfigService::SetDefaults(std::move(defaults));
    const auto task = game::RemoteConfigService::FetchAsync(0);
    // Completions arrive at the start of the next frame.
    for (int frame = 0; frame < 100 && !task->IsCompleted(); ++frame)
        engine::World::Current().Step(1.0f / 60.0f);
    if (!task->IsCompleted()) Fault("the fetch never completed");
    if (!task->succeeded && task->error.empty()) Fault("failed without a reason");

    (void)game::RemoteConfigService::ActivateFetched();
    for (const std::string& key : game::RemoteConfigService::Keys())
        (void)game::RemoteConfigService::GetString(key);
    for (const char* key : game::ServicesManager::kRemoteKeys) {
        const std::string value = game::RemoteConfigService::GetString(key);
        db.SetRemoteSetting(key, value);
        if (db.GetRemoteSetting(key) != value)
            Fault(std::string("\"") + key + "\" did not read back as stored");
        (void)db.GetIntRemoteSetting(key);
        (void)db.CheckRemoteSetting(key, "Yes");
    }
    engine::Log::Clear();
    return 0;
}
