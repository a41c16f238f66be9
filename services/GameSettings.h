#pragma once
#include <cstdint>
#include <string_view>

namespace game {

// The game-settings record, a shipped resource. Only `sendAnalyticsEvents` has a reader in the game.
struct GameSettings {
    static constexpr std::string_view resourcePath = "Quenby Games/GameSettings";

    bool overrideWithRemoteConfig = true;
    bool sendAnalyticsEvents = true;
    bool allowAds = true;
    bool allowRewards = true;
    bool hideAdElements = false;
    int32_t adFrequencySeconds = 30;
    int32_t adFrequencyLevels = 5;
    bool overrideNormalMode = false;

    // Reads the resource; a missing file or field keeps the default above (logged).
    static GameSettings Load();
};

}  // namespace game
