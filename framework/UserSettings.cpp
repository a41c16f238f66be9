/*
 * Binds the user settings to their column names, limits the volumes before storing them and
 * reduces a language name to a short code. Loading and saving share the one column list.
 */
#include "framework/UserSettings.h"

#include <algorithm>
#include <cctype>

namespace game {

// The strings must match the table's columns: a read under an unknown name leaves the field
// unchanged, and a save naming it fails as a whole.
void UserSettings::VisitColumns(ColumnVisitor& v) {
    v.Column("playFabDataVersion", playFabDataVersion_);
    v.Column("language", language_);
    v.Column("musicVolume", musicVolume_);
    v.Column("totalPlayedTime", totalPlayedTime_);
    v.Column("fxVolume", fxVolume_);
    v.Column("musicMuted", musicMuted_);
    v.Column("sessionNumber", sessionNumber_);
    v.Column("partidaNumber", partidaNumber_);
    v.Column("fxMuted", fxMuted_);
    v.Column("qualityLevel", qualityLevel_);
    v.Column("allowVibration", allowVibration_);
    v.Column("lastLogin", lastLogin_);
    v.Column("lastLoginQuest", lastLoginQuest_);
    v.Column("lastGift", lastGift_);
    v.Column("uniqueSessions", uniqueSessions_);
}

// Out-of-range input is limited, not rejected: 1.5 stores 1 and -0.2 stores 0.
void UserSettings::SetMusicVolume(float value) { Write(musicVolume_, std::clamp(value, 0.0f, 1.0f)); }
void UserSettings::SetFxVolume(float value) { Write(fxVolume_, std::clamp(value, 0.0f, 1.0f)); }

std::string UserSettings::shortLanguage() const { return ShortLanguageOf(language_); }

std::string UserSettings::ShortLanguageOf(const std::string& language) {
    std::string lower = language;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const std::pair<const char*, const char*> names[] = {
        {"en", "en"},   {"english", "en"}, {"es", "es"},        {"spanish", "es"}, {"fr", "fr"},
        {"de", "de"},   {"it", "it"},      {"pt", "pt"},        {"ru", "ru"},      {"ja", "ja"},
        {"cat", "cat"}, {"zhs", "zhs"},    {"chineese", "zhs"}, {"zhh", "zhh"}};
    // The entire name must match, so "English" gives "en" but "en-US" falls through to "xx".
    for (const auto& [name, code] : names)
        if (lower == name) return code;
    return "xx";
}

}  // namespace game
