/*
 * Registers small scenes by build index, steps the world and checks when a load takes effect, what
 * it destroys and what survives it. LoadSceneNow acts at once, while LoadScene and LoadSceneAsync
 * only queue work that finishes at the end of a later Step. Each scene's builder creates one root
 * with a Recorder, so the journal shows the old scene's last calls and the new one's first. A Ref
 * tells whether an object is gone, even when a new one has taken its name. The last test uses its
 * own World to create objects in the middle of an unload.
 */
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {
using recording::Journal;
using recording::Only;
using recording::Recorder;
using Lines = std::vector<std::string>;

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int index : {0, 1}) {
            std::string name = index == 0 ? "Loading" : "Game";
            // The builder runs again on each load, long after this loop has ended, so it holds its
            // own copy of the name. It passes on the scene it is given, which puts the root in the
            // scene being built.
            scenes().RegisterScene(index, name, [this, name](Scene& scene) {
                ++builds[name];
                GameObject* root = GameObject::Create(name + "Root", scene);
                root->AddComponent<Recorder>(&journal, name);
            });
        }
        // Every test begins with scene 0 loaded, and this load is included in the builds and
        // loadCount totals checked below.
        EXPECT_TRUE(scenes().LoadSceneNow(0));
    }
    SceneManager& scenes() { return world.scenes(); }

    // Declared before the world and so destroyed after it, as the recorders still write here while
    // the world unloads.
    Journal journal;
    World world;
    std::map<std::string, int> builds;
};

TEST_F(SceneManagerTest, LoadSceneCompletesAtTheEndOfTheFrame) {
    // Gets Loading's Start out of the way before the journal is cleared.
    world.Step(0.02f);
    Ref<GameObject> oldRoot(GameObject::Find("LoadingRoot"));
    ASSERT_TRUE(oldRoot);
    journal.clear();
    Recorder* loading = oldRoot->GetComponent<Recorder>();
    loading->onUpdate = [&](Recorder& self) {
        EXPECT_TRUE(scenes().LoadScene(1));
        self.onUpdate = nullptr;
    };
    world.Step(0.02f);
    EXPECT_EQ(journal, (Lines{"Loading.FixedUpdate", "Loading.Update", "Loading.LateUpdate",
                              "Loading.OnDisable", "Loading.OnDestroy", "Game.Awake", "Game.OnEnable"}))
        << "the old scene finishes its frame; the new one is built and woken at its end";
    EXPECT_FALSE(oldRoot);
    EXPECT_EQ(scenes().GetActiveScene().buildIndex(), 1);
    EXPECT_EQ(scenes().GetActiveScene().name(), "Game");
    world.Step(0.02f);
    // Awake and OnEnable were written at the end of the previous frame; the rest belong to the new
    // scene's first full frame.
    EXPECT_EQ(Only(journal, "Game"),
              (Lines{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(SceneManagerTest, ReloadingTheSameSceneBuildsAFreshOne) {
    Ref<GameObject> first(GameObject::Find("LoadingRoot"));
    EXPECT_TRUE(scenes().LoadScene(0));
    world.Step(0.02f);
    // The old and the new root have the same name, so only the reference can show that the first
    // one was replaced.
    EXPECT_FALSE(first);
    EXPECT_NE(GameObject::Find("LoadingRoot"), nullptr);
    EXPECT_EQ(builds["Loading"], 2);
    EXPECT_EQ(scenes().loadCount(), 2);
}

TEST_F(SceneManagerTest, UnknownBuildIndexIsLoggedAndIgnored) {
    Log::Clear();
    EXPECT_FALSE(scenes().LoadScene(7));
    // Runs a frame end, where a wrongly queued load would take effect.
    world.Step(0.02f);
    EXPECT_TRUE(Log::Contains("Scene with build index 7 couldn't be loaded"));
    EXPECT_EQ(scenes().GetActiveScene().buildIndex(), 0);
    EXPECT_EQ(scenes().LoadSceneAsync(9), nullptr);
    EXPECT_FALSE(scenes().LoadSceneNow(8));
    EXPECT_EQ(scenes().GetActiveScene().buildIndex(), 0);
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    std::shared_ptr<AsyncOperation> load = scenes().LoadSceneAsync(1);
    ASSERT_TRUE(load);
    // Set before the first Step, so the load has no chance to activate.
    load->allowSceneActivation = false;
    EXPECT_EQ(load->progress(), 0.0f);
    float last = 0;
    for (int i = 0; i < 10; ++i) {
        world.Step(0.02f);
        EXPECT_GE(load->progress(), last);
        last = load->progress();
    }
    // Ten frames are more than the load needs, so it has stopped at 0.9, waiting for permission,
    // with the old scene still active.
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(scenes().GetActiveScene().buildIndex(), 0);

    std::shared_ptr<AsyncOperation> later = scenes().LoadSceneAsync(0);
    world.Step(0.02f);
    EXPECT_EQ(later->progress(), 0.0f) << "a held load blocks the ones queued after it";

    load->allowSceneActivation = true;
    world.Step(0.02f);
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(scenes().GetActiveScene().buildIndex(), 1);
    EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
    // The second load was left free to activate. These frames let it run from 0 to the end, which
    // brings scene 0 back.
    for (int i = 0; i < 5; ++i) world.Step(0.02f);
    EXPECT_TRUE(later->isDone());
    EXPECT_EQ(scenes().GetActiveScene().buildIndex(), 0);
}

TEST_F(SceneManagerTest, KeptObjectsSurviveLoadsWithTheirChildren) {
    GameObject* services = GameObject::Create("Services");
    services->AddComponent<Recorder>(&journal, "Services");
    GameObject* child = GameObject::Create("Ads");
    child->transform().SetParent(&services->transform());
    // Only the root is marked; its child is kept because it hangs below it.
    scenes().DontDestroyOnLoad(*services);
    Ref<GameObject> keptRoot(services), keptChild(child);

    GameObject* loose = GameObject::Create("Loose");
    GameObject* nested = GameObject::Create("Nested");
    nested->transform().SetParent(&loose->transform());
    Log::Clear();
    // Refused because Nested has a parent. It stays in the scene and is lost with the first load.
    scenes().DontDestroyOnLoad(*nested);
    EXPECT_TRUE(Log::Contains("only works for root GameObjects"));
    Ref<GameObject> lost(nested);

    journal.clear();
    // Loads scenes 0, 1 and 0 in turn, so the first pass reloads the scene that is already active.
    for (int load = 0; load < 3; ++load) {
        EXPECT_TRUE(scenes().LoadScene(load % 2));
        world.Step(0.02f);
    }
    EXPECT_TRUE(keptRoot);
    EXPECT_TRUE(keptChild);
    EXPECT_EQ(keptChild->transform().parent(), &keptRoot->transform());
    EXPECT_FALSE(lost);
    // One Start followed by three plain frames: the loads neither restart the kept behaviour nor
    // disable it in between.
    EXPECT_EQ(Only(journal, "Services"),
              (Lines{"Start", "FixedUpdate", "Update", "LateUpdate", "FixedUpdate", "Update", "LateUpdate",
                     "FixedUpdate", "Update", "LateUpdate"}))
        << "kept objects are not told anything by the loads";
    EXPECT_EQ(GameObject::Find("Services"), services);
}

TEST_F(SceneManagerTest, ManyReloadsLeaveNoObjectsBehind) {
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(scenes().LoadScene(i % 2));
        world.Step(0.02f);
    }
    // One object is the current scene's own root; a higher count would mean that roots of earlier
    // loads had piled up.
    EXPECT_EQ(scenes().GetActiveScene().objectCount(), 1u);
    EXPECT_EQ(scenes().dontDestroyOnLoadScene().objectCount(), 0u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Leaves something behind when it goes, as death effects do.
class Dropper : public Behaviour {
public:
    ENGINE_COMPONENT(Dropper)
    int* drops = nullptr;
    // Adds twenty objects while the unload is still going through the scene's objects, so that
    // walk must cope with a growing list. The recorders have no journal and write nothing. The
    // count goes up after the loop, once all twenty have been created.
    void OnDestroy() override {
        for (int i = 0; i < 20; ++i) GameObject::Create("Debris")->AddComponent<recording::Recorder>();
        if (drops) ++*drops;
    }
};

TEST(SceneUnload, ObjectsCreatedByOnDestroyDuringAnUnloadAreSafe) {
    // Outside the world's scope, because the enemies still add to it while the world is being
    // destroyed.
    int drops = 0;
    {
        World world;
        world.scenes().RegisterScene(0, "Level", [&drops](Scene& scene) {
            for (int i = 0; i < 10; ++i)
                GameObject::Create("Enemy", scene)->AddComponent<Dropper>()->drops = &drops;
        });
        EXPECT_TRUE(world.scenes().LoadSceneNow(0));
        world.Step(0.02f);
        EXPECT_TRUE(world.scenes().LoadScene(0));
        world.Step(0.02f);
        EXPECT_EQ(drops, 10);
        // Ten enemies left 200 pieces of debris. None may reach the new scene, which holds just
        // its own ten enemies.
        EXPECT_EQ(world.scenes().GetActiveScene().objectCount(), 10u) << "the debris went with the old scene";
    }
    // Ten from the reload and ten more from the end of the world's scope.
    EXPECT_EQ(drops, 20) << "the world's own unload tells every enemy too";
}

}  // namespace
}  // namespace engine
