#pragma once
#include <functional>
#include <string_view>

namespace game {

// The local stand-in for the ad-mediation SDK. Scripted (headless) runs follow the mode: "watch" plays
// every ad to its end (rewards granted), "skip" closes each one early (no reward), "none" has no ads at all.
// Interactive runs (the window) show a banner strip and full-screen ad screens with a countdown and a close
// control, and the player decides: closing a rewarded video before its countdown ends forfeits the reward.
// Completions arrive on the main thread, never inside the show call.
class SimulatedAdNetwork {
public:
    enum class Mode { Watch, Skip, None };
    // "watch", "skip" or "none"; anything else is refused (false) and the mode stays.
    static bool SetMode(std::string_view mode);
    static void SetMode(Mode mode);
    static Mode mode();
    static void SetInteractive(bool interactive);
    static bool interactive();

    // Ad lengths, seconds of real time, counted from when the ad screen appears.
    static constexpr float openSeconds = 0.5f;          // from the show call until the ad screen appears
    static constexpr float interstitialSeconds = 3.0f;  // until the close control appears (watch: closes)
    static constexpr float rewardedSeconds = 5.0f;      // until the reward is earned
    static constexpr float skipSeconds = 1.0f;          // when "skip" closes an ad

    static void Initialize();
    static bool IsInitialized();
    static void SetIsAgeRestrictedUser(bool restricted);
    static bool isAgeRestrictedUser();

    // Nothing is ready before Initialize, in "none" mode, or while a full-screen ad is up.
    static bool IsInterstitialReady();
    static bool IsRewardedReady();
    // An ad that cannot be shown reports closed (no reward) in the next frame.
    static void ShowInterstitial(std::function<void()> onClosed);
    static void ShowRewarded(std::function<void(bool rewarded)> onFinished);
    static void ShowBanner(std::function<void(bool shown)> onDone);
    static void HideBanner();
    static bool bannerShowing();
    // From the show call (while the ad opens) until it closes.
    static bool showingFullscreen();
    // The close control of the full-screen ad, as the player would press it.
    static void PressClose();

    struct Counts {
        int interstitials = 0;
        int rewarded = 0;
        int banners = 0;
    };
    static const Counts& shown();
    // Back to a fresh process: not initialised, "watch", scripted, nothing shown.
    static void Reset();
};

}  // namespace game
