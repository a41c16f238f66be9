/*
 * Checks the PlayerPrefs store from both ends: tests set values and read the JSON file, or plant a
 * file and see what the store makes of it. The store, the log and the data path are static and
 * outlive a test, so the fixture resets them and gives each test its own folder. Close drops what
 * is in memory, and the next read or Open loads from disk; tests rely on this to tell saved values
 * from remembered ones. Without a World a change reaches the file at once, while with one it waits
 * for the end of the frame.
 */
#include "engine/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <csignal>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/storage/AppPaths.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Each test gets a fresh data folder that does not exist yet.
class PlayerPrefsTest : public ::testing::Test {
protected:
    // The data path is set before Close, so the first access in the test loads from the new folder
    // and not from values an earlier test left in memory.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep test processes running side by side out of each
        // other's folders. For a parameterized test the name holds a slash, so root is then a
        // folder inside another.
        root =
            fs::temp_directory_path() / ("inkguard-prefs-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(root);
        dataFolder = root / "nested" / "data";
        AppPaths::SetPersistentDataPath(dataFolder);
        PlayerPrefs::Close();
        // Several tests expect an exact number of log lines, so lines from earlier tests must not
        // be counted.
        Log::Clear();
    }
    // The store is closed while its folder still exists, and only then is the folder removed.
    void TearDown() override {
        PlayerPrefs::Close();
        fs::remove_all(root);
    }
    // Must name the same file the store picks for itself; MissingDataFolderIsCreated compares it
    // with PlayerPrefs::path().
    fs::path File() const { return dataFolder / "prefs.json"; }
    // Plants a file behind the store's back, replacing one that is there. SetUp leaves the folder
    // missing, so it is made first. The stream is a temporary, closed at the end of its statement,
    // so the text is complete on disk before the next load.
    void WriteFile(const std::string& text) {
        fs::create_directories(dataFolder);
        std::ofstream(File(), std::ios::binary) << text;
    }
    // Reads the disk without going through the store, so it shows what was really saved. A missing
    // or invalid file makes parse throw, which fails the test.
    nlohmann::json ReadFile() const {
        std::ifstream in(File());
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str());
    }
    // Counts names that start with the prefix, so later copies with something added after
    // "corrupt" count too. The folder must exist, or the iterator throws.
    size_t CountAside() const {
        size_t n = 0;
        for (const auto& entry : fs::directory_iterator(dataFolder))
            if (entry.path().filename().string().rfind("prefs.json.corrupt", 0) == 0) ++n;
        return n;
    }

    // dataFolder lies two levels below root and SetUp creates neither, so a first save has to make
    // both.
    fs::path root, dataFolder;
};

TEST_F(PlayerPrefsTest, RoundTripThroughTheFile) {
    PlayerPrefs::SetInt("Current Level", 12);
    PlayerPrefs::SetFloat("Volume", 0.25f);
    PlayerPrefs::SetString("SavedMonster", "{\"parts\": [1, 2]} ünïcode");
    // The smallest 32-bit int is written as a subtraction because 2147483648 by itself does not
    // fit in an int.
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
    // Compares the whole section, so a stray extra key would fail as well as a wrong value.
    EXPECT_EQ(json["ints"], nlohmann::json({{"coins", 300}}));
    // 1.5 has an exact binary form, so plain equality holds after the trip through text.
    EXPECT_EQ(json["floats"]["speed"].get<float>(), 1.5f);
    EXPECT_EQ(json["strings"], nlohmann::json({{"name", "ink"}}));
    EXPECT_FALSE(fs::exists(File().string() + ".tmp")) << "the temporary file is renamed over the store";
}

// Holds because no World is running here; AWorldWritesChangesOnceAtTheEndOfTheFrame covers the
// delayed case.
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
    // The defaults differ from the stored 3, so a conversion such as 3 to 3.0 or "3" would be
    // noticed.
    EXPECT_EQ(PlayerPrefs::GetFloat("k", 9.5f), 9.5f);
    EXPECT_EQ(PlayerPrefs::GetString("k", "none"), "none");
    PlayerPrefs::SetFloat("k", 2.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1) << "the int is replaced, not kept beside the float";
    // Reloading shows that the replacement also happened in the file: a leftover int entry would
    // give the key two types on the next load.
    PlayerPrefs::Close();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("k"), 2.5f);
    EXPECT_FALSE(ReadFile()["ints"].contains("k"));
}

TEST_F(PlayerPrefsTest, UnreadableFilesAreSetAsideAndDefaultsUsed) {
    // Nothing can be rescued from these texts, so the whole file is given up. Compare the damaged
    // file cases below, where at least one entry survives.
    const char* bad[] = {
        "garbage \x01\x02 not json",
        "{\"ints\": {\"Current Level\": 4",  // cut short inside the only value
        "[1, 2, 3]",
        "",
    };
    for (const char* text : bad) {
        // Closing first makes the GetInt below load the planted text instead of answering from the
        // previous round's memory.
        PlayerPrefs::Close();
        WriteFile(text);
        // Taken after WriteFile, which guarantees the folder exists. Each round must add exactly
        // one copy, so the count goes from 0 to 4 over the four texts.
        size_t asideBefore = CountAside();
        Log::Clear();
        EXPECT_EQ(PlayerPrefs::GetInt("Current Level", 0), 0) << text;
        EXPECT_EQ(CountAside(), asideBefore + 1) << text;
        // The bad file has left its place by now, so the next save starts from a clean name.
        EXPECT_FALSE(fs::exists(File())) << text;
        EXPECT_EQ(Log::Count("is unreadable"), 1u) << text;
        PlayerPrefs::SetInt("Current Level", 1);  // the game goes on and writes a good file
        PlayerPrefs::Close();
        EXPECT_EQ(PlayerPrefs::GetInt("Current Level"), 1) << text;
    }
    EXPECT_EQ(CountAside(), 4u) << "earlier copies set aside are never overwritten";
}

// Builds the text with a loop so that depth costs no stack here. Depth 2 gives [[1]] for brackets
// and {"x": {"x": 1}} for braces; the cases use 100000, which a reader that recurses once per
// level could not be expected to survive.
std::string Nested(char open, char close, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open == '{' ? "{\"x\": " : std::string(1, open);
    text += "1";
    text += std::string(depth, close);
    return text;
}

// A damaged entry costs that entry alone: the rest is kept, the original is copied aside byte for byte, one
// line names what was wrong, and the rewritten file loads cleanly next time.
struct DamagedFileCase {
    // Becomes part of the test's name through the lambda at the end of the suite, so it must be
    // unique and hold only letters, digits and underscores.
    const char* name;
    // A std::string and not a char pointer, because one case holds a run of 40 NUL bytes that
    // would end a C string early.
    std::string text;
    // List each entry that survives, clamped ones included: the sizes of these three lists are
    // added up and compared with the count in the log line.
    std::vector<std::pair<std::string, int32_t>> ints;  // expected after the load
    std::vector<std::pair<std::string, float>> floats;
    std::vector<std::pair<std::string, std::string>> strings;
    // An entry whose value may be incomplete belongs here. In CutShortInsideANumber the text ends
    // at 12, which could have been the start of 120, so "Current Level" is dropped while "a"
    // stays.
    std::vector<std::string> gone;  // keys that must not be there
    // A piece of text that must occur in the log line, so it can be a key, a section or a byte
    // position.
    const char* named;              // in the log line
};

class PlayerPrefsDamagedFile : public PlayerPrefsTest,
                               public ::testing::WithParamInterface<DamagedFileCase> {};

// Loads the planted file twice. The first load must rescue the listed entries, write one log line
// and keep a copy; the second must find a repaired file and stay silent.
TEST_P(PlayerPrefsDamagedFile, KeepsEveryReadableEntry) {
    const DamagedFileCase& c = GetParam();
    WriteFile(c.text);
    PlayerPrefs::Open(File());
    // The fallbacks -7 and "?" are not expected values in any case, so a lost entry cannot pass as
    // a kept one.
    for (const auto& [key, value] : c.ints) EXPECT_EQ(PlayerPrefs::GetInt(key, -7), value) << key;
    for (const auto& [key, value] : c.floats) EXPECT_EQ(PlayerPrefs::GetFloat(key, -7), value) << key;
    for (const auto& [key, value] : c.strings) EXPECT_EQ(PlayerPrefs::GetString(key, "?"), value) << key;
    for (const std::string& key : c.gone) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    size_t lines = 0;
    for (const LogLine& line : Log::Lines())
        if (line.text.rfind("PlayerPrefs:", 0) == 0) {
            ++lines;
            EXPECT_NE(line.text.find(c.named), std::string::npos) << line.text;
            EXPECT_NE(line.text.find("kept as prefs.json.corrupt"), std::string::npos) << line.text;
            // For AStringWhereAnIntBelongs this is 1 + 1 + 1, so the line must contain "Kept 3
            // entr". The word is cut there to match both "entry" and "entries".
            const size_t kept = c.ints.size() + c.floats.size() + c.strings.size();
            EXPECT_NE(line.text.find("Kept " + std::to_string(kept) + " entr"), std::string::npos)
                << line.text;
        }
    EXPECT_EQ(lines, 1u);
    ASSERT_EQ(CountAside(), 1u);
    // The first copy has the plain suffix. Reading through raw stream iterators keeps spaces, NULs
    // and invalid bytes, so the comparison is byte for byte.
    std::ifstream aside(File().string() + ".corrupt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), c.text) << "the original is kept";

    // What was kept is on disk, and reads back without a word.
    PlayerPrefs::Close();
    // Clears the first load's line, so that anything logged from here on comes from reading the
    // rewritten file.
    Log::Clear();
    PlayerPrefs::Open(File());
    for (const auto& [key, value] : c.ints) EXPECT_EQ(PlayerPrefs::GetInt(key, -7), value) << key;
    for (const auto& [key, value] : c.strings) EXPECT_EQ(PlayerPrefs::GetString(key, "?"), value) << key;
    EXPECT_FALSE(Log::Contains("PlayerPrefs:"));
    EXPECT_EQ(CountAside(), 1u);
}

// Limits that numbers out of range are clamped to. 99999999999 loads as 2147483647, and so does
// 18446744073709551615, which would turn into -1 if its low 32 bits were simply taken as an int.
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
// The largest finite float, about 3.4e38. The file's 1e39 lies beyond it and loads as this value,
// and -1e39 as its negative.
constexpr float kFloatMax = std::numeric_limits<float>::max();

// Each case fills the struct in order: name, text, ints, floats, strings, gone, named. In
// AByteThatIsNotUtf8InAKey the \xff stands at offset 20 counted from zero, which is the position
// the log must give. Its broken key is not in the gone list, but the kept count of 3 (a, c and
// name) would expose it. Changing the text before such a byte changes the position expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerPrefsDamagedFile,
    ::testing::Values(
        DamagedFileCase{"AStringWhereAnIntBelongs",
                        R"({"ints": {"Current Fake Level": 6, "coins": "many"}, "floats": {"vol": 0.5},
                            "strings": {"name": "ink"}})",
                        {{"Current Fake Level", 6}},
                        {{"vol", 0.5f}},
                        {{"name", "ink"}},
                        {"coins"},
                        "\"coins\""},
        DamagedFileCase{"ASectionThatIsANumber",
                        R"({"ints": 5, "strings": {"name": "ink"}})",
                        {},
                        {},
                        {{"name", "ink"}},
                        {},
                        "\"ints\" section"},
        DamagedFileCase{"ASectionThatIsAList",
                        R"({"ints": [1, 2], "floats": {"vol": 0.5}})",
                        {},
                        {{"vol", 0.5f}},
                        {},
                        {},
                        "\"ints\" section"},
        DamagedFileCase{"AValueNestedDeeperThanAnyStackHolds",
                        "{\"ints\": {\"level\": 6, \"deep\": " + Nested('[', ']', 100000) +
                            ", \"keys\": 2}, \"strings\": {\"name\": \"ink\"}}",
                        {{"level", 6}, {"keys", 2}},
                        {},
                        {{"name", "ink"}},
                        {"deep"},
                        "\"deep\""},
        DamagedFileCase{
            "NestedObjects",
            "{\"floats\": {\"tree\": " + Nested('{', '}', 100000) + "}, \"ints\": {\"level\": 6}}",
            {{"level", 6}},
            {},
            {},
            {"tree"},
            "\"tree\""},
        DamagedFileCase{
            "NumbersOutOfRangeAreClamped",
            R"({"ints": {"a": 1e20, "b": 99999999999, "c": -99999999999, "d": 18446744073709551615,
                            "level": 6}, "floats": {"far": 1e39, "near": -1e39}})",
            {{"a", kIntMax}, {"b", kIntMax}, {"c", kIntMin}, {"d", kIntMax}, {"level", 6}},
            {{"far", kFloatMax}, {"near", -kFloatMax}},
            {},
            {},
            "\"b\" in \"ints\" = 99999999999"},
        DamagedFileCase{"ANullLeftByAnOlderSave",
                        R"({"floats": {"speed": null, "vol": 0.5}})",
                        {},
                        {{"vol", 0.5f}},
                        {},
                        {"speed"},
                        "\"speed\""},
        DamagedFileCase{"CutShortAfterACompleteSection",
                        R"({"ints": {"Current Level": 4}, "floats": {)",
                        {{"Current Level", 4}},
                        {},
                        {},
                        {},
                        "cut short"},
        DamagedFileCase{"CutShortInsideANumber",
                        R"({"ints": {"a": 1, "Current Level": 12)",
                        {{"a", 1}},
                        {},
                        {},
                        {"Current Level"},
                        "cut short"},
        DamagedFileCase{"AnUnknownSection",
                        R"({"ints": {"a": 1}, "extra": {"b": 2}})",
                        {{"a", 1}},
                        {},
                        {},
                        {"b"},
                        "\"extra\""},
        // Damage in the middle costs the damaged entry alone: reading goes on at the next entry.
        DamagedFileCase{"AByteThatIsNotUtf8InAKey",
                        "{\"ints\": {\"a\": 1, \"b\xff\": 2, \"c\": 3}, \"strings\": {\"name\": \"ink\"}}",
                        {{"a", 1}, {"c", 3}},
                        {},
                        {{"name", "ink"}},
                        {},
                        "damaged at byte 20"},
        DamagedFileCase{"ANaNToken",
                        R"({"floats": {"vol": 0.5, "speed": NaN, "size": 2.0}, "ints": {"a": 1}})",
                        {{"a", 1}},
                        {{"vol", 0.5f}, {"size", 2.0f}},
                        {},
                        {"speed"},
                        "damaged at byte"},
        DamagedFileCase{"ARunOfNulsAsACrashLeavesThem",
                        "{\n \"ints\": {\n  \"a\": 1,\n  \"b\": 2" + std::string(40, '\0') +
                            "\n  \"c\": 3\n },\n \"strings\": {\n  \"name\": \"ink\"\n }\n}",
                        {{"a", 1}, {"c", 3}},
                        {},
                        {{"name", "ink"}},
                        {"b"},
                        "damaged at byte"},
        DamagedFileCase{"GarbageAfterTheObject",
                        R"({"ints": {"a": 1}} and more)",
                        {{"a", 1}},
                        {},
                        {},
                        {},
                        "not valid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

// A start killed while it loads (a slow disk) must not cost the progress: the next start loads the file
// again. Only a file whose loads stopped twice in a row is set aside.
TEST_F(PlayerPrefsTest, AFileWhoseLoadStoppedIsReadAgainAndSetAsideOnlyAfterTwo) {
    // The JSON stays valid throughout this test, so whether "a" is loaded depends on the .loading
    // mark alone.
    WriteFile(R"({"ints": {"a": 1}})");
    PlayerPrefs::Open(File());
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_FALSE(fs::exists(File().string() + ".loading")) << "a finished load leaves no mark";
    PlayerPrefs::Close();

    // The mark a load leaves while it reads, as a process killed reading the file leaves it (the previous
    // version's mark holds no count).
    std::ofstream(File().string() + ".loading") << "\n";
    Log::Clear();
    // A mark without a number stands for one stopped load, which is below the limit, so the file
    // is read and the mark removed.
    PlayerPrefs::Open(File());
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(CountAside(), 0u);
    EXPECT_FALSE(fs::exists(File().string() + ".loading"));
    PlayerPrefs::Close();

    // A count of 2 reaches the limit: the store sets the file aside without taking "a" from it,
    // though its content is good.
    std::ofstream(File().string() + ".loading") << "2\n";
    Log::Clear();
    PlayerPrefs::Open(File());
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(Log::Count("2 starts in a row stopped while reading it"), 1u);
    EXPECT_EQ(CountAside(), 1u);
    // The mark must go together with the file, or the new store saved below would be taken for one
    // that keeps stopping.
    EXPECT_FALSE(fs::exists(File().string() + ".loading"));
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::Close();
    Log::Clear();
    PlayerPrefs::Open(File());
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
    EXPECT_FALSE(Log::Contains("PlayerPrefs:"));
}

// Only a missing file is "no file yet". One the game cannot read, or should not read into memory, is named
// and left as it is: nothing is ever saved over it.
TEST_F(PlayerPrefsTest, AFileThatCannotBeReadIsNamedAndNeverReplaced) {
    struct Case {
        const char* name;
        // Puts the obstacle at the store's path; the folder exists and is empty when it is called.
        std::function<void(const fs::path&)> make;
        const char* why;
    };
    // The first link's target is its own bare name, resolved in its own folder, so following it
    // never ends. /dev/zero never reaches an end of file, so it has to be rejected by its type
    // before reading. The large file must stay last, because the checks after the loop use what
    // the final round leaves behind.
    const Case cases[] = {
        {"a link to itself", [](const fs::path& file) { fs::create_symlink(file.filename(), file); },
         "symbolic links"},
        {"a folder", [](const fs::path& file) { fs::create_directory(file); }, "not a regular file"},
        {"a link to a device", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
         "not a regular file"},
        {"far too large",
         [](const fs::path& file) {
             std::ofstream(file) << R"({"ints": {"a": 1}})";
             // Grows the file to one byte past the limit, the smallest size that must be refused.
             // It begins with a readable entry "a", so finding no such key below shows that
             // nothing was taken from it.
             fs::resize_file(file, PlayerPrefs::kMaxFileBytes + 1);
         },
         "above the 16.0 MB"},
    };
    for (const Case& c : cases) {
        PlayerPrefs::Close();
        // remove_all deletes a link itself and not its target, so the link to the device is
        // cleared like an ordinary file.
        fs::remove_all(dataFolder);
        fs::create_directories(dataFolder);
        c.make(File());
        Log::Clear();
        PlayerPrefs::Open(File());
        EXPECT_NE(PlayerPrefs::unreadable().find(c.why), std::string::npos)
            << c.name << ": " << PlayerPrefs::unreadable();
        EXPECT_EQ(Log::Count("cannot be read"), 1u) << c.name;
        EXPECT_FALSE(PlayerPrefs::HasKey("a")) << c.name;
        // Setting a value is still allowed; it is the save that must report failure, leaving
        // neither a temporary file nor a copy set aside.
        PlayerPrefs::SetInt("Current Level", 3);
        EXPECT_FALSE(PlayerPrefs::Save()) << c.name;
        EXPECT_FALSE(fs::exists(File().string() + ".tmp")) << c.name;
        EXPECT_EQ(CountAside(), 0u) << c.name;
    }
    PlayerPrefs::Close();
    ASSERT_EQ(fs::file_size(File()), PlayerPrefs::kMaxFileBytes + 1) << "the large file is as it was";
    // With the obstacle gone, opening again must clear the unreadable state, and saving works once
    // more.
    fs::remove(File());
    PlayerPrefs::Open(File());
    EXPECT_TRUE(PlayerPrefs::unreadable().empty()) << "a missing file is a fresh store";
    PlayerPrefs::SetInt("Current Level", 3);
    EXPECT_TRUE(PlayerPrefs::Save());
}

TEST_F(PlayerPrefsTest, ValuesTheFileCannotHoldAreNeverWritten) {
    PlayerPrefs::SetString("name", "ink");
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetFloat("inf", std::numeric_limits<float>::infinity());
    // The byte \xe9 opens a three-byte sequence in UTF-8 and nothing follows it, so the string is
    // not valid text for JSON. The next line does the same to a key.
    PlayerPrefs::SetString("latin1", "caf\xe9");
    PlayerPrefs::SetString("key\xff", "value");
    PlayerPrefs::SetInt("level", 7);  // later saves still work
    EXPECT_EQ(Log::Count("not stored"), 2u);
    EXPECT_EQ(Log::Count("is refused"), 1u);
    EXPECT_EQ(ReadFile()["ints"]["level"], 7);

    PlayerPrefs::Close();
    Log::Clear();
    EXPECT_EQ(PlayerPrefs::GetString("name"), "ink");
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 7);
    // Infinity has no form in JSON, but unlike NaN it has a nearest storable value, so it is kept
    // as the largest float.
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), kFloatMax);
    EXPECT_FALSE(PlayerPrefs::HasKey("nan"));
    EXPECT_FALSE(PlayerPrefs::HasKey("latin1"));
    EXPECT_FALSE(Log::Contains("PlayerPrefs:")) << "the file reads back as written";
    EXPECT_EQ(CountAside(), 0u);
}

TEST_F(PlayerPrefsTest, AStoreFarLargerThanTheGameWritesWarnsOnLoad) {
    // The value alone is as long as the threshold and the JSON around it adds 25 bytes, so the
    // file is just above it.
    WriteFile(R"({"strings": {"blob": ")" + std::string(PlayerPrefs::kLargeFileBytes, 'x') + R"("}})");
    // The size brings a warning and not a refusal: the value still loads whole. This needs
    // kLargeFileBytes to stay well below kMaxFileBytes.
    EXPECT_EQ(PlayerPrefs::GetString("blob").size(), PlayerPrefs::kLargeFileBytes);
    EXPECT_EQ(Log::Count("far more than the game writes"), 1u);
    PlayerPrefs::Close();
    fs::remove(File());
    WriteFile(R"({"strings": {"blob": "x"}})");
    Log::Clear();
    EXPECT_EQ(PlayerPrefs::GetString("blob"), "x");
    EXPECT_FALSE(Log::Contains("far more"));
}

// A disk that fills up half-way through a save: the file size limit makes the write fail part-way, as a
// full disk does. The last good file must still read, whole.
TEST_F(PlayerPrefsTest, ASaveThatFailsPartWayLeavesTheLastGoodFile) {
    PlayerPrefs::SetInt("Current Fake Level", 9);
    PlayerPrefs::SetString("name", "ink");
    // Taken from disk right after the last change; with no World running, both values are already
    // saved.
    const std::string good = [&] {
        std::ifstream in(File(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // The size limit applies to a whole process, and an ordinary process cannot raise its hard
    // limit again, so a child takes it and the test process stays unrestricted.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);  // writes past the limit fail instead of ending the process
        // Soft and hard limit, both 4096 bytes. The 65536-byte string below is sixteen times that,
        // so the write breaks off part-way.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Without a World this already tries to save, and Save below tries again. Two failures
        // must still give one log line.
        PlayerPrefs::SetString("snapshot", std::string(64 * 1024, 's'));  // one write, past the limit
        // The child reports through its exit code, as a failed expectation here would not reach
        // the parent. It leaves with _exit so that it neither runs TearDown, which would delete
        // the folder the parent still needs, nor goes on to other tests.
        const bool saved = PlayerPrefs::Save();
        const bool loggedOnce = Log::Count("the last saved file is kept") == 1;
        ::_exit(!saved && loggedOnce ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code has meaning only after a normal exit; a child ended by a signal stops the test
    // here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reports its failure, and says so once";

    std::ifstream in(File(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), good);
    EXPECT_FALSE(fs::exists(File().string() + ".tmp"));
    // The parent still holds the old values in memory, so it must close before its reads can prove
    // anything about the file.
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("Current Fake Level"), 9);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "ink");
    EXPECT_FALSE(PlayerPrefs::HasKey("snapshot"));
}

// With a world running, changes are written once at the end of the frame, before a scene is unloaded and
// when the world ends: however many changes a frame makes.
TEST_F(PlayerPrefsTest, AWorldWritesChangesOnceAtTheEndOfTheFrame) {
    // Set before the World exists, so it is written at once and gives the file a known starting
    // value of 1.
    PlayerPrefs::SetInt("level", 1);
    auto world = std::make_unique<World>();
    world->scenes().RegisterScene(0, "Empty", [](Scene&) {});
    ASSERT_TRUE(world->scenes().LoadSceneNow(0));
    // Gives -1 for a missing key, a value this test never stores.
    const auto onDisk = [&](const char* key) {
        const nlohmann::json json = ReadFile();
        return json["ints"].contains(key) ? json["ints"][key].get<int>() : -1;
    };
    // Each write renames a new file over the old one, so a new inode number means a write.
    const auto inode = [&] {
        // The struct keyword is needed because stat is also the name of a function. The old and
        // new files exist together until the rename, so their inode numbers differ; compare across
        // a single write, since a freed number may be used again later.
        struct stat info {};
        return ::stat(File().c_str(), &info) == 0 ? static_cast<long>(info.st_ino) : -1L;
    };

    const long before = inode();
    // Stores 0 to 999, so the one write at the end of the frame must hold 999.
    for (int i = 0; i < 1000; ++i) PlayerPrefs::SetInt("level", i);
    EXPECT_EQ(onDisk("level"), 1) << "nothing is written before the frame ends";
    EXPECT_EQ(inode(), before);
    world->Step(1.0f / 60);
    EXPECT_EQ(onDisk("level"), 999);
    const long afterFrame = inode();
    EXPECT_NE(afterFrame, before);
    world->Step(1.0f / 60);
    EXPECT_EQ(inode(), afterFrame) << "a frame without changes writes nothing";

    PlayerPrefs::SetInt("level", 5);
    // No Step comes between the change and the load, so the write can only come from the scene
    // change.
    ASSERT_TRUE(world->scenes().LoadSceneNow(0));
    EXPECT_EQ(onDisk("level"), 5) << "written before the scene changes";

    PlayerPrefs::SetInt("level", 6);
    // Destroying the World is the last chance to write the waiting 6, as no further frame will
    // end.
    world.reset();
    EXPECT_EQ(onDisk("level"), 6) << "written when the world ends";
}

// The browser build copies the data folder to the browser's storage when told that a save is complete:
// the hook hears each finished save, with the new file already in place, and never a failed one.
TEST_F(PlayerPrefsTest, EachFinishedSaveIsNotedForTheWriteThrough) {
    std::vector<int> seenOnDisk;
    // Reads the file inside the hook, so a call made before the rename would record an older
    // value, or throw if there were no file yet. The lambda refers to a local vector, so it must
    // be removed before the test returns.
    AppPaths::SetSavedHook([&] { seenOnDisk.push_back(ReadFile()["ints"].value("coins", -1)); });
    PlayerPrefs::SetInt("coins", 40);
    PlayerPrefs::SetInt("coins", 45);
    EXPECT_EQ(seenOnDisk, (std::vector<int>{40, 45}));

    // A folder where the temporary file goes makes the next save fail, even for root.
    fs::create_directories(File().string() + ".tmp/blocked");
    // A folder that is not empty holds the temporary file's name, so the save cannot create that
    // file and the hook must stay silent.
    PlayerPrefs::SetInt("coins", 50);
    AppPaths::SetSavedHook(nullptr);
    EXPECT_EQ(seenOnDisk.size(), 2u) << "a failed save is not noted";
}

// Sections that are absent count as empty and not as damage, so the file is not set aside.
TEST_F(PlayerPrefsTest, EmptyObjectAndMissingSectionsAreFine) {
    WriteFile("{\"ints\": {\"a\": 1}}");
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(CountAside(), 0u);
}

}  // namespace
}  // namespace engine
