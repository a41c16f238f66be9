#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/creature/DrawScreenFixture.h"
#include "game/screens/SaveFailureBanner.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class SaveFailureBannerTest : public DrawScreenTest {};

// A data folder that stops taking writes in the middle of a game (here it becomes a file, which stops root
// too): the player is told on screen while saves fail, the log says it once, and the banner goes once
// saving works again.
TEST_F(SaveFailureBannerTest, ShowsWhileProgressCannotBeSaved) {
    LoadLevel(2);
    const auto banner = [] {
        engine::GameObject* text = engine::GameObject::Find("Save Failure Text");
        return text && text->activeInHierarchy() ? text->GetComponent<engine::Text>()->text : std::string();
    };
    EXPECT_EQ(banner(), "");

    const fs::path folder = engine::PlayerPrefs::path().parent_path();
    const fs::path moved = folder.string() + ".moved";
    fs::rename(folder, moved);
    std::ofstream(folder) << "not a folder";
    engine::Log::Clear();
    for (int level = 0; level < 3; ++level) {
        engine::PlayerPrefs::SetInt("Coins", 100 + level);
        Frames(2);
    }
    EXPECT_EQ(banner(), "Progress cannot be saved");
    EXPECT_EQ(engine::Log::Count("PlayerPrefs: cannot write"), 1u) << "said once";
    EXPECT_TRUE(engine::PlayerPrefs::saveFailed());

    fs::remove(folder);
    fs::rename(moved, folder);
    engine::PlayerPrefs::SetInt("Coins", 7);
    Frames(2);
    EXPECT_EQ(banner(), "");
    EXPECT_TRUE(engine::PlayerPrefs::saveFailed()) << "the run still ends as one that lost saves";
}

}  // namespace
}  // namespace game
