/*
 * Drives the ad policy of MaxAdsManager against a simulated ad network, checking when banners,
 * interstitials and rewarded videos appear and when the caller's callbacks run. Tests go through
 * the fixture: Start writes settings to the database and has the manager read them, then
 * Transition plays one level change and reports whether an ad held it up. Time moves by
 * env.Advance and env.Frame, so an ad opens, counts down and closes while the test steps the
 * clock. Evidence comes from the manager's fields, the network's counters and the log, so the
 * exact wording of log lines matters here.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/LoaderHelper.h"
#include "services/RemoteConfigService.h"
#include "support/ServicesFixture.h"

using game::MaxAdsManager;
using game::SimulatedAdNetwork;
using testsupport::ServicesWorld;

namespace {

// The policy with its database thresholds applied; one interstitial opportunity at a time.
class AdPolicy : public testing::Test {
protected:
    // The order matters: the services come up first, then the settings go into the database, and
    // InitializeManager reads them last. A setting written after that call has no effect until
    // InitializeManager runs again. An empty list tests the values the database ships with.
    MaxAdsManager& Start(const std::vector<std::pair<std::string, std::string>>& settings = {}) {
        MaxAdsManager& ads = env.StartServices();
        for (const auto& [key, value] : settings) game::DbManager::get()->SetRemoteSetting(key, value);
        ads.InitializeManager();
        return ads;
    }

    // Passes one level transition at the given fake level; true when the transition had to wait for an
    // interstitial (the continuation came later, exactly once).
    bool Transition(MaxAdsManager& ads, int level) {
        // This call is also how the manager learns the level, since ShowInterstitialIfNeeded takes
        // none. Left out, the minimum-level check would judge a level from an earlier call.
        ads.ShowBannerIfNeeded(level);
        int continued = 0;
        ads.ShowInterstitialIfNeeded([&] { ++continued; });
        // A continuation that has already run by the time the call returns means no ad was shown.
        // Otherwise the count must still be 0 here and reach 1 after the ad, so a second call in
        // either phase fails the test.
        if (continued == 1) return false;
        EXPECT_EQ(continued, 0);
        EXPECT_TRUE(SimulatedAdNetwork::showingFullscreen());
        // Opening time plus the ad's own length, with a tenth of a second to spare, lets the ad
        // close by itself. The next transition therefore starts with no ad on screen.
        env.Advance(SimulatedAdNetwork::openSeconds + SimulatedAdNetwork::interstitialSeconds + 0.1f);
        EXPECT_EQ(continued, 1);
        return true;
    }

    // googletest builds a new fixture for each test, so each one gets its own world.
    ServicesWorld env;
};

}  // namespace

// With a minimum of 3, level 2 shows nothing and level 3 shows the banner, so the comparison is
// inclusive. Level 4 also qualifies but finds the banner already up: the log lines, the event and
// the network's counter all stay at 1.
TEST_F(AdPolicy, BannerFromItsMinimumLevelOnceForTheProcess) {
    MaxAdsManager& ads = Start({{"Banner_Min_Level", "3"}});
    int shownEvents = 0;
    engine::Connection counting = ads.OnShowBanner.AddListener([&] { ++shownEvents; });
    ads.ShowBannerIfNeeded(2);
    env.Frame();
    EXPECT_FALSE(game::BrannockSDK::Advertisement::BannerDisplayed());
    EXPECT_EQ(engine::Log::Count("Executing ShowBanner"), 0u);
    ads.ShowBannerIfNeeded(3);
    env.Frame();
    ads.ShowBannerIfNeeded(4);
    env.Frame();
    EXPECT_TRUE(game::BrannockSDK::Advertisement::BannerDisplayed());
    EXPECT_EQ(engine::Log::Count("Executing ShowBanner"), 1u);
    EXPECT_EQ(engine::Log::Count("Success showing banner, should be displaying now"), 1u);
    EXPECT_EQ(shownEvents, 1);
    EXPECT_EQ(SimulatedAdNetwork::shown().banners, 1);
}

// With a frequency of 5 the first four transitions each log that it is not time yet, and the fifth
// shows the ad. The counter is read after Transition has seen the ad close and is back at 0, so
// the second round again needs five, not four or six.
TEST_F(AdPolicy, FifthCountedTransitionShowsAnInterstitialAndRestartsTheCount) {
    MaxAdsManager& ads = Start({{"Interstitials_Min_Level", "3"}, {"Interstitials_Frequency_levels", "5"}});
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(Transition(ads, 3)) << i;
    EXPECT_EQ(engine::Log::Count("Still not time to show interstitial"), 4u);
    EXPECT_TRUE(Transition(ads, 3));
    EXPECT_EQ(engine::Log::Count("Inter needed, trying to show"), 1u);
    EXPECT_EQ(ads.interstitialCounter, 0);
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(Transition(ads, 3)) << "after the ad, " << i;
    EXPECT_TRUE(Transition(ads, 3));
}

// The flag is checked before the second transition because the level count could also bring up an
// ad; it shows that the elapsed 30.1 seconds, just over the 30 set, are what made this one due.
TEST_F(AdPolicy, ThirtySecondsOfRealTimeMakeTheNextTransitionShowOneEvenWhilePaused) {
    MaxAdsManager& ads = Start({{"Time_Between_Interstitials", "30"}});
    EXPECT_FALSE(Transition(ads, 5));
    engine::Time::SetTimeScale(0);  // the game is paused: the timer counts real time
    env.Advance(30.1f);
    engine::Time::SetTimeScale(1);
    EXPECT_TRUE(ads.shouldShowInterstitialByTime);
    EXPECT_TRUE(Transition(ads, 5));
    EXPECT_FALSE(Transition(ads, 5));  // the time condition restarts when the ad closes
}

// A newcomer's first session of twelve levels, at the shipped values, with or without remote settings:
// nothing in the first four levels, at most three interstitials, however long (up to two minutes) a level
// takes.
struct FirstSessionCase {
    // Becomes the last part of the test's name through the generator below, so it must be unique
    // and made of letters, digits or underscores.
    const char* name;
    float secondsPerLevel;
    // False skips InitializeManager, so the session runs on whatever values StartServices leaves
    // in the manager.
    bool remoteSettingsApplied;
};
// Takes WithParamInterface rather than TestWithParam because AdPolicy already derives from
// testing::Test, and a second Test base would be ambiguous.
class FirstSession : public AdPolicy, public testing::WithParamInterface<FirstSessionCase> {};

// Two-minute levels are the tightest case. With 300 seconds between ads the time condition is met
// during level 3 (3 x 120 = 360), so the minimum level has to hold the ad back until 5. After an
// ad at 5, another 360 seconds make 8 the next by time, then 11: exactly the three allowed.
TEST_P(FirstSession, HasNoInterstitialInItsFirstFourLevelsAndAtMostThree) {
    const FirstSessionCase& c = GetParam();
    MaxAdsManager& ads = c.remoteSettingsApplied ? Start() : env.StartServices();
    std::vector<int> shownAfter;
    for (int level = 1; level <= 12; ++level) {
        // The level is played before its transition, so its time already counts towards the ad
        // shown after it.
        env.Advance(c.secondsPerLevel);
        if (Transition(ads, level)) shownAfter.push_back(level);
    }
    // An assertion that stops the test, because front() on an empty vector is undefined. It also
    // rules out passing merely because no ads came at all.
    ASSERT_FALSE(shownAfter.empty());
    EXPECT_GE(shownAfter.front(), 5);
    EXPECT_LE(shownAfter.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstSession,
                         testing::Values(FirstSessionCase{"QuickLevels", 20, true},
                                         FirstSessionCase{"MinuteLevels", 60, true},
                                         FirstSessionCase{"TwoMinuteLevels", 120, true},
                                         FirstSessionCase{"NoRemoteService", 60, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses no settings of its own, so it pins the shipped minimum of 5: a changed value in the
// database would fail here.
TEST_F(AdPolicy, TheBannerWaitsForTheFifthLevelAtTheShippedValues) {
    MaxAdsManager& ads = Start();
    for (int level = 1; level <= 4; ++level) {
        ads.ShowBannerIfNeeded(level);
        env.Frame();
    }
    EXPECT_FALSE(game::BrannockSDK::Advertisement::BannerDisplayed());
    ads.ShowBannerIfNeeded(5);
    env.Frame();
    EXPECT_TRUE(game::BrannockSDK::Advertisement::BannerDisplayed());
}

// A player tapping on through the end of a level taps the loader, never the ad: the interstitial comes up
// once the hand has rested, or after the limit however busy it stays.
TEST_F(AdPolicy, AnInterstitialWaitsUnderTheLoaderForTheHandToRest) {
    // Level 1 and frequency 1 make each opportunity due at once, which leaves the player's hand as
    // the one thing that can delay the ad.
    MaxAdsManager& ads = Start({{"Interstitials_Min_Level", "1"}, {"Interstitials_Frequency_levels", "1"}});
    const engine::Vector2 at{540, 900};
    engine::Input::queue().PressButton(at);
    // The press is only queued; a frame has to process it before the manager can see the finger as
    // down.
    env.Frame();
    int continued = 0;
    ads.ShowInterstitialIfNeeded([&] { ++continued; });
    EXPECT_TRUE(game::LoaderHelper::get()->shown());
    env.Advance(1);
    EXPECT_EQ(SimulatedAdNetwork::shown().interstitials, 0) << "not under a finger that is down";
    engine::Input::queue().ReleaseButton(at);
    // Half the quiet time after the release is too early. The full quiet time added below makes
    // one and a half, which is enough.
    env.Advance(ads.quietHandSeconds * 0.5f);
    EXPECT_EQ(SimulatedAdNetwork::shown().interstitials, 0) << "a hand just lifted may tap again";
    env.Advance(ads.quietHandSeconds);
    EXPECT_EQ(SimulatedAdNetwork::shown().interstitials, 1);
    env.Advance(SimulatedAdNetwork::openSeconds + SimulatedAdNetwork::interstitialSeconds + 0.1f);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(game::LoaderHelper::get()->shown());

    // A hand that never rests holds the ad off only so long.
    engine::Input::queue().PressButton(at);
    env.Frame();
    ads.ShowInterstitialIfNeeded([&] { ++continued; });
    // The finger stays down throughout, so the quiet time never starts and the limit alone brings
    // up the second ad. The release comes after that check for this reason.
    env.Advance(ads.quietHandLimitSeconds + 0.1f);
    EXPECT_EQ(SimulatedAdNetwork::shown().interstitials, 2);
    engine::Input::queue().ReleaseButton(at);
    env.Advance(SimulatedAdNetwork::openSeconds + SimulatedAdNetwork::interstitialSeconds + 0.1f);
    EXPECT_EQ(continued, 2);
}

// Frequency 1 would show an ad at once, so at level 3 the minimum of 4 is what stops it. Level 4
// itself qualifies.
TEST_F(AdPolicy, BelowTheMinimumLevelNothingIsShownAndTheTransitionGoesOn) {
    MaxAdsManager& ads = Start({{"Interstitials_Min_Level", "4"}, {"Interstitials_Frequency_levels", "1"}});
    EXPECT_FALSE(Transition(ads, 3));
    EXPECT_EQ(engine::Log::Count("Not reached min level to show interstitials yet"), 1u);
    EXPECT_TRUE(Transition(ads, 4));
}

// The second argument of ShowRewarded asks for a skip, and the setting cancels interstitials after
// a reward; together they come to two skips here, against one without the setting. Skipped
// opportunities leave the counter at 0, so the third is the first one counted.
TEST_F(AdPolicy, GrantedRewardSkipsTheNextTwoOpportunitiesUncounted) {
    MaxAdsManager& ads =
        Start({{"Reward_Cancels_Interstitials", "Yes"}, {"Interstitials_Frequency_levels", "1"}});
    // Stops the test if no video is ready, because ShowRewarded then drops the request without
    // calling back.
    ASSERT_TRUE(ads.IsRewardedReady());
    std::vector<bool> results;
    ads.ShowRewarded([&](bool rewarded) { results.push_back(rewarded); }, true);
    EXPECT_TRUE(game::LoaderHelper::get()->shown());
    env.Advance(SimulatedAdNetwork::openSeconds + SimulatedAdNetwork::rewardedSeconds + 0.1f);
    // Comparing the whole list checks both the value and that the callback ran exactly once.
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(game::LoaderHelper::get()->shown());
    EXPECT_EQ(engine::Log::Count("Rewarded Dismissed"), 1u);
    EXPECT_FALSE(Transition(ads, 10));
    EXPECT_FALSE(Transition(ads, 10));
    EXPECT_EQ(engine::Log::Count("Skipped Inter because of reward"), 2u);
    EXPECT_EQ(ads.interstitialCounter, 0);
    EXPECT_TRUE(Transition(ads, 10));  // frequency 1: the first counted opportunity shows one
}

// The skip is noted as soon as the video is requested, before its outcome is known, and has to be
// taken back when the callback reports false. If it stayed set, the player would lose an
// interstitial opportunity without having earned it, and the Transition below would return false.
TEST_F(AdPolicy, DeclinedVideoSkipsNothingAndWithdrawsTheRequestedSkip) {
    MaxAdsManager& ads =
        Start({{"Reward_Cancels_Interstitials", "Yes"}, {"Interstitials_Frequency_levels", "1"}});
    SimulatedAdNetwork::SetMode(SimulatedAdNetwork::Mode::Skip);
    std::vector<bool> results;
    ads.ShowRewarded([&](bool rewarded) { results.push_back(rewarded); }, true);
    EXPECT_TRUE(ads.skipNextInterstitialBecauseReward);
    env.Advance(SimulatedAdNetwork::openSeconds + SimulatedAdNetwork::skipSeconds + 0.1f);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(ads.skipNextInterstitialBecauseReward);
    EXPECT_EQ(ads.nInterstitialsToAvoid, 0);
    EXPECT_TRUE(Transition(ads, 10));
    EXPECT_EQ(engine::Log::Count("Skipped Inter because of reward"), 0u);
}

// Reward_Cancels_Interstitials is not set here, so the reward adds no skips of its own: the first
// transition uses up the requested one and the second shows an ad.
TEST_F(AdPolicy, WithoutRewardCancellingOnlyTheRequestedSkipApplies) {
    MaxAdsManager& ads = Start({{"Interstitials_Frequency_levels", "1"}});
    ads.ShowRewarded([](bool) {}, true);
    env.Advance(SimulatedAdNetwork::openSeconds + SimulatedAdNetwork::rewardedSeconds + 0.1f);
    EXPECT_FALSE(Transition(ads, 10));  // the one skip asked for
    EXPECT_TRUE(Transition(ads, 10));
}

// A blocked interstitial still runs its continuation at once, so the level change goes on. The
// rewarded video does not look at this setting and still pays out.
TEST_F(AdPolicy, AdsNotAllowedBlockBannersAndInterstitialsButNotRewards) {
    MaxAdsManager& ads = Start({{"Allow_Ads", "No"}, {"Interstitials_Frequency_levels", "1"}});
    ads.ShowBannerIfNeeded(9);
    env.Frame();
    EXPECT_FALSE(game::BrannockSDK::Advertisement::BannerDisplayed());
    EXPECT_FALSE(Transition(ads, 9));
    // The direct banner call, the transition's level-load banner call, and the interstitial.
    EXPECT_EQ(engine::Log::Count("[ADS] Not showing ads because AllowAds is set to No"), 3u);
    bool rewarded = false;
    ads.ShowRewarded([&](bool r) { rewarded = r; }, false);
    env.Advance(SimulatedAdNetwork::openSeconds + SimulatedAdNetwork::rewardedSeconds + 0.1f);
    EXPECT_TRUE(rewarded);
}

// The two kinds of ad fail differently. An interstitial that is unavailable still continues the
// transition, while a rewarded request gets no callback at all, not even false, so a caller must
// not wait on one without asking IsRewardedReady.
TEST_F(AdPolicy, NoAdsAvailableMeansNoCallbackForVideosAndImmediateTransitions) {
    MaxAdsManager& ads = Start({{"Interstitials_Frequency_levels", "1"}});
    SimulatedAdNetwork::SetMode(SimulatedAdNetwork::Mode::None);
    EXPECT_FALSE(ads.IsRewardedReady());
    int calls = 0;
    ads.ShowRewarded([&](bool) { ++calls; }, false);
    EXPECT_TRUE(engine::Log::Contains("Rewarded not ready yet"));
    EXPECT_FALSE(game::LoaderHelper::get()->shown());
    env.Advance(6);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(Transition(ads, 9));
    EXPECT_TRUE(engine::Log::Contains("Interstitial Not Avaliable"));
    ads.ShowBannerIfNeeded(9);
    env.Frame();
    EXPECT_FALSE(game::BrannockSDK::Advertisement::BannerDisplayed());
}

// In interactive mode an ad stays up until it is closed by hand, and the moment of closing decides
// the reward: after 10 seconds the countdown is over and the result is true, after 1 second it is
// false.
TEST_F(AdPolicy, InteractiveRewardedClosedEarlyForfeitsTheReward) {
    MaxAdsManager& ads = Start();
    SimulatedAdNetwork::SetInteractive(true);
    std::vector<bool> results;
    ads.ShowRewarded([&](bool r) { results.push_back(r); }, false);
    env.Advance(10);  // the player has not closed it: it stays up
    EXPECT_TRUE(SimulatedAdNetwork::showingFullscreen());
    SimulatedAdNetwork::PressClose();
    env.Frame();
    EXPECT_EQ(results, std::vector<bool>{true});
    ads.ShowRewarded([&](bool r) { results.push_back(r); }, false);
    env.Advance(1);
    SimulatedAdNetwork::PressClose();
    env.Frame();
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(results, (std::vector<bool>{true, false}));

    // An interstitial can only be closed once its countdown is over.
    int closed = 0;
    // Goes straight to the SDK, past the manager's levels and counts, because this part is about
    // the close control alone. The early press is ignored rather than remembered: the ad is still
    // up after its countdown and needs a second press.
    game::BrannockSDK::Advertisement::ShowInterstitial([&] { ++closed; });
    env.Advance(1);
    SimulatedAdNetwork::PressClose();
    env.Advance(0.5f);
    EXPECT_EQ(closed, 0);
    env.Advance(SimulatedAdNetwork::interstitialSeconds);
    EXPECT_TRUE(SimulatedAdNetwork::showingFullscreen());
    SimulatedAdNetwork::PressClose();
    env.Frame();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(SimulatedAdNetwork::showingFullscreen());
}

// Settings are judged one by one: the unreadable banner level keeps 5 while the valid interstitial
// level beside it is still applied as 4.
TEST_F(AdPolicy, NonIntegerSettingsKeepTheDefaults) {
    ServicesWorld& e = env;
    e.WriteRemoteConfig(R"({"inter_timer": "soon"})");
    MaxAdsManager& ads = Start({{"Banner_Min_Level", "abc"}, {"Interstitials_Min_Level", "4"}});
    EXPECT_EQ(ads.levelToStartShowingBanner, 5);
    EXPECT_EQ(ads.levelToStartShowingInterstitials, 4);
    EXPECT_TRUE(engine::Log::Contains("Remote setting Banner_Min_Level = \"abc\" is not an integer"));
}

// Numbers that parse but make no sense as a level, a count or seconds keep the values in force, each with
// a line.
struct NonsenseSettings {
    const char* name;
    const char* banner;
    const char* interstitials;
    const char* frequency;
    // Reaches the manager through the remote config defaults under inter_timer, unlike the other
    // three, which are database settings.
    const char* timer;
};

class AdPolicySettings : public AdPolicy, public testing::WithParamInterface<NonsenseSettings> {};

TEST_P(AdPolicySettings, ZeroNegativeOrOutOfRangeKeepTheDefaults) {
    const NonsenseSettings& c = GetParam();
    MaxAdsManager& ads = env.StartServices();
    game::RemoteConfigService::SetDefaults({{"inter_timer", c.timer}});
    game::DbManager& db = *game::DbManager::get();
    db.SetRemoteSetting("Banner_Min_Level", c.banner);
    db.SetRemoteSetting("Interstitials_Min_Level", c.interstitials);
    db.SetRemoteSetting("Interstitials_Frequency_levels", c.frequency);
    // Clears what starting up and writing the settings may have logged, so that the four warnings
    // counted below come from InitializeManager alone.
    engine::Log::Clear();
    ads.InitializeManager();
    EXPECT_EQ(ads.levelToStartShowingBanner, 5);
    EXPECT_EQ(ads.levelToStartShowingInterstitials, 5);
    EXPECT_EQ(ads.interstitialsFrequency, 4.0f);
    EXPECT_EQ(ads.timeBetweenInterstitials, 300.0f);
    size_t warnings = 0;
    for (const auto& line : engine::Log::Lines()) warnings += line.level == engine::LogLevel::Warning;
    EXPECT_EQ(warnings, 4u) << "one line per value kept";

    // Sound values still apply.
    db.SetRemoteSetting("Banner_Min_Level", "1");
    // Interstitials_Min_Level still holds its bad text in this second pass, so sound values are
    // shown to apply beside a rejected one.
    db.SetRemoteSetting("Interstitials_Frequency_levels", "2");
    game::RemoteConfigService::SetDefaults({{"inter_timer", "1"}});
    ads.InitializeManager();
    EXPECT_EQ(ads.levelToStartShowingBanner, 1);
    EXPECT_EQ(ads.interstitialsFrequency, 2.0f);
    EXPECT_EQ(ads.timeBetweenInterstitials, 1.0f);
}

// The last set guards against values that wrap when cut to 32 bits: -2147483649 would turn into
// 2147483647 and 99999999999 into 1215752191, both of which would pass a check for being positive.
INSTANTIATE_TEST_SUITE_P(Cases, AdPolicySettings,
                         testing::Values(NonsenseSettings{"Zero", "0", "0", "0", "0"},
                                         NonsenseSettings{"Negative", "-1", "-4", "-5", "-30"},
                                         NonsenseSettings{"BeyondAnyInteger", "18446744073709551615",
                                                          "-2147483649", "99999999999",
                                                          "18446744073709551615"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The overlay takes itself down if nobody hides it: still up at 3.9 seconds, gone at 4.1. For the
// timed one, the first guard would end at 1.0 and the second at 1.5, so at 1.2 the overlay must
// still be up.
TEST(LoaderHelper, GuardHidesTheOverlayAfterItsTime) {
    ServicesWorld env;
    env.StartServices();
    game::LoaderHelper& loader = *game::LoaderHelper::get();
    loader.ShowLoader();
    env.Advance(3.9f);
    EXPECT_TRUE(loader.shown());
    env.Advance(0.2f);
    EXPECT_FALSE(loader.shown());
    loader.ShowTimedLoader(1);
    env.Advance(0.5f);
    loader.ShowTimedLoader(1);  // a later overlay is not cut short by the earlier guard
    env.Advance(0.7f);
    EXPECT_TRUE(loader.shown());
    loader.HideLoader();
    EXPECT_FALSE(loader.shown());
}

// Goes through real input instead of PressClose, so it also covers the close control's place on
// screen and its tap handling.
TEST_F(AdPolicy, TappingTheCloseControlAfterTheCountdownEarnsTheReward) {
    MaxAdsManager& ads = Start();
    SimulatedAdNetwork::SetInteractive(true);
    std::vector<bool> results;
    ads.ShowRewarded([&](bool r) { results.push_back(r); }, false);
    env.Advance(SimulatedAdNetwork::openSeconds + SimulatedAdNetwork::rewardedSeconds + 0.5f);
    engine::GameObject* close = engine::GameObject::Find("Close");
    ASSERT_NE(close, nullptr);
    const engine::Vector2 spot = close->GetComponent<engine::RectTransform>()->screenRect().center();
    engine::Input::queue().Tap(spot);
    // The tap is queued and takes effect as frames process it, hence a few frames rather than one.
    for (int frame = 0; frame < 4; ++frame) env.Frame();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(SimulatedAdNetwork::showingFullscreen());
}

TEST_F(AdPolicy, TheLoaderCoversTheScreenWhileAVideoOpensThenTheCountdownSpeaksThePlayersLanguage) {
    MaxAdsManager& ads = Start();
    // The language is set before the video is requested, so both the loader's text and the ad's
    // own texts are built in Spanish.
    game::DbManager::get()->userSettings()->SetLanguage("es");
    ads.ShowRewarded([](bool) {}, false);
    env.Frame();
    EXPECT_TRUE(game::LoaderHelper::get()->shown());
    EXPECT_EQ(engine::GameObject::Find("LoaderText")->GetComponent<engine::Text>()->text,
              "Espera un momento...");
    EXPECT_EQ(engine::GameObject::Find("Countdown"), nullptr);
    env.Advance(SimulatedAdNetwork::openSeconds + 0.1f);
    engine::GameObject* countdown = engine::GameObject::Find("Countdown");
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->GetComponent<engine::Text>()->text, "Recompensa en 5");
    // The same object is read again after two seconds, so the countdown has to update its text in
    // place, from 5 to 3.
    env.Advance(2);
    EXPECT_EQ(countdown->GetComponent<engine::Text>()->text, "Recompensa en 3");
    EXPECT_EQ(engine::GameObject::Find("Title")->GetComponent<engine::Text>()->text, "VÍDEO CON PREMIO");
    env.Advance(SimulatedAdNetwork::rewardedSeconds);
    EXPECT_FALSE(game::LoaderHelper::get()->shown());
}
