#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/DbTables.h"
#include "framework/SqlManager.h"
#include "framework/UserSettings.h"

namespace game {

// Generic table access, local settings, the user-settings record and localisation over the wrapper on the
// same object. Tables are read once and cached for the life of the manager.
class DbManagerBase : public engine::Component {
public:
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using SettingsMap = std::unordered_map<std::string, db::GameSettings, StringHash, std::equal_to<>>;

    // The first manager in the loaded scenes (cached).
    static DbManagerBase* get();

    SqlManager* sqlManager() const { return sqlManager_.get(); }

    // Every row of T's table, or those matching `where` (SQL from code only; values go in `params`).
    template <class T>
    std::vector<T> GetTable(const std::string& where = {}, const std::vector<SqlValue>& params = {});
    template <class T>
    static std::string SelectSql(const std::string& where) {
        std::string sql = std::string("SELECT * FROM ") + T().tableName();
        if (!where.empty()) sql += " WHERE " + where;
        return sql;
    }
    // Deletes every row of the records' table, then inserts the records (one transaction).
    template <class T>
    void ReplaceTable(std::vector<T>& records);
    // Deletes every row of the named table; the name must be a plain identifier.
    void DeleteTable(std::string_view name);
    // A fresh working copy of the shipped database (the old one deleted); caches are dropped.
    void CreateDatabase();
    // Opens the existing working copy.
    void UpdateDatabase();

    // Local settings; a missing key is logged and reads as 0.
    float GetSetting(std::string_view name);
    // Saves at once; returns the previous value.
    float SetSetting(std::string_view name, float newValue);
    // Saves at once; returns the new value.
    float IncrementSetting(std::string_view name, float increment);
    bool IsSettingTrue(std::string_view name);
    void RefreshNewSettings();
    float GetNewSetting(std::string_view key);
    bool showAdsUiElements() { return IsSettingTrue("ShowAdsUiElements"); }
    bool showSocialNetworks() { return IsSettingTrue("ShowSocialNetworks"); }
    bool allowRewardedVideos() { return IsSettingTrue("AllowRewardedVideos"); }

    SettingsMap& gameSettings();
    // The player's record (first row), or null when the table is empty or unreadable.
    UserSettings* userSettings();
    const std::vector<LocalizedText>& texts();

    // The first row with exactly this key, or null.
    const LocalizedText* GetTextByKey(std::string_view key);
    // The text in the player's language ("" when the key is missing, logged). A language that names no
    // column ("xx") reads the English column.
    std::string Localize(std::string_view localizedKey);

protected:
    DbManagerBase() = default;
    DbManagerBase(const DbManagerBase& other) = default;
    // Finds or adds the wrapper on this object.
    void AttachSqlManager();
    virtual void DropCaches();
    // Builds the settings dictionary; `countLaunch` when built lazily (not by a preload).
    void LoadGameSettings(bool countLaunch);
    void LoadUserSettings();

    engine::Ref<SqlManager> sqlManager_;  // found or added in Awake
    // What was read from the database; a copy reads again.
    struct Cache {
        std::optional<SettingsMap> gameSettings;
        SettingsMap newSettings;
        std::optional<UserSettings> userSettings;
        bool userSettingsLoaded = false;
        std::optional<std::vector<LocalizedText>> texts;
    };
    engine::NotCopied<Cache> cache_;

private:
    db::GameSettings* FindSetting(std::string_view name);
};

template <class T>
std::vector<T> DbManagerBase::GetTable(const std::string& where, const std::vector<SqlValue>& params) {
    std::vector<T> records;
    if (!sqlManager_) return records;
    for (const SqlRow& row : sqlManager_->Query(SelectSql<T>(where), params)) {
        T record;
        record.ReadRow(row);
        records.push_back(std::move(record));
    }
    return records;
}

template <class T>
void DbManagerBase::ReplaceTable(std::vector<T>& records) {
    if (!sqlManager_) return;
    const bool own = sqlManager_->BeginTransaction();
    sqlManager_->Execute(std::string("DELETE FROM ") + T().tableName());
    for (T& record : records) sqlManager_->InsertRecord(record);
    if (own) sqlManager_->Commit();
}

}  // namespace game
