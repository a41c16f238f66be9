/*
 * Runs a small figure through a World at 60 frames a second and checks what its animator does with
 * parameters, time, events and bones. The fixture builds the skeleton, adds a recorder beside the
 * animator and steps one frame, so its tests begin in Idle. A test then sets parameters, lets the
 * world run and reads back the state, the recorded throws or the rotation of a bone. The log and
 * the time scale are static and shared between tests, so they are cleared or put back where it
 * matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60;

// Sits on the animator's own object to receive its events, and stamps them with game time, so the
// gaps between them can be compared with the length of a clip.
struct EventRecorder : Behaviour, AnimationEventReceiver {
    ENGINE_COMPONENT(EventRecorder)
    std::vector<std::pair<std::string, double>> events;
    void OnAnimationEvent(std::string_view name) override {
        events.emplace_back(std::string(name), Time::time());
    }
};

// Sets a parameter in LateUpdate, the latest a script can: the animator must still see it that frame.
struct LateWalker : Behaviour {
    ENGINE_COMPONENT(LateWalker)
    bool walk = false;
    void LateUpdate() override { GetComponent<Animator>()->SetBool("IsWalking", walk); }
};

GameObject* Bone(const char* name, GameObject& parent, Vector3 at) {
    GameObject* bone = GameObject::Create(name);
    bone->transform().SetParent(&parent.transform(), false);
    bone->transform().SetLocalPosition(at);
    return bone;
}

// A bare skeleton: the bone names under an object with an animator.
GameObject* Figure() {
    GameObject* root = GameObject::Create("Figure");
    GameObject* hips = Bone("Hips", *root, {0, 1, 0});
    GameObject* spine = Bone("Spine", *hips, {0, 0.05f, 0});
    Bone("Head", *spine, {0, 0.65f, 0});
    // The inner call runs first and returns the upper arm, which becomes the parent of the lower
    // one.
    Bone("LowerArm.L", *Bone("UpperArm.L", *spine, {-0.18f, 0.55f, 0}), {0, -0.35f, 0});
    Bone("LowerArm.R", *Bone("UpperArm.R", *spine, {0.18f, 0.55f, 0}), {0, -0.35f, 0});
    Bone("LowerLeg.L", *Bone("UpperLeg.L", *hips, {-0.1f, 0, 0}), {0, -0.5f, 0});
    Bone("LowerLeg.R", *Bone("UpperLeg.R", *hips, {0.1f, 0, 0}), {0, -0.5f, 0});
    root->AddComponent<Animator>();
    return root;
}

// The path starts below the root, as in "Hips/UpperLeg.L", and must exist, since the result is
// dereferenced at once.
Transform& Find(GameObject& root, const char* path) { return *root.transform().Find(path); }

class AnimatorTest : public ::testing::Test {
protected:
    // The world is a member, so it is already built when the figure is created here, and
    // GoogleTest makes a new fixture for each test.
    void SetUp() override {
        Log::Clear();
        figure = Figure();
        animator = figure->GetComponent<Animator>();
        recorder = figure->AddComponent<EventRecorder>();
        world.Step(kFrame);
    }
    size_t Shots() const { return recorder->events.size(); }

    World world;
    GameObject* figure = nullptr;
    Animator* animator = nullptr;
    EventRecorder* recorder = nullptr;
};

TEST_F(AnimatorTest, StatesFollowTheParametersInTheFrameTheyAreSet) {
    struct Step {
        const char* parameter;
        bool value;
        const char* state;
    };
    // Rows build on one another, since a parameter keeps its value: in the sixth IsWalking turns
    // on while IsShooting is still set and the state stays Shoot; the seventh clears IsShooting
    // and uncovers Walk.
    const std::vector<Step> steps{
        {"IsWalking", true, "Walk"},   {"IsShooting", true, "Shoot"}, {"IsShooting", false, "Walk"},
        {"IsWalking", false, "Idle"},  {"IsShooting", true, "Shoot"}, {"IsWalking", true, "Shoot"},
        {"IsShooting", false, "Walk"}, {"IsWalking", false, "Idle"},
    };
    EXPECT_EQ(animator->currentStateName(), "Idle");
    for (const Step& s : steps) {
        animator->SetBool(s.parameter, s.value);
        world.Step(kFrame);
        EXPECT_EQ(animator->currentStateName(), s.state) << s.parameter << " = " << s.value;
    }
    EXPECT_EQ(Log::Count("parameter"), 0u);
}

TEST_F(AnimatorTest, ParametersSetInLateUpdateCountThatFrame) {
    auto* walker = figure->AddComponent<LateWalker>();
    // This frame runs with walk still false, so the change comes from LateUpdate in the next one.
    world.Step(kFrame);
    walker->walk = true;
    world.Step(kFrame);
    EXPECT_TRUE(animator->IsInState("Walk"));
}

TEST_F(AnimatorTest, RangedAttackOncePerThrowWhileShooting) {
    animator->SetBool("IsShooting", true);
    world.Advance(3.0f, kFrame);
    // Releases at 0.44 s into the 0.8 s cycle: 0.44, 1.24, 2.04, 2.84.
    ASSERT_EQ(Shots(), 4u);
    for (const auto& [name, at] : recorder->events) EXPECT_EQ(name, "DoRangedAttack");
    // An event is stamped with the time of the frame that passes the release, so a gap may be off
    // by up to one frame.
    for (size_t i = 1; i < Shots(); ++i)
        EXPECT_NEAR(recorder->events[i].second - recorder->events[i - 1].second, 0.8, kFrame + 1e-6);

    animator->SetBool("IsShooting", false);
    world.Advance(2.0f, kFrame);
    EXPECT_EQ(Shots(), 4u) << "no throw after shooting stops";
}

TEST_F(AnimatorTest, ThrowsFollowPlaybackSpeedAndGameTime) {
    animator->speed = 2;
    animator->SetBool("IsShooting", true);
    // At double speed the seventh release falls at 5.24 s of playback and the eighth would come at
    // 6.04, just past the six seconds.
    world.Advance(3.0f, kFrame);
    EXPECT_EQ(Shots(), 7u) << "six seconds of playback: releases at 0.44 + 0.8 k";

    Time::SetTimeScale(0);
    world.Advance(2.0f, kFrame);
    EXPECT_EQ(Shots(), 7u) << "paused game, paused animation";
    // The time scale outlives the test; as the checks above do not abort, this line is reached
    // even when one fails.
    Time::SetTimeScale(1);
}

TEST_F(AnimatorTest, StoppingBeforeTheReleaseThrowsNothing) {
    animator->SetBool("IsShooting", true);
    world.Advance(0.3f, kFrame);
    animator->SetBool("IsShooting", false);
    world.Advance(1.0f, kFrame);
    EXPECT_EQ(Shots(), 0u);

    animator->SetBool("IsShooting", true);
    world.Advance(0.5f, kFrame);
    animator->SetBool("IsShooting", false);
    animator->SetBool("IsWalking", true);
    world.Advance(1.0f, kFrame);
    EXPECT_EQ(Shots(), 1u) << "a new shooting run starts its cycle from the beginning";
}

TEST_F(AnimatorTest, TriggerIsConsumedByOneTransition) {
    animator->SetBool("IsWalking", true);
    world.Step(kFrame);
    animator->SetTrigger("Victory");
    // The trigger opens the way into Victory, and this bool keeps the state there once the trigger
    // is used up.
    animator->SetBool("IsVictory", true);
    EXPECT_TRUE(animator->GetBool("Victory"));
    world.Step(kFrame);
    EXPECT_TRUE(animator->IsInState("Victory"));
    EXPECT_FALSE(animator->GetBool("Victory")) << "consumed";
    world.Advance(1.0f, kFrame);
    EXPECT_TRUE(animator->IsInState("Victory")) << "held by IsVictory, though IsWalking is still set";

    // The way back takes two frames: Victory goes to Idle, and IsWalking moves it on to Walk a
    // frame later.
    animator->SetBool("IsVictory", false);
    world.Step(kFrame);
    EXPECT_TRUE(animator->IsInState("Idle"));
    world.Step(kFrame);
    EXPECT_TRUE(animator->IsInState("Walk"));
    world.Advance(1.0f, kFrame);
    EXPECT_TRUE(animator->IsInState("Walk")) << "the used trigger does not fire again";

    // A trigger that no transition can take stays set until reset.
    animator->SetBool("IsVictory", true);
    animator->SetTrigger("Victory");
    world.Step(kFrame);
    // The trigger before it was spent on entering Victory; this one is set when the figure is
    // already there.
    animator->SetTrigger("Victory");
    world.Advance(0.5f, kFrame);
    EXPECT_TRUE(animator->GetBool("Victory")) << "no transition from Victory into itself";
    animator->ResetTrigger("Victory");
    EXPECT_FALSE(animator->GetBool("Victory"));
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnAndChangeNothing) {
    // Names are case-sensitive. The two calls after it use real names with the setter of the other
    // type, and are refused too.
    animator->SetBool("iswalking", true);
    animator->SetTrigger("IsWalking");
    animator->SetBool("Victory", true);
    world.Step(kFrame);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FALSE(animator->GetBool("Victory"));
    EXPECT_TRUE(Log::Contains("'iswalking' does not exist"));
    EXPECT_TRUE(Log::Contains("'IsWalking' is not a trigger"));
    EXPECT_TRUE(Log::Contains("'Victory' is not a bool"));
}

TEST_F(AnimatorTest, DeactivationResetsButDisablingTheComponentPauses) {
    animator->SetBool("IsShooting", true);
    // 0.2 s before the pause and 0.3 s after it make 0.5, past the release at 0.44 s; a cycle
    // begun anew would reach just 0.3 and throw nothing.
    world.Advance(0.2f, kFrame);
    animator->SetEnabled(false);
    const float time = animator->stateTime();
    world.Advance(1.0f, kFrame);
    EXPECT_TRUE(animator->IsInState("Shoot"));
    EXPECT_FLOAT_EQ(animator->stateTime(), time) << "a disabled animator does not play";
    EXPECT_EQ(Shots(), 0u);
    animator->SetEnabled(true);
    world.Advance(0.3f, kFrame);
    EXPECT_EQ(Shots(), 1u) << "resumes where it paused";

    // No frame runs in between: the reset is complete as soon as the object is active again.
    figure->SetActive(false);
    figure->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FALSE(animator->GetBool("IsShooting"));

    animator->keepStateOnDisable = true;
    animator->SetBool("IsWalking", true);
    world.Step(kFrame);
    figure->SetActive(false);
    figure->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Walk"));
    EXPECT_TRUE(animator->GetBool("IsWalking"));
}

TEST_F(AnimatorTest, ClipsPoseTheBonesAndCrossFade) {
    Transform& leg = Find(*figure, "Hips/UpperLeg.L");
    const Quaternion rest = leg.localRotation();
    animator->SetBool("IsWalking", true);
    world.Advance(0.5f, kFrame);  // well into the stride
    const float stride = Angle(leg.localRotation(), rest);
    EXPECT_GT(stride, 10.0f);

    animator->SetBool("IsWalking", false);  // idle leaves the legs at rest
    // One frame into the fade the leg must lie between stride and rest; 0.3 s later the fade is
    // over.
    world.Step(kFrame);
    const float fading = Angle(leg.localRotation(), rest);
    EXPECT_GT(fading, 0.5f) << "not snapped to rest";
    EXPECT_LT(fading, stride);
    world.Advance(0.3f, kFrame);
    EXPECT_LT(Angle(leg.localRotation(), rest), 1e-3f);

    // The throwing arm swings far from rest by the release.
    Transform& arm = Find(*figure, "Hips/Spine/UpperArm.R");
    animator->SetBool("IsShooting", true);
    world.Advance(0.4f, kFrame);
    EXPECT_GT(Angle(arm.localRotation(), Quaternion(1, 0, 0, 0)), 120.0f);
}

// Far from the main camera the bones are set on fewer frames; the clock and the events keep their time.
TEST_F(AnimatorTest, FarFromTheCameraBonesMoveOnFewerFramesAndThrowsKeepTime) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
    Transform& leg = Find(*figure, "Hips/UpperLeg.L");
    struct Case {
        float metres;
        int framesMoved;  // of eight
    };
    // Bones are posed on every frame at 10 m, every second one at 30 and every fourth at 60, hence
    // 8, 4 and 2 moves in eight frames.
    for (const Case c : {Case{10, 8}, Case{30, 4}, Case{60, 2}}) {
        camera->transform().SetPosition({0, 1, -c.metres});
        animator->SetBool("IsWalking", true);
        world.Advance(0.3f, kFrame);
        int moved = 0;
        for (int frame = 0; frame < 8; ++frame) {
            const Quaternion before = leg.localRotation();
            world.Step(kFrame);
            // An untouched rotation equals the one before it and adds 0; a changed one adds 1.
            moved += leg.localRotation() != before;
        }
        EXPECT_EQ(moved, c.framesMoved) << c.metres << " m";

        animator->SetBool("IsWalking", false);
        animator->SetBool("IsShooting", true);
        // Drops the throws of the case before, so the count below covers this distance alone.
        recorder->events.clear();
        world.Advance(3.0f, kFrame);
        EXPECT_EQ(Shots(), 4u) << c.metres << " m";
        animator->SetBool("IsShooting", false);
        world.Advance(1.0f, kFrame);
    }
}

TEST_F(AnimatorTest, ACopyAnimatesItsOwnBones) {
    // The original has already run a frame, so a copy that shared its bone links would swing the
    // original's leg.
    GameObject* copy = Instantiate(*figure);
    auto* copyAnimator = copy->GetComponent<Animator>();
    copyAnimator->SetBool("IsWalking", true);
    world.Advance(0.5f, kFrame);
    EXPECT_GT(Angle(Find(*copy, "Hips/UpperLeg.L").localRotation(), kIdentity), 10.0f);
    EXPECT_LT(Angle(Find(*figure, "Hips/UpperLeg.L").localRotation(), kIdentity), 1e-3f);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST(Animator, AnEventWithoutReceiverIsLoggedAsAnError) {
    World world;
    Log::Clear();
    GameObject* figure = Figure();
    figure->GetComponent<Animator>()->SetBool("IsShooting", true);
    world.Advance(0.5f, kFrame);
    EXPECT_EQ(Log::Count("Animation event 'DoRangedAttack' on 'Figure' has no receiver"), 1u);
}

}  // namespace
}  // namespace engine
