/*
 * Reads database tables through the SQL wrapper into caches held by the manager, and answers
 * settings, player-record and text lookups from them. A getter fills its cache on first use, while
 * the setters change the cached row and save it at once. AttachSqlManager has to run first:
 * without a wrapper a table reads as empty, and that empty result is cached. Pointers and
 * references handed out lead into the caches, so they are valid only until DropCaches.
 */
#include "framework/DbManagerBase.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"

namespace game {
namespace {
engine::Ref<DbManagerBase> cachedManager;
// Text keys the table has no row for, already said.
struct MissingTextKeys {
    std::set<std::string> keys;
};

// Every scene load makes a manager; a launch (one world) counts once.
struct LaunchCounted {
    bool counted = false;
};

// A table name cannot be bound as an SQL parameter, so it is checked before being joined to the
// statement: "GameSettings" passes, "a b" and "" do not. The unsigned char matters because
// std::isalnum is undefined for negative values.
bool IsIdentifier(std::string_view name) {
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}
}  // namespace

DbManagerBase* DbManagerBase::get() {
    if (DbManagerBase* manager = cachedManager.get()) return manager;
    if (!engine::World::HasCurrent()) return nullptr;
    DbManagerBase* found = engine::FindObjectOfType<DbManagerBase>();
    // A null result is stored too, but it does not count as cached: the next call searches again.
    cachedManager = found;
    return found;
}

void DbManagerBase::AttachSqlManager() {
    // The manager that attached last is the one get() returns, without a scene search.
    cachedManager = this;
    SqlManager* sql = GetComponent<SqlManager>();
    if (!sql) sql = gameObject().AddComponent<SqlManager>();
    sqlManager_ = sql;
}

// The next getter reads its table again. Virtual, so that a derived manager can drop its own
// tables in the same call.
void DbManagerBase::DropCaches() { cache_ = Cache{}; }

void DbManagerBase::DeleteTable(std::string_view name) {
    if (!IsIdentifier(name)) {
        engine::Log::Error("DeleteTable: '" + std::string(name) + "' is not a table name");
        return;
    }
    if (sqlManager_) sqlManager_->Execute("DELETE FROM " + std::string(name));
}

void DbManagerBase::CreateDatabase() {
    if (!sqlManager_) return;
    // Dropped before the file changes, so that no row of the old copy outlives it.
    DropCaches();
    sqlManager_->DeleteWorkingCopy();
    sqlManager_->Initialize(true);
}

void DbManagerBase::UpdateDatabase() {
    if (sqlManager_) sqlManager_->Initialize(false);
}

void DbManagerBase::LoadGameSettings(bool countLaunch) {
    SettingsMap settings;
    for (db::GameSettings& row : GetTable<db::GameSettings>()) {
        // Copied before the call below, which moves the row the key comes from.
        std::string key = row.idName;
        settings.try_emplace(std::move(key), std::move(row));  // the first row of a key wins
    }
    cache_->gameSettings = std::move(settings);
    if (!countLaunch) return;
    // Launch counting is best effort: nothing here may stop the start.
    const auto version = cache_->gameSettings->find("DatabaseVersion");
    // Only a database version above 5 is counted: 5.0 returns here, 5.1 goes on.
    if (version == cache_->gameSettings->end() || version->second.value <= 5.0f) return;
    bool& counted = engine::WorldLocal<LaunchCounted>().counted;
    if (counted) return;
    if (UserSettings* user = userSettings()) {
        user->SetSessionNumber(user->sessionNumber() + 1);
        // Set only after a player record was found, so a load without one leaves the count open
        // for a later load.
        counted = true;
    }
}

DbManagerBase::SettingsMap& DbManagerBase::gameSettings() {
    if (!cache_->gameSettings) LoadGameSettings(true);
    return *cache_->gameSettings;
}

void DbManagerBase::LoadUserSettings() {
    auto rows = GetTable<UserSettings>();
    cache_->userSettings.reset();
    if (!rows.empty()) cache_->userSettings = std::move(rows.front());
    // Set for an empty table as well, so that a missing record is not queried again on each call.
    cache_->userSettingsLoaded = true;
}

UserSettings* DbManagerBase::userSettings() {
    if (!cache_->userSettingsLoaded) LoadUserSettings();
    return cache_->userSettings ? &*cache_->userSettings : nullptr;
}

const std::vector<LocalizedText>& DbManagerBase::texts() {
    if (!cache_->texts) cache_->texts = GetTable<LocalizedText>();
    return *cache_->texts;
}

db::GameSettings* DbManagerBase::FindSetting(std::string_view name) {
    SettingsMap& settings = gameSettings();
    const auto found = settings.find(name);
    if (found != settings.end()) return &found->second;
    engine::Log::Error("There is no GameSettings with the key " + std::string(name));
    return nullptr;
}

float DbManagerBase::GetSetting(std::string_view name) {
    const db::GameSettings* setting = FindSetting(name);
    return setting ? setting->value : 0.0f;
}

float DbManagerBase::SetSetting(std::string_view name, float newValue) {
    db::GameSettings* setting = FindSetting(name);
    if (!setting) return 0.0f;
    const float previous = setting->value;
    // The cached row changes first, then is written whole; an unknown key has already returned 0
    // and adds no row.
    setting->value = newValue;
    if (sqlManager_) sqlManager_->SaveRecord(*setting);
    return previous;
}

float DbManagerBase::IncrementSetting(std::string_view name, float increment) {
    db::GameSettings* setting = FindSetting(name);
    if (!setting) return 0.0f;
    setting->value += increment;
    if (sqlManager_) sqlManager_->SaveRecord(*setting);
    return setting->value;
}

// Exactly 1 is true. Values such as 0.5 or 2 are false, and so is a missing key, which reads as 0.
bool DbManagerBase::IsSettingTrue(std::string_view name) { return GetSetting(name) == 1.0f; }

// Fills a second copy of the settings, kept apart from the one SetSetting changes. Once it holds
// rows, further calls do nothing until the caches are dropped.
void DbManagerBase::RefreshNewSettings() {
    if (!cache_->newSettings.empty()) return;
    for (db::GameSettings& row : GetTable<db::GameSettings>()) {
        std::string key = row.idName;
        cache_->newSettings.try_emplace(std::move(key), std::move(row));
    }
}

// Does not load anything itself: before RefreshNewSettings has run, every key is logged as missing
// and reads as 0.
float DbManagerBase::GetNewSetting(std::string_view key) {
    const auto found = cache_->newSettings.find(key);
    if (found != cache_->newSettings.end()) return found->second.value;
    engine::Log::Error("There is no GameSettings with the key " + std::string(key));
    return 0.0f;
}

const LocalizedText* DbManagerBase::GetTextByKey(std::string_view key) {
    for (const LocalizedText& text : texts())
        if (text.key == key) return &text;
    return nullptr;
}

std::string DbManagerBase::Localize(std::string_view localizedKey) {
    const LocalizedText* text = GetTextByKey(localizedKey);
    if (!text) {
        // Said once: the widget keeps the English it was built with, and a screen refreshed every level
        // would otherwise say it again each time.
        auto& reported = engine::WorldLocal<MissingTextKeys>().keys;
        if (reported.insert(std::string(localizedKey)).second)
            engine::Log::Error("There is no LocalizedText with the key " + std::string(localizedKey));
        return {};
    }
    const UserSettings* user = userSettings();
    // Without a player record the language is "en".
    const std::string* column = text->Column(user ? user->shortLanguage() : "en");
    return column ? *column : text->en;
}

}  // namespace game
