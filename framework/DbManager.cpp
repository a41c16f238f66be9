/*
 * Brings the game's database into a usable state at launch and then serves its tables from memory.
 * Awake replaces a missing or unreadable working copy, repairs single cells, and compares the
 * stored version with the reset threshold and the app version to choose between a full reset, an
 * update that carries the player's data over, and plain loading. After that the table accessors
 * read each table on first use and hand out references into the cache. Remote settings are changed
 * in that cache and written through to the database, so both must be kept in step.
 */
#include "framework/DbManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <sstream>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/FloatText.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/DbSchema.h"

namespace game {
namespace {
// Shared by all callers of get(). Awake sets it directly, and a lookup fills it again when the
// reference no longer yields a manager.
engine::Ref<DbManager> cachedManager;

// One default record of every table the game reads, in the order of DbManager::kTables.
std::vector<std::unique_ptr<DbTable>> TablePrototypes() {
    // The records serve as descriptions only: Awake repairs cells by them, and
    // ReplaceUnusableWorkingCopy derives from them the schemas it expects.
    std::vector<std::unique_ptr<DbTable>> tables;
    tables.push_back(std::make_unique<db::GameSettings>());
    tables.push_back(std::make_unique<RSettings>());
    tables.push_back(std::make_unique<UserSettings>());
    tables.push_back(std::make_unique<LocalizedText>());
    tables.push_back(std::make_unique<Currency>());
    tables.push_back(std::make_unique<CurrentState>());
    tables.push_back(std::make_unique<Prize>());
    tables.push_back(std::make_unique<ProgressionUnlock>());
    return tables;
}

// The first row's amount when it holds a number (clamped to 32 bits), else nothing.
std::optional<int32_t> ReadableAmount(const std::vector<SqlRow>& rows) {
    if (rows.empty()) return std::nullopt;
    const SqlValue* amount = rows.front().Find("amount");
    // A null or text cell counts as unreadable, so the caller leaves the fresh copy's coins alone
    // instead of overwriting them with a made-up amount.
    if (!amount || !(std::holds_alternative<int64_t>(*amount) || std::holds_alternative<double>(*amount)))
        return std::nullopt;
    Currency currency;
    currency.ReadRow(rows.front());
    return currency.amount;
}

// Returns a view into the caller's characters, which must outlive it.
std::string_view Trim(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}
}  // namespace

DbManager* DbManager::get() {
    if (DbManager* manager = cachedManager.get()) return manager;
    // Without a current world there is nothing to search, so callers have to cope with null.
    if (!engine::World::HasCurrent()) return nullptr;
    DbManager* found = engine::FindObjectOfType<DbManager>();
    cachedManager = found;
    return found;
}

// The order matters: the file must be readable before its cells can be repaired, and the cells
// must be sound before the version in one of them decides about a reset.
void DbManager::Awake() {
    cachedManager = this;
    AttachSqlManager();
    ReplaceUnusableWorkingCopy();
    if (!sqlManager_->isOpen()) {
        engine::Log::Error("Database: no usable database; settings keep their defaults");
        return;
    }
    for (const auto& table : TablePrototypes()) RepairBadCells(*sqlManager_, *table);
    CheckDBNeedToBeUpdated();
}

void DbManager::DropCaches() {
    DbManagerBase::DropCaches();
    // An empty cache makes the accessors read their tables again on next use.
    tables_ = TableCache{};
}

void DbManager::ReplaceUnusableWorkingCopy() {
    SqlManager& sql = *sqlManager_;
    std::error_code error;
    // The error_code overload doesn't throw; if the check itself fails it returns false, and the
    // file is treated as missing.
    if (!std::filesystem::exists(sql.workingCopyPath(), error)) {
        engine::Log::Info("Database: no working copy " + sql.databaseName +
                          " yet; made from the shipped database");
        sql.Initialize(true);
        return;
    }
    std::vector<TableSchema> tables;
    for (const auto& table : TablePrototypes()) tables.push_back(SchemaOf(*table));
    std::optional<std::string> problem = sql.ProblemWithWorkingCopy(tables);
    // Asked only once the tables have passed, because it queries GameSettings and a broken schema
    // is the more useful message.
    if (!problem) problem = ProblemWithVersion();
    if (!problem) return;

    // Whatever can still be read is carried into the fresh copy; failed reads just yield no rows. Only
    // readable columns are carried: the rest keep the fresh copy's values.
    const std::optional<int32_t> coins = ReadableAmount(sql.Query("SELECT * FROM Currency"));
    std::optional<SqlRow> user;
    if (auto rows = sql.Query("SELECT * FROM UserSettings"); !rows.empty()) user = std::move(rows.front());

    // The old rows must have been read by now, since after this step queries no longer see the
    // damaged file.
    const std::filesystem::path aside = sql.SetAsideWorkingCopy();
    // Rows cached from the old file would otherwise be taken for rows of the new one.
    DropCaches();
    if (!sql.Initialize(true)) return;
    if (coins) {
        if (auto rows = GetTable<Currency>(); !rows.empty()) {
            // Only the amount moves over; the row's other columns keep the shipped values.
            rows.front().amount = *coins;
            sql.SaveRecord(rows.front());
        }
    }
    if (user) {
        auto rows = GetTable<UserSettings>();
        UserSettings carried = rows.empty() ? UserSettings() : std::move(rows.front());
        // ReadRow can overwrite the id with the one from the damaged file, so the fresh id is
        // remembered and put back before saving.
        const int32_t id = carried.id;
        carried.ReadRow(*user);
        carried.id = id;  // the fresh copy's player row, else a new one
        sql.SaveRecord(carried);
    }
    std::string carried = coins && user ? "coins and user settings carried over"
                          : coins       ? "coins carried over; user settings unreadable"
                          : user        ? "user settings carried over; coins unreadable"
                                        : "neither coins nor user settings could be read";
    engine::Log::Error("Database: the working copy " + sql.databaseName + " is unusable (" + *problem +
                       "); set aside as " + aside.filename().string() +
                       " and replaced by a fresh copy of the shipped database; " + carried);
}

// Asks SQLite for the cell's storage type, since a typed read alone would not tell text or null
// from a number. quote() makes the bad content printable, so the log can show 'abc' or NULL as it
// is stored.
std::optional<std::string> DbManager::ProblemWithVersion() {
    const auto rows = sqlManager_->Query(
        "SELECT typeof(value) AS kind, quote(value) AS shown, value FROM GameSettings WHERE idName = "
        "'DatabaseVersion' ORDER BY id LIMIT 1");
    if (rows.empty()) return "the DatabaseVersion setting is missing";
    const SqlValue* kind = rows.front().Find("kind");
    const SqlValue* shown = rows.front().Find("shown");
    const std::string text =
        shown && std::holds_alternative<std::string>(*shown) ? std::get<std::string>(*shown) : "?";
    const bool number = kind && std::holds_alternative<std::string>(*kind) &&
                        (std::get<std::string>(*kind) == "integer" || std::get<std::string>(*kind) == "real");
    if (!number) return "the DatabaseVersion setting " + text + " is not a number";
    db::GameSettings version;
    version.ReadRow(rows.front());
    // Versions count up from 1; a reset (which clears the key-value store) is only for real old versions.
    if (!(version.value > 0.0f) || !std::isfinite(version.value))
        return "the DatabaseVersion setting " + text + " is not a version number";
    return std::nullopt;
}

// The whole trimmed text has to be one number. " 1.2 " gives 1.2, but "1.2.3" leaves ".3" unread
// and gives nothing.
std::optional<float> DbManager::ParseVersion(std::string_view text) {
    text = Trim(text);
    float value = 0;
    const auto [end, error] = engine::FloatFromChars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Uses the stream's default of six significant digits, so 1.5 prints as "1.5" and 2.0 as "2".
std::string DbManager::FormatNumber(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// A non-empty appVersion takes precedence over the version the application reports.
const std::string& DbManager::applicationVersion() const {
    return appVersion.empty() ? engine::Application::version() : appVersion;
}

// Returns true when the database was reset or updated; both paths have then preloaded the tables
// and asked for a scene load. With the database at 1.2, an app at 1.3 updates it, while an app at
// 1.2 or 1.1 just loads the tables.
bool DbManager::CheckDBNeedToBeUpdated() {
    if (CheckForTotalDbReset()) return true;
    const float databaseVersion = GetSetting("DatabaseVersion");
    const std::optional<float> app = ParseVersion(applicationVersion());
    if (!app) engine::Log::Error("Database: the app version '" + applicationVersion() + "' is not a number");
    // An app version that can't be parsed never triggers an update; the existing database is
    // loaded as it is.
    if (app && *app > databaseVersion) {
        engine::Log::Info("Updating DB because  App version: " + FormatNumber(*app) +
                          " Database Version: " + FormatNumber(databaseVersion));
        UpdateDB();
        return true;
    }
    PreloadTables();
    return false;
}

// Compares the schema text of the working copy with that of the shipped database; the rows
// themselves are not compared. A result means the schemas match and the shipped version is high
// enough to be written in place of the low one.
std::optional<float> DbManager::ShippedVersionIfOnlyTheVersionIsOld() {
    // Sorting by type and name makes the joined text independent of the order in which tables were
    // created. Entries with null sql, such as SQLite's automatic indexes, have no text to compare.
    constexpr const char* kSchema =
        "SELECT group_concat(sql, ';') AS text FROM (SELECT sql FROM sqlite_master WHERE sql IS NOT NULL "
        "ORDER BY type, name)";
    constexpr const char* kVersion =
        "SELECT value FROM GameSettings WHERE idName = 'DatabaseVersion' ORDER BY id LIMIT 1";
    const std::vector<SqlRow> shippedVersion = sqlManager_->QueryShipped(kVersion);
    const std::vector<SqlRow> shippedSchema = sqlManager_->QueryShipped(kSchema);
    const std::vector<SqlRow> schema = sqlManager_->Query(kSchema);
    if (shippedVersion.empty() || shippedSchema.empty() || schema.empty()) return std::nullopt;
    const SqlValue* version = shippedVersion.front().Find("value");
    const double shipped = !version                                ? 0.0
                           : std::holds_alternative<double>(*version) ? std::get<double>(*version)
                           : std::holds_alternative<int64_t>(*version)
                               ? static_cast<double>(std::get<int64_t>(*version))
                               : 0.0;
    // A shipped version below the threshold could not cure the cell: written back, it would fail
    // the same check at the next start. A missing or non-numeric value arrives here as 0.
    if (!(shipped >= minVersionToResetDB)) return std::nullopt;
    const SqlValue* ours = schema.front().Find("text");
    const SqlValue* theirs = shippedSchema.front().Find("text");
    if (!ours || !theirs || *ours != *theirs) return std::nullopt;
    return static_cast<float>(shipped);
}

bool DbManager::CheckForTotalDbReset() {
    const float version = GetSetting("DatabaseVersion");
    if (version >= minVersionToResetDB) return false;
    // An old install resets; a working copy that is the current database in all but that one cell does
    // not: the cell is damaged, and the player's progress is not wiped for it.
    if (const std::optional<float> shipped = ShippedVersionIfOnlyTheVersionIsOld()) {
        engine::Log::Error("Database: DatabaseVersion " + FormatNumber(version) + " is below " +
                           FormatNumber(minVersionToResetDB) +
                           " but the rest of the working copy is the current database; taken as damage and "
                           "set to " + FormatNumber(*shipped) + ", nothing reset");
        SetSetting("DatabaseVersion", *shipped);
        LoadGameSettings(true);  // the launch counts as it would have with the cell intact
        // The caller then reads the setting again, so an app newer than the restored version still
        // gets its ordinary update.
        return false;
    }
    ResetDB();
    return true;
}

// Replaces the database and clears the key-value store, so nothing of the player's is carried
// over, unlike UpdateDB. The copy of the store has to be made before DeleteAll, and the version is
// written after the new database exists.
void DbManager::ResetDB() {
    engine::Log::Info("RESET DB");
    // Said on the terminal, with the store's last contents kept beside it: a reset taken by mistake can
    // then be undone by hand.
    const std::filesystem::path store = engine::PlayerPrefs::path();
    std::filesystem::path old = store;
    old += ".old";
    std::string aside;
    std::error_code error;
    // Saving first puts values still held in memory into the file, so the copy is up to date. If
    // saving fails, no copy is made and the reset goes on.
    if (engine::PlayerPrefs::Save() && std::filesystem::exists(store, error)) {
        // Overwrites the copy from an earlier reset, so just the latest one is kept.
        std::filesystem::copy_file(store, old, std::filesystem::copy_options::overwrite_existing, error);
        aside = error ? "; it could not be kept aside (" + error.message() + ")"
                      : "; it is kept as " + old.filename().string();
    }
    engine::Log::Error("Database: the working copy is older than version " + FormatNumber(minVersionToResetDB) +
                       ": the game database and the key-value store " + store.filename().string() +
                       " are reset" + aside);
    CreateDatabase();
    engine::PlayerPrefs::DeleteAll();
    PreloadTables();
    // An app version below the threshold would make every later start reset again (wiping the store each
    // time), so the stored version never goes below it.
    const float appNumber = ParseVersion(applicationVersion()).value_or(0.0f);
    if (appNumber < minVersionToResetDB)
        engine::Log::Error("Database: the app version " + applicationVersion() +
                           " is below the reset threshold " + FormatNumber(minVersionToResetDB) +
                           "; the database keeps the threshold as its version");
    SetSetting("DatabaseVersion", std::max(appNumber, minVersionToResetDB));
    engine::SceneManager& scenes = engine::SceneManager::get();
    // A failure is logged and the game goes on in the scene it is in.
    static_cast<void>(scenes.LoadScene(scenes.GetActiveScene().buildIndex()));
}

// Swaps in a new database but keeps the first currency's amount and the user settings. The old
// rows are loaded and copied by value first, because CreateDatabase replaces the tables they came
// from and the second preload refills the caches.
void DbManager::UpdateDB() {
    PreloadTables();
    const std::vector<Currency> oldCurrencies = currencies();
    const std::optional<UserSettings> oldUser = cache_->userSettings;
    CreateDatabase();
    std::vector<Currency> fresh = GetTable<Currency>();
    // Needs a row on both sides; otherwise the new database keeps its own amount.
    if (!fresh.empty() && !oldCurrencies.empty()) {
        fresh.front().amount = oldCurrencies.front().amount;
        sqlManager_->SaveRecord(fresh.front());
    }
    if (oldUser) {
        UserSettings carried = *oldUser;
        sqlManager_->SaveRecord(carried);
    }
    // Runs after the saves so that the caches hold the carried values and not the shipped ones.
    PreloadTables();
    // A failure is logged and the game goes on in the scene it is in.
    static_cast<void>(engine::SceneManager::get().LoadScene(0));
}

// Reads from the database even when a table is already cached, which is why ResetDB and UpdateDB
// call it after replacing the data. Pointers and references into the previous rows must not be
// used afterwards.
void DbManager::PreloadTables() {
    auto states = GetTable<CurrentState>();
    tables_->currentState.reset();
    if (!states.empty()) tables_->currentState = states.front();
    tables_->currentStateLoaded = true;
    tables_->currencies = GetTable<Currency>();
    LoadGameSettings(false);
    LoadUserSettings();
}

// Returns the first row with exactly this name, or null after logging an error. The pointer leads
// into the cached vector, so edits through it change the cache and it is valid only until that
// table is dropped or reloaded.
RSettings* DbManager::FindRemoteSetting(std::string_view name) {
    for (RSettings& row : remoteSettings())
        if (row.name == name) return &row;
    engine::Log::Error("There is no RSettings with the key " + std::string(name));
    return nullptr;
}

// An unknown name and a stored empty value both give an empty string; only the unknown name is
// logged.
std::string DbManager::GetRemoteSetting(std::string_view name) {
    const RSettings* row = FindRemoteSetting(name);
    return row ? row->value : std::string();
}

int DbManager::GetIntRemoteSetting(std::string_view name, int fallback) {
    const RSettings* row = FindRemoteSetting(name);
    if (!row) return fallback;
    std::string_view text = Trim(row->value);
    // std::from_chars accepts a minus sign but no plus, so "+5" has to lose its sign to be read as
    // 5.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text and fit an int: "12px", an empty value and 99999999999
    // all give the fallback.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        engine::Log::Warning("Remote setting " + std::string(name) + " = \"" + row->value +
                             "\" is not an integer; keeping " + std::to_string(fallback));
        return fallback;
    }
    return value;
}

// Compares the raw text without trimming, so " 1" does not match "1". An unknown name is false
// whatever is expected.
bool DbManager::CheckRemoteSetting(std::string_view name, std::string_view expected) {
    const RSettings* row = FindRemoteSetting(name);
    return row && row->value == expected;
}

// Changes existing rows only; an unknown name is logged and not inserted. Without an SQL manager
// the new value lives in the cache alone.
void DbManager::SaveRemoteSetting(std::string_view name, std::string_view newValue) {
    RSettings* row = FindRemoteSetting(name);
    if (!row) return;
    row->value = newValue;
    if (sqlManager_) sqlManager_->SaveRecord(*row);
}

void DbManager::SetRemoteSetting(std::string_view name, std::string_view newValue) {
    SaveRemoteSetting(name, newValue);
}

void DbManager::OverrideRemoteSettings(const std::vector<std::string>& names,
                                       const std::vector<std::string>& newValues) {
    if (names.size() != newValues.size())
        engine::Log::Warning("OverrideRemoteSettings: " + std::to_string(names.size()) + " names but " +
                             std::to_string(newValues.size()) + " values; the extra ones are ignored");
    // One transaction spares a separate commit for each row. It is committed here only if this
    // call began it; the rows are saved either way.
    const bool own = sqlManager_ && sqlManager_->BeginTransaction();
    for (size_t i = 0; i < std::min(names.size(), newValues.size()); ++i)
        SaveRemoteSetting(names[i], newValues[i]);
    if (own) sqlManager_->Commit();
}

// An existing setting keeps its value, whatever the default. The insert comes before the emplace
// because the emplace moves the row into the map.
void DbManager::CreateIfDoesntExist(std::string_view field, float defaultValue) {
    SettingsMap& settings = gameSettings();
    if (settings.find(field) != settings.end()) return;
    db::GameSettings row;
    row.idName = field;
    row.value = defaultValue;
    if (sqlManager_) sqlManager_->InsertRecord(row);
    settings.emplace(std::string(field), std::move(row));
}

// Loaded on first use, after which the same vector is returned, so callers may edit rows in place.
// The other table accessors work alike.
std::vector<RSettings>& DbManager::remoteSettings() {
    if (!tables_->remoteSettings) tables_->remoteSettings = GetTable<RSettings>();
    return *tables_->remoteSettings;
}

std::vector<Currency>& DbManager::currencies() {
    if (!tables_->currencies) tables_->currencies = GetTable<Currency>();
    return *tables_->currencies;
}

std::vector<Prize>& DbManager::prizes() {
    if (!tables_->prizes) tables_->prizes = GetTable<Prize>();
    return *tables_->prizes;
}

std::vector<ProgressionUnlock>& DbManager::progressionUnlocks() {
    if (!tables_->progressionUnlocks) tables_->progressionUnlocks = GetTable<ProgressionUnlock>();
    return *tables_->progressionUnlocks;
}

// The separate flag tells "not read yet" from "read, but the table is empty". Without it an empty
// table would be queried again on each call.
CurrentState* DbManager::currentState() {
    if (!tables_->currentStateLoaded) {
        auto rows = GetTable<CurrentState>();
        if (!rows.empty()) tables_->currentState = rows.front();
        tables_->currentStateLoaded = true;
    }
    return tables_->currentState ? &*tables_->currentState : nullptr;
}

}  // namespace game
