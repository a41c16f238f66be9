/*
 * Starts the database manager on real SQLite files and checks what a start, a restart or a damaged
 * copy leaves behind. A test owns a DatabaseWorld, may edit the closed working copy with plain
 * SQL, and then calls MakeDbManager, which examines and reads the file as a game start would.
 * Edits therefore come before that call, and env.Restart() comes before a second one, so that the
 * later values are known to come from disk. The log shows which path the manager took, so tests
 * clear it where lines from an earlier start would confuse the result.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/DbManager.h"
#include "support/DatabaseFixture.h"

using game::DbManager;
using game::SqlManager;
using testsupport::DatabaseWorld;
using testsupport::ExecOnFile;
using testsupport::MakeDbManager;
using testsupport::QueryInt;
using testsupport::QueryText;

namespace {

// Makes the working copy as a first start would, then closes it.
void InstallWorkingCopy(DatabaseWorld& env) {
    // The returned manager is not needed: creating it makes the file, and the restart closes it
    // again so that callers can edit the file directly.
    MakeDbManager();
    env.Restart();
}

// An installed copy with the player's own coins (321) and music volume (0.4), and their progress in the
// key-value store (level 6).
void InstallPlayedCopy(DatabaseWorld& env) {
    // The copy must exist and be closed before SQL is run on its file. Later checks look for 321
    // and 0.4 to tell carried-over data from that of a fresh copy.
    InstallWorkingCopy(env);
    ExecOnFile(env.workingCopy(),
               "UPDATE Currency SET amount = 321; UPDATE UserSettings SET musicVolume = 0.4");
    // Progress lives outside the database, so tests can see whether replacing the database leaves
    // it alone.
    engine::PlayerPrefs::SetInt("Current Fake Level", 6);
}

}  // namespace

TEST(DbManager, FirstStartCopiesTheShippedDatabaseAndReadsItsTables) {
    DatabaseWorld env;
    DbManager* db = MakeDbManager();
    EXPECT_TRUE(std::filesystem::exists(env.workingCopy()));
    // ParseVersion gives an optional, and the dereference relies on kAppVersion being a
    // well-formed version.
    EXPECT_EQ(db->GetSetting("DatabaseVersion"), *DbManager::ParseVersion(DbManager::kAppVersion));
    EXPECT_TRUE(db->allowAds());
    EXPECT_EQ(db->GetIntRemoteSetting("Banner_Min_Level"), 5);
    EXPECT_EQ(db->remoteSettings().size(), 10u);
    ASSERT_NE(db->userSettings(), nullptr);
    ASSERT_NE(db->currentState(), nullptr);
    ASSERT_FALSE(db->currencies().empty());
    ASSERT_GE(db->prizes().size(), 1u);
    for (const game::Prize& prize : db->prizes()) {
        // Eight commas mean nine comma-separated fields.
        EXPECT_EQ(std::count(prize.prizeContent.begin(), prize.prizeContent.end(), ','), 8)
            << prize.prizeContent;
        EXPECT_EQ(std::count(prize.prizeContentAfterLoop.begin(), prize.prizeContentAfterLoop.end(), ','), 8);
    }
    for (const game::ProgressionUnlock& unlock : db->progressionUnlocks()) {
        std::string prefix = unlock.itemName.substr(0, 3);
        // toupper is undefined for negative values, which a plain char may hold, hence the detour
        // through unsigned char.
        for (char& c : prefix) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(prefix, "WEA") << "weapons start with WEA in any letter case: " << unlock.itemName;
    }
    EXPECT_FALSE(engine::Log::Contains("Query Error"));
}

// The version check at creation, by the installed copy's "DatabaseVersion" against the app version and the
// reset threshold.
struct VersionCase {
    const char* name;
    float installedVersion;  // < 0: fresh install
    float shippedVersion;
    const char* appVersion;
    // In the rows below, a shipped database under this version makes a fresh install reset.
    // Afterwards the version is the higher of this and appVersion: 14 for app 14.0 with threshold
    // 13, but 13 for app 1.0 with threshold 13.
    float minVersionToResetDB;
    bool expectReset;
    bool expectUpdate;
    float expectedVersionAfter;
    // Compared just for an installed copy that is kept; rows that reset or update do not check it.
    int expectedSessionIncrease;  // launch counting during the check
};

class DbVersionCheck : public testing::TestWithParam<VersionCase> {};

// Prepares a shipped database and perhaps an installed copy, loads the scene that creates the
// manager, and then tells reset, update and keep apart by four signs: the log counts, the number
// of scene builds, the key-value store and the values marked in the two files.
TEST_P(DbVersionCheck, ResetsUpdatesOrKeepsTheWorkingCopy) {
    const VersionCase& c = GetParam();
    DatabaseWorld env;
    const std::filesystem::path shipped = env.data().path() / "shipped.bytes";
    std::filesystem::copy_file(SqlManager::DefaultShippedDatabasePath(), shipped);
    // The text 'shipped' marks the remote settings of this file. The installed copy gets
    // 'installed' in the same row, so the value read at the end tells which file it came from.
    ExecOnFile(shipped, "UPDATE GameSettings SET value = " + std::to_string(c.shippedVersion) +
                            " WHERE idName = 'DatabaseVersion'; UPDATE RSettings SET value = 'shipped' WHERE "
                            "name = 'Time_Between_Interstitials'");
    // Applied inside the scene's build function, because a reload creates new components that
    // would otherwise run with their default path and versions.
    const auto configure = [&](DbManager& db, SqlManager& sql) {
        sql.shippedDatabasePath = shipped;
        db.appVersion = c.appVersion;
        db.minVersionToResetDB = c.minVersionToResetDB;
    };
    int sessionsBefore = 0;
    // A negative version skips this block, so no working copy exists and the manager has to make
    // one.
    if (c.installedVersion >= 0) {
        // Copied from the prepared shipped file, so the two differ just in the cells edited next.
        // The row with version 1.0 depends on this: apart from those edits the copy is the current
        // database.
        std::filesystem::copy_file(shipped, env.workingCopy());
        ExecOnFile(
            env.workingCopy(),
            "UPDATE GameSettings SET value = " + std::to_string(c.installedVersion) +
                " WHERE idName = 'DatabaseVersion'; UPDATE Currency SET amount = 777; UPDATE UserSettings "
                "SET musicVolume = 0.25, language = 'fr', sessionNumber = 41, partidaNumber = 9; "
                "UPDATE RSettings SET value = 'installed' WHERE name = 'Time_Between_Interstitials'");
        // Must match the sessionNumber written by the SQL above.
        sessionsBefore = 41;
    }
    // Stored before the start so that a reset has something to remove and to back up.
    engine::PlayerPrefs::SetInt("Current Fake Level", 12);

    // Scene 0 carries the manager; a reset reloads it, an update loads it again.
    int builds = 0;
    // Counting the builds shows whether the scene was loaded a second time: builds is 1 for a copy
    // that is kept and 2 after a reset or an update.
    engine::SceneManager& scenes = env.world().scenes();
    scenes.RegisterScene(0, "Loading", [&](engine::Scene& scene) {
        ++builds;
        engine::GameObject* object = engine::GameObject::Create("DbManager", scene);
        auto* sql = object->AddComponent<SqlManager>();
        auto* db = object->AddComponent<DbManager>();
        configure(*db, *sql);
    });
    EXPECT_TRUE(scenes.LoadSceneNow(0));
    // One frame passes before the checks, since a second load must be finished by then.
    env.world().Step(1.0f / 60);

    EXPECT_EQ(engine::Log::Count("RESET DB"), c.expectReset ? 1u : 0u);
    EXPECT_EQ(engine::Log::Count("Updating DB because"), c.expectUpdate ? 1u : 0u);
    // The conditional operator binds more loosely than ||, so either flag gives 2.
    EXPECT_EQ(builds, c.expectReset || c.expectUpdate ? 2 : 1);
    // A reset clears the player's progress; an update and a kept copy leave it in place.
    EXPECT_EQ(engine::PlayerPrefs::HasKey("Current Fake Level"), !c.expectReset);
    const std::filesystem::path old = engine::PlayerPrefs::path().string() + ".old";
    EXPECT_EQ(std::filesystem::exists(old), c.expectReset);
    if (c.expectReset) {
        EXPECT_EQ(engine::Log::Count("the key-value store prefs.json are reset; it is kept as prefs.json.old"),
                  1u);
        // The backup must still hold level 12, which proves it was taken before the store was
        // cleared.
        std::ifstream in(old);
        EXPECT_NE(std::string(std::istreambuf_iterator<char>(in), {}).find("\"Current Fake Level\": 12"),
                  std::string::npos)
            << "the store as it was before the reset";
    }

    // Looked up only now, because a second build creates a new manager and a pointer from the
    // first would be stale.
    DbManager* db = DbManager::get();
    ASSERT_NE(db, nullptr);
    EXPECT_FLOAT_EQ(db->GetSetting("DatabaseVersion"), c.expectedVersionAfter);
    ASSERT_NE(db->userSettings(), nullptr);
    // An update mixes both files: coins and user settings come from the installed copy, remote
    // settings from the shipped one.
    if (c.expectUpdate) {
        EXPECT_EQ(db->currencies().front().amount, 777);
        EXPECT_FLOAT_EQ(db->userSettings()->musicVolume(), 0.25f);
        EXPECT_EQ(db->userSettings()->language(), "fr");
        EXPECT_EQ(db->userSettings()->partidaNumber(), 9);
        EXPECT_EQ(db->GetRemoteSetting("Time_Between_Interstitials"), "shipped");
    } else if (c.installedVersion >= 0 && !c.expectReset) {
        // A kept copy retains its remote settings too. With 41 sessions before, a counted launch
        // gives 42 and an uncounted one stays at 41.
        EXPECT_EQ(db->currencies().front().amount, 777);
        EXPECT_EQ(db->GetRemoteSetting("Time_Between_Interstitials"), "installed");
        EXPECT_EQ(db->userSettings()->sessionNumber(), sessionsBefore + c.expectedSessionIncrease);
    }
}

// In the first row the shipped version 12 is under the threshold 13, so the fresh copy is reset
// and ends at 14. In the second, 13.5 is above the threshold but below app 14.0, so the copy is
// updated. Version 1.0 in an otherwise current copy causes neither: it is put right to 14 and the
// launch counts. The last two rows use threshold 0 and app 1 to rule out reset and update, leaving
// the launch count as the difference between versions 5 and 5.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, DbVersionCheck,
    testing::Values(
        VersionCase{"FreshInstallBelowResetThreshold", -1, 12.0f, "14.0", 13.0f, true, false, 14.0f, 0},
        VersionCase{"OlderCopyIsReplacedKeepingCoinsAndUser", 13.5f, 14.0f, "14.0", 13.0f, false, true, 14.0f,
                    0},
        // One damaged cell in a copy that is otherwise the current database is no old install.
        VersionCase{"AnOldVersionInAnOtherwiseCurrentCopyIsDamage", 1.0f, 14.0f, "14.0", 13.0f, false, false,
                    14.0f, 1},
        VersionCase{"EqualVersionDoesNotUpdate", 14.0f, 14.0f, "14.0", 13.0f, false, false, 14.0f, 1},
        VersionCase{"NewerCopyIsKept", 15.0f, 14.0f, "14.0", 13.0f, false, false, 15.0f, 1},
        VersionCase{"ResetWithAnAppVersionBelowTheThresholdHappensOnce", -1, 12.0f, "1.0", 13.0f, true, false,
                    13.0f, 0},
        VersionCase{"VersionFiveNeverCountsLaunches", 5.0f, 5.0f, "1", 0.0f, false, false, 5.0f, 0},
        VersionCase{"VersionFivePointFiveCounts", 5.5f, 5.5f, "1", 0.0f, false, false, 5.5f, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DbManager, UpdateLogsBothVersions) {
    DatabaseWorld env;
    InstallWorkingCopy(env);
    ExecOnFile(env.workingCopy(), "UPDATE GameSettings SET value = 13.5 WHERE idName = 'DatabaseVersion'");
    MakeDbManager();
    // The two spaces after "because" and the 16 without decimals belong to the expected text. A
    // new app version needs this line changed as well.
    EXPECT_TRUE(engine::Log::Contains("Updating DB because  App version: 16 Database Version: 13.5"));
}

TEST(DbManager, LocalSettingsReturnOldOnSetAndNewOnIncrementAndPersist) {
    DatabaseWorld env;
    DbManager* db = MakeDbManager();
    // SetSetting answers with the value it replaced, 0, while IncrementSetting below answers with
    // the sum, 1 + 0.5 = 1.5.
    EXPECT_EQ(db->SetSetting("ShowSocialNetworks", 1.0f), 0.0f);
    EXPECT_TRUE(db->IsSettingTrue("ShowSocialNetworks"));
    EXPECT_EQ(db->IncrementSetting("ShowSocialNetworks", 0.5f), 1.5f);
    // The test for true is not a test for non-zero: 1 passes and 1.5 does not.
    EXPECT_FALSE(db->IsSettingTrue("ShowSocialNetworks"));
    db->CreateIfDoesntExist("NewThing", 4.0f);
    db->CreateIfDoesntExist("NewThing", 9.0f);  // present: unchanged
    env.Restart();
    db = MakeDbManager();
    EXPECT_EQ(db->GetSetting("ShowSocialNetworks"), 1.5f);
    EXPECT_EQ(db->GetSetting("NewThing"), 4.0f);
    // The refreshed settings must agree with the stored table, including a row that was created at
    // run time.
    db->RefreshNewSettings();
    EXPECT_EQ(db->GetNewSetting("NewThing"), 4.0f);
}

TEST(DbManager, RemoteSettingsMatchKeysAndValuesExactly) {
    DatabaseWorld env;
    DbManager* db = MakeDbManager();
    db->SetRemoteSetting("Allow_Ads", "yes");
    EXPECT_FALSE(db->CheckRemoteSetting("Allow_Ads", "Yes"));
    EXPECT_TRUE(db->CheckRemoteSetting("Allow_Ads", "yes"));
    // allowAds depends on the same exact match, so a lower-case "yes" turns ads off.
    EXPECT_FALSE(db->allowAds());
    EXPECT_FALSE(db->CheckRemoteSetting("allow_ads", "yes"));  // keys are case-sensitive too
    db->SetRemoteSetting("Not_A_Key", "1");                    // never adds a key
    EXPECT_EQ(db->remoteSettings().size(), 10u);
    env.Restart();
    // The second start reads the file again, which shows that the changed value was saved and the
    // unknown key was not.
    db = MakeDbManager();
    EXPECT_EQ(db->GetRemoteSetting("Allow_Ads"), "yes");
    EXPECT_EQ(db->remoteSettings().size(), 10u);
}

TEST(DbManager, RemoteValuesAreStoredAsTextNeverRunAsSql) {
    DatabaseWorld env;
    DbManager* db = MakeDbManager();
    // Pasted into a statement, the quote would end the string and the rest would run as SQL.
    // Stored as a value, the text must come back unchanged.
    const std::string hostile = "5'; DROP TABLE RSettings; --";
    // Keys and values are two parallel lists, paired by position. The second value uses a double
    // quote to try the other kind of quoting.
    db->OverrideRemoteSettings({"Banner_Min_Level", "Interstitials_Min_Level"},
                               {hostile, "7\"); DELETE FROM Currency; --"});
    db->SetRemoteSetting("Allow_Ads", "Yes' OR '1'='1");
    // The manager is stopped first, so the queries below see the file as it was left on disk.
    env.Stop();
    EXPECT_EQ(QueryText(env.workingCopy(), "SELECT value FROM RSettings WHERE name = 'Banner_Min_Level'"),
              hostile);
    EXPECT_EQ(QueryInt(env.workingCopy(), "SELECT count(*) FROM RSettings"), 10);
    EXPECT_EQ(QueryInt(env.workingCopy(), "SELECT count(*) FROM Currency"), 1);
    // This row was never written to, so its old value shows that the OR in the last write did not
    // spread to other rows.
    EXPECT_EQ(QueryText(env.workingCopy(), "SELECT value FROM RSettings WHERE name = 'Autorig_Enabled'"),
              "Yes");
}

TEST(DbManager, NonIntegerRemoteValueIsLoggedAndGivesTheFallback) {
    DatabaseWorld env;
    DbManager* db = MakeDbManager();
    // A value is taken whole or not at all: "5x" gives the fallback 3, not 5, and "3.5" is not cut
    // to 3. 99999999999 has only digits but exceeds the int limit of 2147483647.
    for (const char* bad : {"abc", "", "5x", "3.5", "99999999999"}) {
        db->SetRemoteSetting("Banner_Min_Level", bad);
        // Cleared in each pass, so the line found below belongs to this value and not to the one
        // before.
        engine::Log::Clear();
        EXPECT_EQ(db->GetIntRemoteSetting("Banner_Min_Level", 3), 3) << bad;
        EXPECT_TRUE(engine::Log::Contains("is not an integer")) << bad;
    }
    // Spaces around the number are accepted, and so is a minus sign below.
    db->SetRemoteSetting("Banner_Min_Level", " 12 ");
    EXPECT_EQ(db->GetIntRemoteSetting("Banner_Min_Level", 3), 12);
    db->SetRemoteSetting("Banner_Min_Level", "-2");
    EXPECT_EQ(db->GetIntRemoteSetting("Banner_Min_Level", 3), -2);
}

TEST(DbManager, FailingQueryLogsItsSqlAndYieldsNoRows) {
    DatabaseWorld env;
    DbManager* db = MakeDbManager();
    db->sqlManager()->Execute("DROP TABLE Prize");
    // Cleared after the drop, so the list below holds just the errors of the two reads.
    engine::Log::Clear();
    EXPECT_TRUE(db->GetTable<game::Prize>().empty());
    EXPECT_TRUE(db->GetTable<game::Prize>("id = ?", {int64_t{1}}).empty());
    std::vector<std::string> errors;
    // rfind with position 0 matches at the start of the line only, which makes it a prefix test.
    for (const auto& line : engine::Log::Lines())
        if (line.text.rfind("Query Error: ", 0) == 0) errors.push_back(line.text);
    // Exactly one line per failed read, in call order. The SQL is logged with its ? and not with
    // the bound value 1.
    EXPECT_EQ(errors, (std::vector<std::string>{"Query Error: SELECT * FROM Prize",
                                                "Query Error: SELECT * FROM Prize WHERE id = ?"}));
}

TEST(DbManager, ReplaceAndDeleteTable) {
    DatabaseWorld env;
    DbManager* db = MakeDbManager();
    std::vector<game::ProgressionUnlock> unlocks(2);
    // The names are in reverse alphabetical order on purpose: reading back B before A shows that
    // rows keep their insertion order and are not sorted by name.
    unlocks[0].itemName = "WEAPON_B";
    unlocks[1].itemName = "WEAPON_A";
    db->ReplaceTable(unlocks);
    auto rows = db->GetTable<game::ProgressionUnlock>();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].itemName, "WEAPON_B");
    EXPECT_EQ(rows[1].itemName, "WEAPON_A");
    // The argument is checked as a table name before use, so Currency still has its one row
    // afterwards.
    db->DeleteTable("ProgressionUnlock; DROP TABLE Currency");  // not a name: refused
    EXPECT_EQ(db->GetTable<game::Currency>().size(), 1u);
    db->DeleteTable("ProgressionUnlock");
    EXPECT_TRUE(db->GetTable<game::ProgressionUnlock>().empty());
}

// An unusable working copy at start-up is set aside and replaced; what can be read is carried over.
struct BadCopyCase {
    const char* name;
    // Runs on the closed file, between the start that made the copy and the start under test.
    std::function<void(const std::filesystem::path&)> damage;
    // When false, the value of the shipped database is expected instead; userCarried works the
    // same way.
    bool coinsCarried;
    bool userCarried;
    const char* why;  // in the log line
};

class DbBadWorkingCopy : public testing::TestWithParam<BadCopyCase> {};

// Damages a played copy and starts the game on it. The start must log one reason, keep the old
// file under another name, and end with a full set of tables and whatever could be rescued.
TEST_P(DbBadWorkingCopy, IsSetAsideAndReplacedAndTheGameStarts) {
    const BadCopyCase& c = GetParam();
    DatabaseWorld env;
    InstallPlayedCopy(env);
    c.damage(env.workingCopy());

    DbManager* db = MakeDbManager();
    EXPECT_EQ(engine::Log::Count("is unusable"), 1u) << c.name;
    for (const auto& line : engine::Log::Lines()) {
        if (line.text.find("is unusable") != std::string::npos) {
            EXPECT_NE(line.text.find(c.why), std::string::npos) << line.text;
        }
    }
    EXPECT_FALSE(engine::Log::Contains("RESET DB")) << "a damaged copy is replaced, never reset";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Current Fake Level"), 6) << "the key-value store is kept";
    EXPECT_TRUE(std::filesystem::exists(env.data().path() / "cache.tmp.corrupt"));
    // SELECT 1 with LIMIT 1 gives one row just when the table exists and is not empty, so this
    // covers both.
    for (const char* table : DbManager::kTables)
        EXPECT_EQ(db->sqlManager()->Query(std::string("SELECT 1 FROM ") + table + " LIMIT 1").size(), 1u)
            << table;
    EXPECT_EQ(db->GetSetting("DatabaseVersion"), *DbManager::ParseVersion(DbManager::kAppVersion));
    ASSERT_NE(db->userSettings(), nullptr);
    // Read from the shipped file and not written as a number, so the test still holds when the
    // shipped data changes.
    const int shippedCoins =
        QueryInt(SqlManager::DefaultShippedDatabasePath(), "SELECT amount FROM Currency");
    EXPECT_EQ(db->currencies().front().amount, c.coinsCarried ? 321 : shippedCoins);
    const float shippedVolume = std::stof(
        QueryText(SqlManager::DefaultShippedDatabasePath(), "SELECT musicVolume FROM UserSettings"));
    EXPECT_FLOAT_EQ(db->userSettings()->musicVolume(), c.userCarried ? 0.4f : shippedVolume);
    env.Restart();
    // Without this, the line logged by the first start would still be found and the check below
    // would fail.
    engine::Log::Clear();
    MakeDbManager();
    EXPECT_FALSE(engine::Log::Contains("is unusable"));  // the replacement is sound
}

// Rescue works table by table. The first three files yield nothing, so both flags are false; where
// only Prize or the version is bad, coins and user settings survive. SQLite opens a file of zero
// bytes as an empty database, which is why that row reports a missing table and not a failed open.
INSTANTIATE_TEST_SUITE_P(
    Cases, DbBadWorkingCopy,
    testing::Values(
        BadCopyCase{"Truncated",
                    [](const std::filesystem::path& file) {
                        std::filesystem::resize_file(file, std::filesystem::file_size(file) / 3);
                    },
                    false, false, "cannot be opened"},
        BadCopyCase{"Empty", [](const std::filesystem::path& file) { std::filesystem::resize_file(file, 0); },
                    false, false, "table GameSettings is missing"},
        BadCopyCase{"NotADatabase",
                    [](const std::filesystem::path& file) {
                        std::ofstream(file, std::ios::trunc) << "this is not a database, just some text\n";
                    },
                    false, false, "cannot be opened"},
        BadCopyCase{"MissingATable",
                    [](const std::filesystem::path& file) { ExecOnFile(file, "DROP TABLE Prize"); }, true,
                    true, "table Prize is missing"},
        BadCopyCase{"VersionNotANumber",
                    [](const std::filesystem::path& file) {
                        ExecOnFile(file,
                                   "UPDATE GameSettings SET value = 'abc' WHERE idName = 'DatabaseVersion'");
                    },
                    true, true, "DatabaseVersion setting 'abc' is not a number"},
        BadCopyCase{"VersionNegative",
                    [](const std::filesystem::path& file) {
                        // -1 is a valid number, so it is refused for its range and gets another
                        // message than 'abc'.
                        ExecOnFile(file,
                                   "UPDATE GameSettings SET value = -1 WHERE idName = 'DatabaseVersion'");
                    },
                    true, true, "is not a version number"},
        BadCopyCase{"VersionMissing",
                    [](const std::filesystem::path& file) {
                        ExecOnFile(file, "DELETE FROM GameSettings WHERE idName = 'DatabaseVersion'");
                    },
                    true, true, "DatabaseVersion setting is missing"},
        BadCopyCase{"CurrencyWithoutItsAmount",
                    [](const std::filesystem::path& file) {
                        // Without the column there are no coins to carry, but the user settings
                        // are still taken over.
                        ExecOnFile(file, "ALTER TABLE Currency DROP COLUMN amount");
                    },
                    false, true, "column Currency.amount is missing"},
        BadCopyCase{"UserSettingsWithoutAColumn",
                    [](const std::filesystem::path& file) {
                        // One lost column does not cost the rest of the row: musicVolume is still
                        // carried over.
                        ExecOnFile(file, "ALTER TABLE UserSettings DROP COLUMN fxVolume");
                    },
                    true, true, "column UserSettings.fxVolume is missing"}),
    [](const auto& info) { return std::string(info.param.name); });

// A cell the game reads as a number that holds none (or one out of range) reads as the record's default (or
// the nearest number in range), said once: the copy is kept, and so is everything else.
struct BadCellCase {
    const char* name;
    const char* damage;  // SQL run on the installed copy
    const char* named;   // in the log line
    // Called after the first start and again after a restart, so it must hold for both.
    std::function<void(DbManager&)> check;
};

class DbBadCell : public testing::TestWithParam<BadCellCase> {};

// Unlike an unusable copy, a copy with one bad cell stays in use. The first start must name the
// cell in a single line, and the second must give the same values without that line.
TEST_P(DbBadCell, ReadsAsTheDefaultWithOneLine) {
    const BadCellCase& c = GetParam();
    DatabaseWorld env;
    InstallPlayedCopy(env);
    ExecOnFile(env.workingCopy(), c.damage);

    DbManager* db = MakeDbManager();
    EXPECT_FALSE(engine::Log::Contains("is unusable"));
    EXPECT_FALSE(engine::Log::Contains("RESET DB"));
    std::vector<std::string> lines;
    for (const auto& line : engine::Log::Lines())
        if (line.text.find("the game cannot read") != std::string::npos) lines.push_back(line.text);
    // An ASSERT, because the next line reads lines[0].
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.named), std::string::npos) << lines[0];
    c.check(*db);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Current Fake Level"), 6);

    env.Restart();
    engine::Log::Clear();
    c.check(*MakeDbManager());
    EXPECT_FALSE(engine::Log::Contains("the game cannot read")) << "said once";
}

// The expected values are the defaults of the records, 0 for an amount and 1.0 for the music
// volume, except for 99999999999, which is cut to the largest 32-bit number, 2147483647. The NULL
// row first rebuilds Currency from a table whose amount column has no NOT NULL rule, so that the
// cell can hold NULL.
INSTANTIATE_TEST_SUITE_P(
    Cases, DbBadCell,
    testing::Values(
        BadCellCase{"AmountAsText", "UPDATE Currency SET amount = 'lots'", "Currency.amount holds 1 cell",
                    [](DbManager& db) { EXPECT_EQ(db.currencies().front().amount, 0); }},
        BadCellCase{"AmountAsABlob", "UPDATE Currency SET amount = X'00FF'", "X'00FF'",
                    [](DbManager& db) { EXPECT_EQ(db.currencies().front().amount, 0); }},
        BadCellCase{"AmountNull",
                    "CREATE TABLE Loose (id INTEGER PRIMARY KEY AUTOINCREMENT, code TEXT, amount INTEGER);"
                    "INSERT INTO Loose SELECT id, code, NULL FROM Currency; DROP TABLE Currency;"
                    "ALTER TABLE Loose RENAME TO Currency",
                    "NULL", [](DbManager& db) { EXPECT_EQ(db.currencies().front().amount, 0); }},
        BadCellCase{"AmountBeyond32Bits", "UPDATE Currency SET amount = 99999999999", "99999999999",
                    [](DbManager& db) { EXPECT_EQ(db.currencies().front().amount, 2147483647); }},
        BadCellCase{"VolumeAsText", "UPDATE UserSettings SET musicVolume = 'loud'",
                    "UserSettings.musicVolume",
                    [](DbManager& db) {
                        EXPECT_FLOAT_EQ(db.userSettings()->musicVolume(), 1.0f);
                        // The coins show that the bad cell did not affect another table.
                        EXPECT_EQ(db.currencies().front().amount, 321);
                    }},
        BadCellCase{"SettingAsText", "UPDATE GameSettings SET value = 'x' WHERE idName = 'ShowAdsUiElements'",
                    "GameSettings.value",
                    [](DbManager& db) {
                        EXPECT_FALSE(db.showAdsUiElements());
                        EXPECT_FLOAT_EQ(db.userSettings()->musicVolume(), 0.4f);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DbManager, MissingWorkingCopyIsMadeFreshWithoutSettingAnythingAside) {
    DatabaseWorld env;
    InstallWorkingCopy(env);
    // A file that is gone differs from an emptied one: there is nothing to set aside, so no
    // .corrupt file may appear.
    std::filesystem::remove(env.workingCopy());
    DbManager* db = MakeDbManager();
    EXPECT_TRUE(std::filesystem::exists(env.workingCopy()));
    EXPECT_FALSE(std::filesystem::exists(env.data().path() / "cache.tmp.corrupt"));
    EXPECT_TRUE(engine::Log::Contains("no working copy"));
    EXPECT_EQ(db->GetSetting("DatabaseVersion"), *DbManager::ParseVersion(DbManager::kAppVersion));
}

TEST(DbManager, SaveUpdatesTheRowWithItsIdElseInsertsOne) {
    DatabaseWorld env;
    DbManager* db = MakeDbManager();
    game::Currency gems;
    gems.code = "GEMS";
    gems.amount = 3;
    // The first Save inserts the row and writes the new id back into gems. The second finds that
    // id and updates the row; without it there would be three currencies at the end and not two.
    gems.Save();
    EXPECT_GT(gems.id, db->currencies().front().id);
    gems.amount = 4;
    gems.Save();
    // A copy of the manager's record, so the new amount reaches the table through Save alone.
    game::Currency coins = db->currencies().front();
    coins.amount = 99;
    coins.Save();
    env.Restart();
    db = MakeDbManager();
    // ASSERT guards the indexing below. The changed coins keep their place and the gems follow.
    ASSERT_EQ(db->currencies().size(), 2u);
    EXPECT_EQ(db->currencies()[0].amount, 99);
    EXPECT_EQ(db->currencies()[1].code, "GEMS");
    EXPECT_EQ(db->currencies()[1].amount, 4);
}
