/*
 * Steps a World by hand, one call per frame, and checks which lifecycle calls reach behaviours and
 * in what order. Recorder components append "label.Call" lines to one shared journal, and the
 * tests compare it, or one label's part of it taken with Only, with the expected list. A test that
 * is not interested in its set-up calls clears the journal first, so its list begins at the step
 * under test. Activity changes and Destroy are tried both between frames and from inside an
 * Update, because the timing of the call decides which passes the target still gets.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {
using recording::Journal;
using recording::Only;
using recording::Recorder;
using Lines = std::vector<std::string>;

constexpr float kFixedFrame = 0.02f;  // one frame = exactly one fixed step

class LifecycleTest : public ::testing::Test {
protected:
    // The parent is set before the recorder is added, so an inactive ancestor already holds back
    // Awake. With no inactive ancestor, Awake and OnEnable are in the journal before this returns.
    Recorder* Make(const std::string& label, Transform* parent = nullptr) {
        GameObject* object = GameObject::Create(label);
        if (parent) object->transform().SetParent(parent, false);
        return object->AddComponent<Recorder>(&journal, label);
    }

    // Keep this declared before the world: members are destroyed in reverse order, and each
    // recorder holds a plain pointer to the journal.
    Journal journal;  // outlives the world, which tells the recorders when it unloads
    World world;
};

TEST_F(LifecycleTest, FullOrderOfOneBehaviour) {
    Recorder* r = Make("A");
    EXPECT_EQ(journal, (Lines{"A.Awake", "A.OnEnable"})) << "adding to an active object wakes it at once";
    world.Step(kFixedFrame);
    world.Step(kFixedFrame);
    // Called between frames, so the third frame still runs all its passes for A, and OnDisable and
    // OnDestroy come after its LateUpdate.
    Destroy(&r->gameObject());
    EXPECT_EQ(journal.back(), "A.LateUpdate") << "Destroy is deferred";
    world.Step(kFixedFrame);
    EXPECT_EQ(journal, (Lines{"A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate",
                              "A.FixedUpdate", "A.Update", "A.LateUpdate", "A.FixedUpdate", "A.Update",
                              "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, ApplicationPauseReachesStartedActiveEnabledBehavioursOncePerChange) {
    Make("Running");
    Make("Disabled")->SetEnabled(false);
    Make("Inactive")->gameObject().SetActive(false);
    world.Step(kFixedFrame);
    // Created after the step, so it is awake and enabled but has not had Start. That alone must
    // keep the pause call from it.
    Make("Unstarted");
    journal.clear();

    world.SetApplicationPaused(true);
    world.SetApplicationPaused(true);  // no change, no call
    EXPECT_TRUE(world.applicationPaused());
    world.SetApplicationPaused(false);
    EXPECT_EQ(journal, (Lines{"Running.OnApplicationPause(true)", "Running.OnApplicationPause(false)"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    Recorder* spawner = Make("Spawner");
    bool spawned = false;
    // The flag limits this to one child; without it the second frame would spawn another and
    // change the expected list. "spawned" is written after Make returns, which proves that the
    // child woke inside the call and not later in the frame.
    spawner->onUpdate = [&](Recorder&) {
        if (spawned) return;
        spawned = true;
        Make("Child");
        journal.push_back("spawned");
    };
    world.Step(kFixedFrame);
    world.Step(kFixedFrame);
    Lines expected{"Spawner.Awake", "Spawner.OnEnable", "Spawner.Start", "Spawner.FixedUpdate",
                   "Spawner.Update", "Child.Awake", "Child.OnEnable", "spawned", "Spawner.LateUpdate",
                   // next frame: the child starts before any fixed step or Update
                   "Child.Start", "Spawner.FixedUpdate", "Child.FixedUpdate", "Spawner.Update",
                   "Child.Update", "Spawner.LateUpdate", "Child.LateUpdate"};
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, ActivationCascadesThroughTheHierarchy) {
    GameObject* root = GameObject::Create("Root");
    // Switched off before anything is added, since a recorder added to an active object would wake
    // at once.
    root->SetActive(false);
    Recorder* parent = root->AddComponent<Recorder>(&journal, "Parent");
    Recorder* child = Make("Child", &root->transform());
    EXPECT_TRUE(journal.empty()) << "nothing wakes under an inactive ancestor";
    EXPECT_TRUE(child->gameObject().activeSelf());
    EXPECT_FALSE(child->gameObject().activeInHierarchy());

    root->SetActive(true);
    EXPECT_EQ(journal, (Lines{"Parent.Awake", "Parent.OnEnable", "Child.Awake", "Child.OnEnable"}));
    world.Step(kFixedFrame);

    journal.clear();
    root->SetActive(false);
    EXPECT_EQ(journal, (Lines{"Parent.OnDisable", "Child.OnDisable"}));
    root->SetActive(false);
    EXPECT_EQ(journal.size(), 2u) << "setting the same value again does nothing";
    world.Step(kFixedFrame);
    EXPECT_EQ(journal.size(), 2u) << "inactive objects get no updates";

    journal.clear();
    // Made while the root is off, so it writes nothing to the journal; its effect shows when the
    // root comes back and the child does not.
    child->gameObject().SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(journal, (Lines{"Parent.OnEnable"})) << "no second Awake; the child stays off by its own flag";
    child->gameObject().SetActive(true);
    EXPECT_EQ(journal.back(), "Child.OnEnable");
    (void)parent;
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButDoesNotStart) {
    GameObject* object = GameObject::Create("Off");
    object->SetActive(false);
    Recorder* r = object->AddComponent<Recorder>(&journal, "R");
    // Disabled while the object is still inactive. Activation then gives Awake without OnEnable,
    // which shows that the two depend on different flags.
    r->SetEnabled(false);
    object->SetActive(true);
    world.Step(kFixedFrame);
    EXPECT_EQ(journal, (Lines{"R.Awake"}));
    r->SetEnabled(true);
    // Start was held back until the first frame in which the behaviour is enabled, and it still
    // comes before that frame's FixedUpdate.
    world.Step(kFixedFrame);
    EXPECT_EQ(journal,
              (Lines{"R.Awake", "R.OnEnable", "R.Start", "R.FixedUpdate", "R.Update", "R.LateUpdate"}));
    r->SetEnabled(false);
    world.Step(kFixedFrame);
    EXPECT_EQ(journal.back(), "R.OnDisable");
}

TEST_F(LifecycleTest, SetActiveDuringIterationTakesEffectAtOnce) {
    Recorder* first = Make("First");
    Recorder* second = Make("Second");
    world.Step(kFixedFrame);
    journal.clear();
    // First was created before Second and is updated before it. Second has had FixedUpdate by
    // then, gets OnDisable in the middle of the Update pass, and misses both Update and
    // LateUpdate.
    first->onUpdate = [&](Recorder&) { second->gameObject().SetActive(false); };
    world.Step(kFixedFrame);
    EXPECT_EQ(Only(journal, "Second"), (Lines{"FixedUpdate", "OnDisable"}))
        << "a behaviour switched off earlier in the pass is not updated later in it";
    // Second starts this frame inactive, so it misses FixedUpdate. Enabled during the Update pass,
    // it is left out of that pass and is first called in LateUpdate.
    first->onUpdate = [&](Recorder&) { second->gameObject().SetActive(true); };
    journal.clear();
    world.Step(kFixedFrame);
    EXPECT_EQ(Only(journal, "Second"), (Lines{"OnEnable", "LateUpdate"}))
        << "re-enabled mid-pass: no second Start; it joins from the next pass on";
}

TEST_F(LifecycleTest, DestroyingAnotherObjectDuringUpdate) {
    Recorder* first = Make("First");
    Recorder* second = Make("Second");
    world.Step(kFixedFrame);
    journal.clear();
    first->onUpdate = [&](Recorder& self) {
        // Second has not had its Update yet in this frame, so the expected list shows that a
        // pending Destroy does not take it out of the running pass.
        Destroy(&second->gameObject());
        self.onUpdate = nullptr;
    };
    world.Step(kFixedFrame);
    EXPECT_EQ(Only(journal, "Second"),
              (Lines{"FixedUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy"}))
        << "alive and updated until the end of the frame";
}

TEST_F(LifecycleTest, RefReadsNullOnlyAfterTheEndOfTheFrame) {
    Recorder* r = Make("Target");
    Ref<Recorder> component(r);
    Ref<GameObject> object(&r->gameObject());
    // Only the object is destroyed, yet references to its components, the transform included, must
    // go null with it.
    Ref<Transform> transform(&r->transform());
    Destroy(&r->gameObject());
    EXPECT_TRUE(component);
    EXPECT_TRUE(object);
    // Until the frame ends the reference still gives the same pointer, so code may go on using a
    // target that is already marked for destruction.
    EXPECT_EQ(component.get(), r);
    world.Step(kFixedFrame);
    EXPECT_FALSE(component);
    EXPECT_FALSE(object);
    EXPECT_FALSE(transform);
    EXPECT_TRUE(component == nullptr);
    // A new object may reuse the slot; the old reference must not see it.
    Recorder* next = Make("Next");
    EXPECT_FALSE(component);
    EXPECT_NE(component.get(), next);
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsGameTime) {
    Recorder* r = Make("Late");
    Ref<GameObject> object(&r->gameObject());
    Destroy(&r->gameObject(), 0.1f);
    // Four frames make 0.08 s of game time, short of the 0.1 s delay; the fifth reaches it, and
    // the object goes at the end of that same frame.
    for (int i = 0; i < 4; ++i) world.Step(kFixedFrame);
    EXPECT_TRUE(object);
    world.Step(kFixedFrame);
    EXPECT_FALSE(object);
}

TEST_F(LifecycleTest, DestroyTakesChildrenAndSkipsOnDestroyOfNeverActiveOnes) {
    Recorder* parent = Make("Parent");
    Recorder* child = Make("Child", &parent->transform());
    GameObject* sleeper = GameObject::Create("SleeperObject");
    // Inactive before its recorder is added, so Sleeper never gets Awake. It is destroyed along
    // with the parent but must leave no line at all.
    sleeper->SetActive(false);
    sleeper->AddComponent<Recorder>(&journal, "Sleeper");
    sleeper->transform().SetParent(&parent->transform(), false);
    Ref<Recorder> childRef(child);
    journal.clear();
    Destroy(&parent->gameObject());
    world.Step(kFixedFrame);
    EXPECT_FALSE(childRef);
    // The list begins with Start because the journal was cleared after Awake and OnEnable but
    // before the first frame.
    EXPECT_EQ(Only(journal, "Child"),
              (Lines{"Start", "FixedUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy"}));
    EXPECT_TRUE(Only(journal, "Sleeper").empty()) << "OnDestroy only for behaviours that were ever active";
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    Recorder* r = Make("Part");
    GameObject* object = &r->gameObject();
    // This overload is given the component, so the object lives on and the plain pointer to it
    // stays usable below.
    Destroy(r);
    world.Step(kFixedFrame);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(Only(journal, "Part").back(), "OnDestroy");
    // Cleared so that the message looked for can only come from the steps that follow.
    Log::Clear();
    Destroy(&object->transform());
    world.Step(kFixedFrame);
    EXPECT_TRUE(Log::Contains("Destroying the transform component is not permitted"));
}

}  // namespace
}  // namespace engine
