#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"

namespace game {

// The ad placement policy: banners from a minimum level, interstitials at level transitions when enough
// real time or enough transitions have passed, rewarded videos on request (a granted reward can cancel the
// next interstitial opportunities). Lives on the services object for the whole process.
class MaxAdsManager : public engine::Behaviour {
public:
    ENGINE_COMPONENT(MaxAdsManager)
    MaxAdsManager() = default;
    MaxAdsManager(const MaxAdsManager&) = default;

    std::string interstitialAdUnitId = "interstitial-placeholder";
    std::string rewardedAdUnitId = "rewarded-placeholder";
    std::string bannerAdUnitId = "banner-placeholder";
    std::string sdkKey =
        "SimulatedAdNetworkSdkKey-0123456789abcdefghijklmnopqrstuvwxyz_ABCDEFGHIJKLMNOPQRSTUVWX";
    bool isDebugMode = false;
    std::function<void(bool)> onRewardSeen;
    std::function<void()> onInterstitialClosed;
    // Until remote settings are applied (and with no remote service at all): a newcomer's first levels
    // are free of ads, and later ones see an interstitial about every four levels.
    int32_t levelToStartShowingInterstitials = 5;  // fake level
    int32_t levelToStartShowingBanner = 5;         // fake level
    float timeBetweenInterstitials = 300;          // seconds of real time
    float interstitialsFrequency = 4;              // counted opportunities
    int32_t interstitialCounter = 0;
    bool interstitialsCanBeNulledByRewards = false;
    bool skipNextInterstitialBecauseReward = false;
    bool shouldShowInterstitialByTime = false;
    bool shouldShowInterstitialByFrequency = false;
    float lastSinceLastInterstitial = 0;  // seconds of real time
    bool isShowingBanner = false;
    bool allowAds = true;
    bool shouldPlayerBeRewarded = false;
    int32_t nInterstitialsToAvoid = 0;
    engine::Event<> OnShowBanner;
    engine::Event<> OnHideBanner;
    // An interstitial comes up only once the player's hand has rested this long (seconds of real time)
    // under the loader, so that a tap meant for the game never lands on the ad; never later than
    // quietHandLimitSeconds after it was due.
    float quietHandSeconds = 0.6f;
    float quietHandLimitSeconds = 3.0f;

    void Awake() override;
    void Update() override;

    // Reads the thresholds from the database and the analytics remote value "inter_timer" (by default the
    // database's "Time_Between_Interstitials"); runs once remote settings were applied. Values that cannot
    // be read keep the current ones.
    void InitializeManager();
    void ShowBannerIfNeeded(int currentLevel);
    // `onClosed` is called exactly once: at once, or when the interstitial closes or fails to display.
    void ShowInterstitialIfNeeded(std::function<void()> onClosed);
    bool IsRewardedReady();
    void ShowRewarded(std::function<void(bool)> onRewardSeenCallback, bool skipNextInterstitial);
    void HideBanner();

private:
    bool AreAdsAllowed();
    bool IsInterstitialDue();
    void ShowInterstitial();
    void OpenInterstitial();
    engine::Routine OpenWhenTheHandRests();
    bool HandResting() const;
    int CurrentFakeLevel() const;

    int lastLevelSeen_ = -1;  // the fake level of the latest level load
    double lastTouchAt_ = -1e9;  // seconds of real time: a finger or the pointer was last down
};

}  // namespace game
