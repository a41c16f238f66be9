#include "engine/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/AppPaths.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Each test gets a fresh data folder that does not exist yet.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root =
            fs::temp_directory_path() / ("inkguard-prefs-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(root);
        dataFolder = root / "nested" / "data";
        AppPaths::SetPersistentDataPath(dataFolder);
        PlayerPrefs::Close();
        Log::Clear();
    }
    void TearDown() override {
        PlayerPrefs::Close();
        fs::remove_all(root);
    }
    fs::path File() const { return dataFolder / "prefs.json"; }
    void WriteFile(const std::string& text) {
        fs::create_directories(dataFolder);
        std::ofstream(File(), std::ios::binary) << text;
    }
    nlohmann::json ReadFile() const {
        std::ifstream in(File());
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str());
    }
    size_t CountAside() const {
        size_t n = 0;
        for (const auto& entry : fs::directory_iterator(dataFolder))
            if (entry.path().filename().string().rfind("prefs.json.corrupt", 0) == 0) ++n;
        return n;
    }

    fs::path root, dataFolder;
};

TEST_F(PlayerPrefsTest, RoundTripThroughTheFile) {
    PlayerPrefs::SetInt("Current Level", 12);
    PlayerPrefs::SetFloat("Volume", 0.25f);
    PlayerPrefs::SetString("SavedMonster", "{\"parts\": [1, 2]} ünïcode");
    PlayerPrefs::SetInt("Negative", -2147483647 - 1);
    PlayerPrefs::Close();  // nothing kept in memory: the next read comes from disk

    EXPECT_EQ(PlayerPrefs::GetInt("Current Level"), 12);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("SavedMonster"), "{\"parts\": [1, 2]} ünïcode");
    EXPECT_EQ(PlayerPrefs::GetInt("Negative"), -2147483647 - 1);
    EXPECT_TRUE(PlayerPrefs::HasKey("Volume"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Missing"));
    EXPECT_EQ(PlayerPrefs::GetInt("Missing", 5), 5);
    EXPECT_EQ(PlayerPrefs::GetString("Missing"), "");
}

TEST_F(PlayerPrefsTest, MissingDataFolderIsCreated) {
    EXPECT_FALSE(fs::exists(dataFolder));
    PlayerPrefs::SetInt("a", 1);
    EXPECT_TRUE(fs::exists(File()));
    EXPECT_EQ(PlayerPrefs::path(), File());
}

TEST_F(PlayerPrefsTest, FileHasOneSectionPerType) {
    PlayerPrefs::SetInt("coins", 300);
    PlayerPrefs::SetFloat("speed", 1.5f);
    PlayerPrefs::SetString("name", "ink");
    nlohmann::json json = ReadFile();
    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json.size(), 3u);
    EXPECT_EQ(json["ints"], nlohmann::json({{"coins", 300}}));
    EXPECT_EQ(json["floats"]["speed"].get<float>(), 1.5f);
    EXPECT_EQ(json["strings"], nlohmann::json({{"name", "ink"}}));
    EXPECT_FALSE(fs::exists(File().string() + ".tmp")) << "the temporary file is renamed over the store";
}

TEST_F(PlayerPrefsTest, EveryChangeIsWrittenAtOnce) {
    PlayerPrefs::SetInt("keys", 2);
    EXPECT_EQ(ReadFile()["ints"]["keys"], 2);
    PlayerPrefs::DeleteKey("keys");
    EXPECT_FALSE(ReadFile()["ints"].contains("keys"));
    PlayerPrefs::SetString("x", "y");
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(ReadFile()["strings"].empty());
}

TEST_F(PlayerPrefsTest, AKeyHoldsOneTypeAndTheWrongTypeReadsAsTheDefault) {
    PlayerPrefs::SetInt("k", 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("k", 9.5f), 9.5f);
    EXPECT_EQ(PlayerPrefs::GetString("k", "none"), "none");
    PlayerPrefs::SetFloat("k", 2.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1) << "the int is replaced, not kept beside the float";
    PlayerPrefs::Close();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("k"), 2.5f);
    EXPECT_FALSE(ReadFile()["ints"].contains("k"));
}

TEST_F(PlayerPrefsTest, UnreadableFilesAreSetAsideAndDefaultsUsed) {
    const char* bad[] = {
        "garbage \x01\x02 not json",
        "{\"ints\": {\"Current Level\": 4}, \"floats\": {",  // truncated mid-write
        "[1, 2, 3]",
        "{\"ints\": {\"coins\": \"many\"}}",
    };
    for (const char* text : bad) {
        PlayerPrefs::Close();
        WriteFile(text);
        size_t asideBefore = CountAside();
        Log::Clear();
        EXPECT_EQ(PlayerPrefs::GetInt("Current Level", 0), 0) << text;
        EXPECT_EQ(CountAside(), asideBefore + 1) << text;
        EXPECT_FALSE(fs::exists(File())) << text;
        EXPECT_TRUE(Log::Contains("is unreadable")) << text;
        PlayerPrefs::SetInt("Current Level", 1);  // the game goes on and writes a good file
        PlayerPrefs::Close();
        EXPECT_EQ(PlayerPrefs::GetInt("Current Level"), 1) << text;
    }
    EXPECT_EQ(CountAside(), 4u) << "earlier copies set aside are never overwritten";
}

TEST_F(PlayerPrefsTest, EmptyObjectAndMissingSectionsAreFine) {
    WriteFile("{\"ints\": {\"a\": 1}}");
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(CountAside(), 0u);
}

}  // namespace
}  // namespace engine
