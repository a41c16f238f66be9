/*
 * Decides when interstitials, banners and rewarded videos may show, and carries the caller's
 * continuation through the ad. Elapsed seconds and counted requests each raise a flag that makes
 * an interstitial due; the level, the ad's availability and the allow setting can still veto it. A
 * due ad opens at once or after the player's hand rests, and its completion restarts the timer and
 * runs the stored continuation. Thresholds keep their defaults until InitializeManager reads the
 * remote ones. A watched reward can cancel interstitials that would follow.
 */
#include "services/MaxAdsManager.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/DbManager.h"
#include "services/BrannockSDK/Advertisement.h"
#include "services/BrannockSDK/Analytics.h"
#include "services/BrannockSDK/BrannockSDK.h"
#include "services/GlobalVariables.h"
#include "services/LoaderHelper.h"
#include "services/ServicesManager.h"
#include "services/SimulatedAdNetwork.h"

namespace game {
namespace {

void ShowLoader() {
    if (LoaderHelper* loader = LoaderHelper::get()) loader->ShowLoader();
}

void HideLoader() {
    if (LoaderHelper* loader = LoaderHelper::get()) loader->HideLoader();
}

// The policy's levels, counts and seconds start at 1: a remote 0 or a negative value would make no sense
// of the thresholds (every transition an interstitial, a banner before the first level), so the value in
// force stays.
template <class T>
T AtLeastOne(const char* name, int value, T current) {
    // T is the threshold's own type, so whole remote numbers also serve fractional fields. With 3
    // in force, a remote 5 gives 5, while 0 or -2 is logged and gives 3.
    if (value >= 1) return static_cast<T>(value);
    engine::Log::Warning(std::string("[ADS] ") + name + " = " + std::to_string(value) +
                         " is below 1; keeping " + std::to_string(static_cast<int>(current)));
    return current;
}

}  // namespace

// Only subscribes: the policy is read when the remote configuration has been fetched, and again on
// each later fetch.
void MaxAdsManager::Awake() {
    if (ServicesManager* services = ServicesManager::get())
        services->onRemoteConfigFetched.AddPersistentListener<MaxAdsManager>(
            this, [](MaxAdsManager& ads) { ads.InitializeManager(); });
}

void MaxAdsManager::Update() {
    if (engine::Input::touchCount() > 0 || engine::Input::GetMouseButton(0))
        lastTouchAt_ = engine::Time::realtimeSinceStartup();
    // Unscaled time keeps the interval running while the game's time scale is 0. The flag stays up
    // until an interstitial starts or closes, however long no request comes.
    lastSinceLastInterstitial += engine::Time::unscaledDeltaTime();
    if (lastSinceLastInterstitial >= timeBetweenInterstitials) shouldShowInterstitialByTime = true;
}

void MaxAdsManager::InitializeManager() {
    if (DbManager* db = DbManager::get()) {
        allowAds = db->CheckRemoteSetting(GlobalVariables::ALLOW_ADS, "Yes");
        const auto read = [&](const char* name, auto current) {
            return AtLeastOne(name, db->GetIntRemoteSetting(name, static_cast<int>(current)), current);
        };
        levelToStartShowingInterstitials = read("Interstitials_Min_Level", levelToStartShowingInterstitials);
        levelToStartShowingBanner = read("Banner_Min_Level", levelToStartShowingBanner);
        interstitialsFrequency = read("Interstitials_Frequency_levels", interstitialsFrequency);
        interstitialsCanBeNulledByRewards = db->CheckRemoteSetting("Reward_Cancels_Interstitials", "Yes");
    } else {
        engine::Log::Warning("[ADS] No database manager: the ad policy keeps its defaults");
    }
    // "inter_timer" has no analytics service behind it here: the database's setting, which start-up fetches
    // with the others, stands in for its default.
    std::string timerDefault = std::to_string(static_cast<int>(timeBetweenInterstitials));
    // Precedence runs from the value in force, through a non-empty stored setting, to the
    // analytics value. With 30 in force, "45" stored and no analytics value, the timer text is
    // "45".
    if (DbManager* db = DbManager::get())
        if (std::string stored = db->GetRemoteSetting("Time_Between_Interstitials"); !stored.empty())
            timerDefault = std::move(stored);
    const std::string timer = BrannockSDK::Analytics::GetRemoteConfigValue("inter_timer", timerDefault);
    int seconds = 0;
    const auto [end, error] = std::from_chars(timer.data(), timer.data() + timer.size(), seconds);
    // from_chars stops at the first character that is not part of the number, so the end check is
    // what rejects "45s" or "30.5". A number too large for int comes back as an error and also
    // keeps the old value.
    if (timer.empty() || error != std::errc() || end != timer.data() + timer.size())
        engine::Log::Warning("[ADS] inter_timer \"" + timer + "\" is not an integer; keeping " +
                             std::to_string(static_cast<int>(timeBetweenInterstitials)));
    else
        timeBetweenInterstitials = AtLeastOne("inter_timer", seconds, timeBetweenInterstitials);
    SimulatedAdNetwork::SetIsAgeRestrictedUser(true);
    ServicesManager* services = ServicesManager::get();
    // The initialised check keeps a repeated configuration fetch from starting the SDK a second
    // time.
    if (services && services->reinitWhenConnected && !SimulatedAdNetwork::IsInitialized())
        BrannockSDK::Initialize();
}

bool MaxAdsManager::AreAdsAllowed() {
    if (allowAds) return true;
    engine::Log::Info("[ADS] Not showing ads because AllowAds is set to No");
    return false;
}

int MaxAdsManager::CurrentFakeLevel() const {
    // A negative value means ShowBannerIfNeeded has not reported a level yet; the saved level is
    // used then, or 1 if none is saved.
    return lastLevelSeen_ >= 0 ? lastLevelSeen_ : engine::PlayerPrefs::GetInt("Current Fake Level", 1);
}

void MaxAdsManager::ShowInterstitialIfNeeded(std::function<void()> onClosed) {
    // One skipped request uses up both the flag and one of the count. With the flag set and a
    // count of 2, this request leaves 1, the next leaves 0, and the third reaches the policy.
    // Skipped requests do not advance the frequency counter, and the continuation still runs so
    // the caller can move on.
    if (skipNextInterstitialBecauseReward || nInterstitialsToAvoid > 0) {
        engine::Log::Info("Skipped Inter because of reward");
        skipNextInterstitialBecauseReward = false;
        nInterstitialsToAvoid = std::max(0, nInterstitialsToAvoid - 1);
        if (onClosed) onClosed();
        return;
    }
    engine::Log::Info("Checking if interstitial needed");
    ++interstitialCounter;
    // With a frequency of 3, the third counted request raises the flag. If a later check vetoes
    // the ad, flag and counter remain, so the next request is due as well.
    if (interstitialsFrequency <= static_cast<float>(interstitialCounter))
        shouldShowInterstitialByFrequency = true;
    onInterstitialClosed = std::move(onClosed);
    if (IsInterstitialDue()) {
        engine::Log::Info("Inter needed, trying to show");
        ShowInterstitial();
    } else {
        engine::Log::Info("Don't show Inter, execute OnClose()");
        // Moved out and cleared before the call, because the continuation may itself request an
        // interstitial and store a new one.
        auto call = std::move(onInterstitialClosed);
        onInterstitialClosed = nullptr;
        if (call) call();
    }
}

bool MaxAdsManager::IsInterstitialDue() {
    // Either flag is enough here, whereas the conditions after it must hold together.
    if (!shouldShowInterstitialByTime && !shouldShowInterstitialByFrequency) {
        engine::Log::Info("Still not time to show interstitial");
        return false;
    }
    if (CurrentFakeLevel() < levelToStartShowingInterstitials) {
        engine::Log::Info("Not reached min level to show interstitials yet");
        return false;
    }
    if (!BrannockSDK::Advertisement::IsInterstitialAvailable()) {
        engine::Log::Info("Interstitial Not Avaliable");
        return false;
    }
    return AreAdsAllowed();
}

void MaxAdsManager::ShowInterstitial() {
    // Counter and flags are reset once the ad is decided on, before any wait for the hand; the
    // seconds restart when the ad closes.
    interstitialCounter = 0;
    shouldShowInterstitialByTime = false;
    shouldShowInterstitialByFrequency = false;
    if (HandResting()) {
        OpenInterstitial();
        return;
    }
    // The player is still tapping (on through the results, at the next level they expect): the loader
    // takes those taps, and the ad waits for the hand to rest.
    ShowLoader();
    StartCoroutine(OpenWhenTheHandRests());
}

// Resting takes both no contact now and at least quietHandSeconds since the last one, so the gap
// between two quick taps does not count.
bool MaxAdsManager::HandResting() const {
    if (engine::Input::touchCount() > 0 || engine::Input::GetMouseButton(0)) return false;
    return engine::Time::realtimeSinceStartup() - lastTouchAt_ >= quietHandSeconds;
}

engine::Routine MaxAdsManager::OpenWhenTheHandRests() {
    const double due = engine::Time::realtimeSinceStartup();
    // The limit bounds the wait: a player who never stops tapping gets the ad after
    // quietHandLimitSeconds.
    while (!HandResting() && engine::Time::realtimeSinceStartup() - due < quietHandLimitSeconds) {
        co_await engine::NextFrame();
        // Contact is noted here as well as in Update, so the test does not depend on which of the
        // two ran first in the frame.
        if (engine::Input::touchCount() > 0 || engine::Input::GetMouseButton(0))
            lastTouchAt_ = engine::Time::realtimeSinceStartup();
    }
    OpenInterstitial();
}

void MaxAdsManager::OpenInterstitial() {
    // The completion may arrive after this component is gone, so it holds a Ref and checks it. The
    // loader is a separate component and is hidden either way.
    engine::Ref<MaxAdsManager> self = this;
    BrannockSDK::Advertisement::ShowInterstitial([self] {
        HideLoader();
        MaxAdsManager* ads = self.get();
        if (!ads) return;
        auto call = std::move(ads->onInterstitialClosed);
        ads->onInterstitialClosed = nullptr;
        // Update may have gone on counting and raised the flag again while the ad was open;
        // clearing both makes the interval run from the closing.
        ads->shouldShowInterstitialByTime = false;
        ads->lastSinceLastInterstitial = 0;
        if (call) call();
    });
}

void MaxAdsManager::ShowBannerIfNeeded(int currentLevel) {
    // Stored ahead of the early returns, since the interstitial's level check relies on it even
    // where no banner is shown.
    lastLevelSeen_ = currentLevel;
    if (currentLevel < levelToStartShowingBanner || BrannockSDK::Advertisement::BannerDisplayed()) return;
    if (!AreAdsAllowed()) return;
    engine::Log::Info("Executing ShowBanner");
    // Set before the network answers, and taken back if the banner fails.
    isShowingBanner = true;
    engine::Ref<MaxAdsManager> self = this;
    BrannockSDK::Advertisement::ShowBanner([self](bool success) {
        MaxAdsManager* ads = self.get();
        if (!ads) return;
        if (!success) {
            ads->isShowingBanner = false;
            return;
        }
        engine::Log::Info("Success showing banner, should be displaying now");
        ads->OnShowBanner.Invoke();
    });
}

void MaxAdsManager::HideBanner() {
    // With no banner up, listeners of OnHideBanner hear nothing.
    if (!BrannockSDK::Advertisement::BannerDisplayed()) return;
    BrannockSDK::Advertisement::HideBanner();
    isShowingBanner = false;
    OnHideBanner.Invoke();
}

bool MaxAdsManager::IsRewardedReady() { return BrannockSDK::Advertisement::IsRewardedVideoAvailable(); }

void MaxAdsManager::ShowRewarded(std::function<void(bool)> onRewardSeenCallback, bool skipNextInterstitial) {
    engine::Log::Info("Trying to show rewarded");
    skipNextInterstitialBecauseReward = skipNextInterstitial;
    shouldPlayerBeRewarded = false;
    onRewardSeen = std::move(onRewardSeenCallback);
    ShowLoader();
    if (!BrannockSDK::Advertisement::IsRewardedVideoAvailable()) {
        HideLoader();
        engine::Log::Info("Rewarded not ready yet");
        return;
    }
    engine::Log::Info("Final Reward show()");
    engine::Ref<MaxAdsManager> self = this;
    BrannockSDK::Advertisement::ShowRewardedVideo([self](bool success) {
        MaxAdsManager* ads = self.get();
        if (!ads) {
            HideLoader();
            return;
        }
        // The result is stored before the callback runs, so code called from it already sees the
        // new value.
        ads->shouldPlayerBeRewarded = success;
        engine::Log::Info("Rewarded Dismissed");
        if (ads->onRewardSeen) ads->onRewardSeen(success);
        HideLoader();
        if (!success) ads->skipNextInterstitialBecauseReward = false;
        // The count is set, not added to: two videos watched in a row still cancel two requests,
        // not four.
        if (success && ads->interstitialsCanBeNulledByRewards) ads->nInterstitialsToAvoid = 2;
    });
}

}  // namespace game
