#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/DbManagerBase.h"

namespace game {

// The game's database manager: a scene singleton over the working copy "cache.tmp". When created it
// replaces an unusable copy, then runs the version check (total reset, update, or preload).
class DbManager : public DbManagerBase {
public:
    ENGINE_COMPONENT(DbManager)

    // The app version this database is made for: the shipped "DatabaseVersion" equals it, and both are at
    // least `minVersionToResetDB`, so a normal start neither resets nor updates. The application should
    // report this version (engine::Application::SetVersion); raise both together whenever the shipped
    // contents change, so installed copies are updated.
    static constexpr const char* kAppVersion = "16.0";
    static constexpr const char* kTables[] = {"GameSettings",  "RSettings",        "UserSettings",
                                              "LocalizedText", "Currency",         "CurrentState",
                                              "Prize",         "ProgressionUnlock"};

    // A copy whose "DatabaseVersion" is below this is reset (key-value store cleared).
    float minVersionToResetDB = 13.0f;
    // The application's version string, parsed as a decimal number; empty: engine::Application::version().
    std::string appVersion;

    static DbManager* get();

    void Awake() override;

    // Remote settings: the first row whose name equals the key exactly.
    std::string GetRemoteSetting(std::string_view name);
    // The value as a decimal integer; a missing key or a value that is not one is logged and gives
    // `fallback`.
    int GetIntRemoteSetting(std::string_view name, int fallback = 0);
    bool CheckRemoteSetting(std::string_view name, std::string_view expected);
    // Changes an existing row only (saved at once); an unknown key is logged and not added.
    void SetRemoteSetting(std::string_view name, std::string_view newValue);
    // All in one transaction.
    void OverrideRemoteSettings(const std::vector<std::string>& names,
                                const std::vector<std::string>& newValues);
    bool allowAds() { return CheckRemoteSetting("Allow_Ads", "Yes"); }

    // Adds a local setting when its key is absent.
    void CreateIfDoesntExist(std::string_view field, float defaultValue);

    std::vector<RSettings>& remoteSettings();
    std::vector<Currency>& currencies();
    std::vector<Prize>& prizes();
    std::vector<ProgressionUnlock>& progressionUnlocks();
    // First row, or null when the table is empty.
    CurrentState* currentState();

    // Start-up steps, in the order the version check runs them. True when the copy is being replaced.
    bool CheckDBNeedToBeUpdated();
    bool CheckForTotalDbReset();
    // The shipped database's version when the working copy's DatabaseVersion is all that makes it old: the
    // shipped database is past the reset threshold and its schema is the working copy's.
    std::optional<float> ShippedVersionIfOnlyTheVersionIsOld();
    void ResetDB();
    void UpdateDB();
    void PreloadTables();

    // Parses the app version ("14.0" → 14); nothing when it is not a number.
    static std::optional<float> ParseVersion(std::string_view text);
    // Numbers as the log lines show them: 14, 13.5.
    static std::string FormatNumber(float value);
    const std::string& applicationVersion() const;

protected:
    void DropCaches() override;

private:
    // A missing, damaged or incomplete working copy (a table or column the game reads is missing, or the
    // database version cannot be read) is set aside and replaced by a fresh copy of the shipped file,
    // keeping the coins and user settings that could still be read.
    void ReplaceUnusableWorkingCopy();
    // Why the "DatabaseVersion" setting cannot be trusted (missing, not a number, not above 0), or nothing.
    std::optional<std::string> ProblemWithVersion();
    RSettings* FindRemoteSetting(std::string_view name);
    void SaveRemoteSetting(std::string_view name, std::string_view newValue);

    // Tables read from the database; a copy reads again.
    struct TableCache {
        std::optional<std::vector<RSettings>> remoteSettings;
        std::optional<std::vector<Currency>> currencies;
        std::optional<std::vector<Prize>> prizes;
        std::optional<std::vector<ProgressionUnlock>> progressionUnlocks;
        std::optional<CurrentState> currentState;
        bool currentStateLoaded = false;
    };
    engine::NotCopied<TableCache> tables_;
};

}  // namespace game
