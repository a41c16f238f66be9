#pragma once
// What the rewards ask of the screens and effects around them. Each is implemented by the component that
// owns the job and wired in the scene.

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

class ICoinsButton;

// The result screens, as the reward buttons and offers leave through them.
class RewardScreens {
public:
    virtual ~RewardScreens() = default;
    // Pays the button's coins, flies them to the counter, then leaves for the next level; once a level.
    virtual void ClaimCoins(ICoinsButton& coinsButton) = 0;
    // Leaving for the next level: after the interstitial opportunity, or straight through the fade.
    virtual void OnNextGame() = 0;
    virtual void OnNextGameBypassInterstitial() = 0;
    // The save-me video was watched: the popup goes and the creature comes back.
    virtual void OnSuccessfulSaveMeVideo() = 0;
};

// The effects a coin makes.
class RewardEffects {
public:
    virtual ~RewardEffects() = default;
    // The sparkle of a coin picked up at `position`; null without its template.
    virtual engine::GameObject* MakeCoinPickup(engine::Vector3 position) = 0;
    // A light haptic, rate-limited: a burst of pickups buzzes once.
    virtual void CoinVibration() = 0;
    // Pays the button's coins into the scene's balance as coins flying to the counter. A non-zero
    // `spawningRadius` and the `scale` factor stay for later claims.
    virtual void ClaimCoins(ICoinsButton& coinsButton, float spawningRadius, float scale) = 0;
};

}  // namespace game
