#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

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
    std::string sdkKey = "SimulatedAdNetworkSdkKey-0123456789abcdefghijklmnopqrstuvwxyz_ABCDEFGHIJKLMNOPQRSTUVWX";
    bool isDebugMode = false;
    std::function<void(bool)> onRewardSeen;
    std::function<void()> onInterstitialClosed;
    int32_t levelToStartShowingInterstitials = 3;  // fake level
    int32_t levelToStartShowingBanner = 3;         // fake level
    float timeBetweenInterstitials = 30;           // seconds of real time
    float interstitialsFrequency = 5;              // counted opportunities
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

    void Awake() override;
    void Update() override;

    // Reads the thresholds from the database and the analytics remote value "inter_timer"; runs once remote
    // settings were applied. Values that cannot be read keep the current ones.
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
    int CurrentFakeLevel() const;

    int lastLevelSeen_ = -1;  // the fake level of the latest level load
};

}  // namespace game
