#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "framework/DbTable.h"

namespace game {

// The player's settings record: the first row of the UserSettings table. Every write saves the row at
// once. Date-times are Unix seconds.
class UserSettings : public DbTable {
public:
    const char* tableName() const override { return "UserSettings"; }
    void VisitColumns(ColumnVisitor& v) override;

    int32_t playFabDataVersion() const { return playFabDataVersion_; }
    // Returns a reference to the member, so a later SetLanguage changes what the caller sees; copy
    // the string to keep the old value.
    const std::string& language() const { return language_; }
    float musicVolume() const { return musicVolume_; }
    float totalPlayedTime() const { return totalPlayedTime_; }
    float fxVolume() const { return fxVolume_; }
    bool musicMuted() const { return musicMuted_; }
    int32_t sessionNumber() const { return sessionNumber_; }
    int32_t partidaNumber() const { return partidaNumber_; }
    bool fxMuted() const { return fxMuted_; }
    int32_t qualityLevel() const { return qualityLevel_; }
    bool allowVibration() const { return allowVibration_; }
    int64_t lastLogin() const { return lastLogin_; }
    int64_t lastLoginQuest() const { return lastLoginQuest_; }
    int64_t lastGift() const { return lastGift_; }
    int32_t uniqueSessions() const { return uniqueSessions_; }

    void SetPlayFabDataVersion(int32_t value) { Write(playFabDataVersion_, value); }
    void SetLanguage(std::string value) { Write(language_, std::move(value)); }
    // Volumes are kept within 0..1.
    void SetMusicVolume(float value);
    // Replaces the stored total and adds nothing, so the caller passes the old total plus the new
    // time.
    void SetTotalPlayedTime(float value) { Write(totalPlayedTime_, value); }
    void SetFxVolume(float value);
    void SetMusicMuted(bool value) { Write(musicMuted_, value); }
    void SetSessionNumber(int32_t value) { Write(sessionNumber_, value); }
    void SetPartidaNumber(int32_t value) { Write(partidaNumber_, value); }
    void SetFxMuted(bool value) { Write(fxMuted_, value); }
    void SetQualityLevel(int32_t value) { Write(qualityLevel_, value); }
    void SetAllowVibration(bool value) { Write(allowVibration_, value); }
    void SetLastLogin(int64_t value) { Write(lastLogin_, value); }
    void SetLastLoginQuest(int64_t value) { Write(lastLoginQuest_, value); }
    void SetLastGift(int64_t value) { Write(lastGift_, value); }
    void SetUniqueSessions(int32_t value) { Write(uniqueSessions_, value); }

    // After every write, saved: what applies the settings (sound, vibration, texts) listens here.
    engine::Event<> OnChanged;

    // The column of the localisation table for the player's language: the lower-cased language mapped
    // exactly (no trimming, no prefix match); "xx" when it names no column.
    std::string shortLanguage() const;
    // Needs no settings record, so a language that isn't stored can be mapped too.
    static std::string ShortLanguageOf(const std::string& language);

private:
    template <class T, class V>
    void Write(T& field, V&& value) {
        field = std::forward<V>(value);
        Save();
        OnChanged.Invoke();
    }

    int32_t playFabDataVersion_ = 0;
    std::string language_ = "en";
    float musicVolume_ = 1;
    float totalPlayedTime_ = 0;
    float fxVolume_ = 1;
    bool musicMuted_ = false;
    int32_t sessionNumber_ = 0;
    int32_t partidaNumber_ = 0;
    bool fxMuted_ = false;
    int32_t qualityLevel_ = 0;
    bool allowVibration_ = true;
    // Zero is the start of 1970, so a time that was never set reads as very long ago.
    int64_t lastLogin_ = 0;
    int64_t lastLoginQuest_ = 0;
    int64_t lastGift_ = 0;
    int32_t uniqueSessions_ = 0;
};

}  // namespace game
