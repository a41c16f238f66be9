#pragma once
#include <functional>

namespace game::BrannockSDK {

// The publisher's advertisement facade over the ad-mediation SDK (our simulated network). Every show call
// delivers its completion exactly once, on the main thread.
class Advertisement {
public:
    static bool IsInterstitialAvailable();
    static void ShowInterstitial(std::function<void()> onDone);
    static bool IsRewardedVideoAvailable();
    static void ShowRewardedVideo(std::function<void(bool success)> rewardedFinished);
    static void ShowBanner(std::function<void(bool success)> onDone);
    static void HideBanner();
    static bool BannerDisplayed();
};

}  // namespace game::BrannockSDK
