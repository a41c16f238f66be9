/*
 * Runs the game's start-up from the loading scene to the game scene, with the fetch of remote
 * settings going on beside it. ServicesManager::Initialize starts both, so each test first
 * prepares the remote file, the database or the scene queue and makes a scene active, then
 * initializes and steps frames. Loading ends when scene 1 becomes active; the fetch ends when
 * remoteInfoRetrieved is set, by which time its values have passed through the database into the
 * ad policy. The two are independent: the game starts without a fetch, and a fetch can land after
 * the game has started.
 */
#include <gtest/gtest.h>

#include "content/scenes/LoadingScene.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "services/LoadingManager.h"
#include "support/DatabaseFixture.h"
#include "support/ServicesFixture.h"

using game::ServicesManager;
using testsupport::ServicesWorld;

namespace {

// Records the filling bar's width after the routines of each frame (the bar lives only until the end of
// the frame that activates the game scene).
class BarProbe : public engine::Behaviour {
public:
    ENGINE_COMPONENT(BarProbe)
    BarProbe() = default;
    BarProbe(const BarProbe&) = default;
    // Borrowed from RunUntilGameScene, which sets it right after adding the component and before
    // the next frame calls LateUpdate.
    std::vector<float>* widths = nullptr;
    // Looks the manager up anew each frame and skips frames without one, since the loading scene
    // can be replaced or reloaded under the probe.
    void LateUpdate() override {
        if (auto* loading = engine::FindObjectOfType<game::LoadingManager>())
            widths->push_back(loading->fillingBar->GetComponent<engine::RectTransform>()->size().x);
    }
};

// The loading scene from content and a small stand-in for the game scene (with its database manager).
class StartUp : public testing::Test {
protected:
    // Scene 1 counts its builds, which lets tests tell a single activation from a repeated load,
    // and makes a new database manager each time. Scene 2 is empty and serves to block the load
    // queue.
    StartUp() {
        engine::SceneManager& scenes = env.world().scenes();
        scenes.RegisterScene(game::LOADING_SCENE, "Loading", game::BuildLoadingScene);
        scenes.RegisterScene(1, "Game", [this](engine::Scene& scene) {
            ++gameSceneBuilds;
            engine::GameObject::Create("DbManager", scene)->AddComponent<game::DbManager>();
        });
        scenes.RegisterScene(2, "Slow", [](engine::Scene&) {});
    }

    int activeScene() { return env.world().scenes().GetActiveScene().buildIndex(); }

    // Frames until the game scene is active (at most `seconds`); the widths the bar showed on the way.
    std::vector<float> RunUntilGameScene(float seconds) {
        // The probe is added only when the loading scene is active, so a run that starts elsewhere
        // returns an empty list. The time limit is counted in frames at 60 a second: 5 seconds are
        // at most 300 frames.
        std::vector<float> widths;
        if (activeScene() == game::LOADING_SCENE)
            engine::GameObject::Create("BarProbe")->AddComponent<BarProbe>()->widths = &widths;
        for (int frame = 0; frame < seconds * 60 && activeScene() != 1; ++frame) env.Frame();
        return widths;
    }

    ServicesWorld env;
    int gameSceneBuilds = 0;
};

}  // namespace

// The loading scene has to be active before Initialize, since that is what makes the services load
// the game scene in the background. The bar may stand still between frames but must not shrink,
// and it must be full before the scene changes.
TEST_F(StartUp, FastLoadFillsTheBarAndActivatesTheGameSceneWithoutEmergency) {
    EXPECT_TRUE(env.world().scenes().LoadSceneNow(game::LOADING_SCENE));
    ServicesManager::Initialize();
    ServicesManager* services = ServicesManager::get();
    ASSERT_NE(services, nullptr);
    EXPECT_EQ(services->gameObject().name, "ServicesManager");
    EXPECT_NE(services->adsManager.get(), nullptr);

    const std::vector<float> widths = RunUntilGameScene(5);
    EXPECT_EQ(activeScene(), 1);
    EXPECT_EQ(gameSceneBuilds, 1);
    EXPECT_TRUE(engine::Log::Contains("Starting the Async Loading"));
    EXPECT_FALSE(engine::Log::Contains("Emergency Loading"));
    // Stops the test here if there are too few samples, because front() and back() below need a
    // list that is not empty.
    ASSERT_GE(widths.size(), 3u);
    EXPECT_TRUE(std::is_sorted(widths.begin(), widths.end()));
    EXPECT_LT(widths.front(), widths.back());
    EXPECT_FLOAT_EQ(widths.back(), 760.0f);  // full: the background bar's width
    // Compares the whole call list, so a second cross-promotion call or one of another kind would
    // fail too.
    EXPECT_EQ(game::BrannockSDK::CrossPromo::calls(), std::vector<std::string>{"ShowInterstitial"});
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);

    // The services object survives every later load.
    EXPECT_TRUE(env.world().scenes().LoadScene(1));
    env.Frame();
    EXPECT_EQ(ServicesManager::get(), services);
    EXPECT_EQ(gameSceneBuilds, 2);
}

TEST_F(StartUp, StalledLoadSwitchesToAnEmergencyLoadAfterThreeSeconds) {
    EXPECT_TRUE(env.world().scenes().LoadSceneNow(game::LOADING_SCENE));
    // An earlier background load that never activates holds the queue, so ours stays at 0.
    env.world().scenes().LoadSceneAsync(2)->allowSceneActivation = false;
    // Must come after the blocking load is queued; the other way round, the game scene would load
    // first and nothing would stall.
    ServicesManager::Initialize();
    env.Advance(2.9f);
    EXPECT_EQ(activeScene(), game::LOADING_SCENE);
    EXPECT_FALSE(engine::Log::Contains("Emergency Loading"));
    // Covers 2.9 to 3.9 seconds, which takes in the switch at three seconds. The emergency load
    // has to get through although the blocked one is still waiting.
    RunUntilGameScene(1);
    EXPECT_EQ(activeScene(), 1);
    EXPECT_EQ(engine::Log::Count("Emergency Loading"), 1u);
}

// The policy's built-in banner level is also 5, so the interstitial level of 6 and the timer of 12
// are what show that the fetched values really replaced the defaults.
TEST_F(StartUp, FetchedBannerLevelReachesTheDatabaseAndTheAdPolicy) {
    env.WriteRemoteConfig(
        R"({"Banner_Min_Level": "5", "Interstitials_Min_Level": "6", "inter_timer": "12"})");
    EXPECT_TRUE(env.world().scenes().LoadSceneNow(game::LOADING_SCENE));
    ServicesManager::Initialize();
    game::MaxAdsManager& ads = *ServicesManager::get()->adsManager;
    RunUntilGameScene(5);
    // Loading may finish before the fetch does, so this leaves time for the fetched values to be
    // applied.
    env.Advance(0.5f);
    ASSERT_TRUE(ServicesManager::remoteInfoRetrieved);
    EXPECT_EQ(game::DbManager::get()->GetRemoteSetting("Banner_Min_Level"), "5");
    EXPECT_EQ(ads.levelToStartShowingBanner, 5);
    EXPECT_EQ(ads.levelToStartShowingInterstitials, 6);
    EXPECT_EQ(ads.timeBetweenInterstitials, 12.0f);
    EXPECT_TRUE(game::SimulatedAdNetwork::isAgeRestrictedUser());
    ads.ShowBannerIfNeeded(4);
    env.Frame();
    EXPECT_FALSE(game::BrannockSDK::Advertisement::BannerDisplayed());
    ads.ShowBannerIfNeeded(5);
    env.Frame();
    EXPECT_TRUE(game::BrannockSDK::Advertisement::BannerDisplayed());

    // Persisted: the game scene's own manager reads the fetched value from the working copy.
    EXPECT_TRUE(env.world().scenes().LoadScene(1));
    env.Frame();
    EXPECT_EQ(game::DbManager::get()->GetIntRemoteSetting("Banner_Min_Level"), 5);
}

// Attempts fall at about 0, 5 and 10 seconds, which makes three failures by second 11. The file
// written then is picked up by the attempt at 15, inside the next 5 seconds, and the final 11
// seconds would hold two more attempts if retrying had not stopped.
TEST_F(StartUp, WithoutARemoteServiceItRetriesEveryFiveSecondsAndTheGamePlaysOn) {
    EXPECT_TRUE(env.world().scenes().LoadSceneNow(game::LOADING_SCENE));
    ServicesManager::Initialize();
    game::MaxAdsManager& ads = *ServicesManager::get()->adsManager;
    RunUntilGameScene(5);
    EXPECT_EQ(activeScene(), 1);
    // Advances to second 11 of the world's clock however long loading took, so the number of
    // attempts does not depend on it.
    env.Advance(11 - env.world().clock().realtime);
    EXPECT_EQ(engine::Log::Count("Could not resolve all Remote Config dependencies: UnavailableMissing"), 3u);
    EXPECT_FALSE(ServicesManager::remoteInfoRetrieved);
    EXPECT_EQ(ads.levelToStartShowingBanner, 5);  // built-in defaults

    env.WriteRemoteConfig(R"({"Banner_Min_Level": "7"})");
    env.Advance(5);
    EXPECT_TRUE(ServicesManager::remoteInfoRetrieved);
    EXPECT_EQ(ads.levelToStartShowingBanner, 7);
    EXPECT_EQ(engine::Log::Count("Remote settings retrieved"), 1u);
    env.Advance(11);
    EXPECT_EQ(engine::Log::Count("Could not resolve all"), 3u);  // no more attempts once applied
}

// A file that cannot be parsed still counts as a finished fetch, unlike a missing service, which
// is retried. The database level is set to 4 because the default of 5 could not show where the
// value came from.
TEST_F(StartUp, BadRemoteConfigFileKeepsTheDatabaseValues) {
    env.WriteRemoteConfig("{ this is not json");
    EXPECT_TRUE(env.world().scenes().LoadSceneNow(game::LOADING_SCENE));
    game::DbManager::get()->SetRemoteSetting("Banner_Min_Level", "4");
    ServicesManager::Initialize();
    game::MaxAdsManager& ads = *ServicesManager::get()->adsManager;
    RunUntilGameScene(5);
    env.Advance(0.5f);
    EXPECT_TRUE(engine::Log::Contains("remote-config.json is not a JSON object"));
    EXPECT_TRUE(ServicesManager::remoteInfoRetrieved);
    EXPECT_EQ(game::DbManager::get()->GetRemoteSetting("Banner_Min_Level"), "4");
    EXPECT_EQ(ads.levelToStartShowingBanner, 4);
    EXPECT_EQ(ads.timeBetweenInterstitials, 300.0f) << "the database's time between interstitials";
}

// Values are stored exactly as received and judged only when the ad policy reads them. The quote
// in the banner level ends no SQL statement: the table still has its ten rows and returns the text
// unchanged. The oversized number keeps all its digits in the database, while the policy stays at
// 5.
TEST_F(StartUp, HostileRemoteValuesAreStoredAsTextAndTheAdPolicyKeepsItsDefaults) {
    env.WriteRemoteConfig(R"({"Banner_Min_Level": "5'; DROP TABLE RSettings; --", "Allow_Ads": "yes",
                              "Interstitials_Min_Level": 18446744073709551615})");
    EXPECT_TRUE(env.world().scenes().LoadSceneNow(game::LOADING_SCENE));
    ServicesManager::Initialize();
    game::MaxAdsManager& ads = *ServicesManager::get()->adsManager;
    RunUntilGameScene(5);
    env.Advance(0.5f);
    game::DbManager& db = *game::DbManager::get();
    EXPECT_EQ(db.GetRemoteSetting("Banner_Min_Level"), "5'; DROP TABLE RSettings; --");
    EXPECT_EQ(db.GetTable<game::RSettings>().size(), 10u);
    EXPECT_EQ(db.GetRemoteSetting("Interstitials_Min_Level"), "18446744073709551615") << "as written";
    EXPECT_EQ(ads.levelToStartShowingBanner, 5);
    EXPECT_EQ(ads.levelToStartShowingInterstitials, 5);
    EXPECT_FALSE(ads.allowAds);  // "yes" is not "Yes"
}

// With the game scene already active there is nothing to load, so it is built just once, by
// LoadSceneNow. The fetch does not depend on the loading scene and still sets the level to 6.
TEST_F(StartUp, StartingInTheGameSceneLoadsNothingButStillFetches) {
    env.WriteRemoteConfig(R"({"Banner_Min_Level": "6"})");
    EXPECT_TRUE(env.world().scenes().LoadSceneNow(1));
    ServicesManager::Initialize();
    env.Advance(1);
    EXPECT_FALSE(engine::Log::Contains("Starting the Async Loading"));
    EXPECT_EQ(gameSceneBuilds, 1);
    EXPECT_TRUE(ServicesManager::remoteInfoRetrieved);
    EXPECT_EQ(ServicesManager::get()->adsManager->levelToStartShowingBanner, 6);
}

TEST(StartUpWithTheGameScene, TheGameManagersLevelLoadOffersTheBanner) {
    ServicesWorld env;
    game::RegisterScenes(env.world());
    env.world().scenes().RegisterScene(game::LOADING_SCENE, "Loading", game::BuildLoadingScene);
    // Stored before any scene is built, so the game scene starts at level 5, which just meets the
    // banner's minimum.
    engine::PlayerPrefs::SetInt("Current Fake Level", 5);
    EXPECT_TRUE(env.world().scenes().LoadSceneNow(game::LOADING_SCENE));
    ServicesManager::Initialize();
    for (int frame = 0; frame < 120 && env.world().scenes().GetActiveScene().buildIndex() != 1; ++frame)
        env.Frame();
    ASSERT_EQ(env.world().scenes().GetActiveScene().buildIndex(), 1);
    // Gives the newly active game scene a full frame of its own before the banner is checked.
    env.Frame();
    EXPECT_EQ(engine::Log::Count("Executing ShowBanner"), 1u);
    EXPECT_TRUE(game::BrannockSDK::Advertisement::BannerDisplayed());
}

// The first attempt finds no remote file, and the file appears only once the game scene is
// running. One retry interval plus half a second is enough for the next attempt, which has to
// write to the game scene's database manager, not to the loading scene's.
TEST(StartUpWithTheGameScene, ALateFetchInTheGameSceneStillReachesTheDatabaseAndTheAdPolicy) {
    ServicesWorld env;
    game::RegisterScenes(env.world());
    EXPECT_TRUE(env.world().scenes().LoadSceneNow(game::LOADING_SCENE));
    ServicesManager::Initialize();
    for (int frame = 0; frame < 120 && env.world().scenes().GetActiveScene().buildIndex() != 1; ++frame)
        env.Frame();
    ASSERT_EQ(env.world().scenes().GetActiveScene().buildIndex(), 1);
    env.WriteRemoteConfig(R"({"Banner_Min_Level": "5"})");
    env.Advance(game::ServicesManager::kRetrySeconds + 0.5f);
    ASSERT_TRUE(ServicesManager::remoteInfoRetrieved);
    ASSERT_NE(game::DbManager::get(), nullptr);
    EXPECT_EQ(game::DbManager::get()->GetRemoteSetting("Banner_Min_Level"), "5");
    EXPECT_EQ(ServicesManager::get()->adsManager->levelToStartShowingBanner, 5);
}

TEST_F(StartUp, AnUpdatedDatabaseReloadsTheLoadingSceneAndStillReachesTheGame) {
    {
        // A copy installed by an older version of the game.
        engine::World older;
        // The inner scope ends this world, and with it the open database, before the SQL below
        // changes the file directly.
        engine::GameObject::Create("DbManager")->AddComponent<game::DbManager>();
    }
    // The old version number triggers the update, and the amount of 55 marks the player's own data
    // so that its survival can be checked.
    testsupport::ExecOnFile(env.data().path() / "cache.tmp",
                            "UPDATE GameSettings SET value = 13.5 WHERE idName = 'DatabaseVersion'; "
                            "UPDATE Currency SET amount = 55");
    EXPECT_TRUE(env.world().scenes().LoadSceneNow(game::LOADING_SCENE));
    ServicesManager::Initialize();
    RunUntilGameScene(5);
    EXPECT_EQ(activeScene(), 1);
    // Exactly once: the loading scene is reloaded after the update, and an update that did not
    // store the new version would start again on each reload.
    EXPECT_EQ(engine::Log::Count("Updating DB because"), 1u);
    EXPECT_EQ(game::DbManager::get()->currencies().front().amount, 55);
    EXPECT_EQ(game::DbManager::get()->GetSetting("DatabaseVersion"),
              *game::DbManager::ParseVersion(game::DbManager::kAppVersion));
}
