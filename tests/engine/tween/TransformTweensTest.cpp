/*
 * Plays the move, jump, scale, rotate, punch and shake shortcuts on a real object and checks its
 * transform on the way and at the end. The fixture gives each test a new world with one object in
 * it; Run steps that world and calls a sampler after each frame, which is how the tests catch
 * peaks, dips and whole paths. A shortcut is created and configured first and then moves the
 * object as frames pass. The last test reaches the same tweens through a component on a template
 * and its copies.
 */
#include "engine/tween/TransformTweens.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenAnimation.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 100.0f;  // seconds; fine steps so sampled extremes are close to the true ones

class TransformTweensTest : public ::testing::Test {
protected:
    // The world is a member, so it already exists when SetUp creates the object.
    void SetUp() override { transform = &GameObject::Create("Moved")->transform(); }
    // Steps `seconds` of frames, calling `sample` after each.
    template <class Sample>
    void Run(float seconds, Sample sample) {
        // Adding 0.5 rounds to the nearest frame count. A quotient such as 0.6 / 0.01 may come out
        // just below 60, and plain truncation would then drop a frame.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) {
            world.Step(kFrame);
            sample();
        }
    }
    void Run(float seconds) {
        Run(seconds, [] {});
    }

    World world;
    Transform* transform = nullptr;
};

TEST_F(TransformTweensTest, MoveScaleAndSingleAxisShortcuts) {
    transform->SetPosition({1, 2, 3});
    transform->SetLocalScale({1, 1, 1});
    TweenMove(*transform, {5, 2, 3}, 0.5f);
    TweenScaleY(*transform, 0.1f, 0.3f).SetEase(Ease::InOutQuad);
    Run(0.6f);
    EXPECT_TRUE(Approximately(transform->position(), Vector3{5, 2, 3}));
    EXPECT_TRUE(Approximately(transform->localScale(), Vector3{1, 0.1f, 1}));
    // Moving y alone has to keep the x = 5 and z = 3 left by the first move.
    TweenMoveY(*transform, 0.0f, 0.3f);
    TweenScale(*transform, 2.0f, 0.3f);
    Run(0.3f);
    EXPECT_TRUE(Approximately(transform->position(), Vector3{5, 0, 3}));
    EXPECT_TRUE(Approximately(transform->localScale(), Vector3{2, 2, 2}));
}

TEST_F(TransformTweensTest, LocalMoveUnderAScaledParent) {
    Transform& parent = GameObject::Create("Parent")->transform();
    parent.SetLocalScale({2, 2, 2});
    transform->SetParent(&parent, false);
    // The target is in the parent's space, so local 1 under a scale of 2 lands at world x = 2. A
    // tween that wrote the world position would end at local 0.5 instead.
    TweenLocalMove(*transform, {1, 0, 0}, 0.2f);
    Run(0.3f);
    EXPECT_TRUE(Approximately(transform->localPosition(), Vector3{1, 0, 0}));
    EXPECT_TRUE(Approximately(transform->position(), Vector3{2, 0, 0}));
}

TEST_F(TransformTweensTest, JumpArcReachesTheJumpPower) {
    transform->SetPosition({0, 1, 0});
    float peak = -100;
    // Linear ease makes half the time half the path: x = 2, and the hop 4 · 3 · 0.5 · 0.5 = 3 is
    // at its top. Start and end heights are equal, so the drift adds nothing and the peak is 1 +
    // 3.
    TweenJump(*transform, {4, 1, 2}, 3.0f, 1, 1.0f).SetEase(Ease::Linear);
    Run(0.5f, [&] { peak = std::max(peak, transform->position().y); });
    EXPECT_NEAR(transform->position().x, 2.0f, 1e-3f) << "x follows the eased time";
    EXPECT_NEAR(peak, 1.0f + 3.0f, 1e-3f);
    // Keeps tracking the same peak on the way down, to show that the second half rises no higher.
    Run(0.6f, [&] { peak = std::max(peak, transform->position().y); });
    EXPECT_TRUE(Approximately(transform->position(), Vector3{4, 1, 2}));
    EXPECT_NEAR(peak, 4.0f, 1e-3f);
}

TEST_F(TransformTweensTest, JumpWithTwoHopsTouchesDownHalfway) {
    float lowestInMiddle = 100;
    TweenJump(*transform, {2, 0, 0}, 1.0f, 2, 1.0f).SetEase(Ease::Linear);
    Run(1.0f, [&] {
        float x = transform->position().x;
        // Here x = 2t, so this window is the time around 0.5 s, between the two hops. Sampling
        // outside it would also pick up the zero height at the take-off and the final landing.
        if (x > 0.9f && x < 1.1f) lowestInMiddle = std::min(lowestInMiddle, transform->position().y);
    });
    EXPECT_NEAR(lowestInMiddle, 0.0f, 0.05f);
    EXPECT_TRUE(Approximately(transform->position(), Vector3{2, 0, 0}));
}

TEST_F(TransformTweensTest, JumpDefaultsToOutQuadAndDriftsToTheEndHeight) {
    TweenJump(*transform, {0, 2, 0}, 1.0f, 1, 1.0f);
    Run(0.5f);
    // u = OutQuad(0.5) = 0.75: hop 4·1·0.75·0.25 = 0.75, drift 2·u(2−u) = 1.875.
    EXPECT_NEAR(transform->position().y, 0.75f + 1.875f, 1e-3f);
    // At the end u = 1, so the hop is 4 · 1 · 1 · 0 = 0 and the drift is 2 · 1 · (2 − 1) = 2.
    Run(0.6f);
    EXPECT_NEAR(transform->position().y, 2.0f, 1e-5f);
}

TEST_F(TransformTweensTest, PunchSwingsAndReturnsToTheStart) {
    transform->SetLocalScale({1, 1, 1});
    float largest = 0, smallest = 10;
    bool completed = false;
    TweenPunchScale(*transform, {0.5f, 0.5f, 0.5f}, 1.0f, 10, 1.0f).OnComplete([&] { completed = true; });
    // This single odd step of about 0.018 s lands right on the end of the segment; steps of kFrame
    // would stop at 0.01 and 0.02 and miss the full swing.
    world.Step(2.0f / 110.0f);  // the first of ten segments lasts 1 s · 2·1 / (10·11)
    EXPECT_TRUE(Approximately(transform->localScale(), Vector3{1.5f, 1.5f, 1.5f}))
        << "the first swing reaches the full punch";
    // Follows the later swings, which must not pass the first one. With the step above, 1.018 s
    // have gone by at the end, enough for the 1 s punch to complete.
    Run(1.0f, [&] {
        largest = std::max(largest, transform->localScale().x);
        smallest = std::min(smallest, transform->localScale().x);
    });
    EXPECT_TRUE(completed);
    EXPECT_TRUE(Approximately(transform->localScale(), Vector3{1, 1, 1}));
    EXPECT_LE(largest, 1.5f + 1e-5f);
    EXPECT_LT(smallest, 0.7f) << "the backswing goes the other way";
}

TEST_F(TransformTweensTest, PunchWithoutElasticityNeverSwingsBack) {
    transform->SetLocalPosition({0, 0, 0});
    // Starting from 0, the rest height, this records just the dips below it.
    float lowest = 0;
    TweenPunchPosition(*transform, {0, 1, 0}, 0.5f, 10, 0.0f);
    Run(0.5f, [&] { lowest = std::min(lowest, transform->localPosition().y); });
    EXPECT_GE(lowest, -1e-5f);
    EXPECT_TRUE(Approximately(transform->localPosition(), Vector3{0, 0, 0}));
}

TEST_F(TransformTweensTest, ShakeStaysWithinStrengthAndEndsAtTheStart) {
    // A fixed seed makes the random directions repeatable, so the lower bound on the distance
    // below can't fail by chance.
    Random::InitState(7);
    transform->SetLocalPosition({3, 3, 3});
    float farthest = 0;
    TweenShakePosition(*transform, 0.25f, 8.0f, 20, 90.0f);
    Run(0.25f, [&] {
        farthest = std::max(farthest, glm::length(transform->localPosition() - Vector3{3, 3, 3}));
    });
    EXPECT_GT(farthest, 2.0f);
    EXPECT_LE(farthest, 8.0f + 1e-3f);
    EXPECT_TRUE(Approximately(transform->localPosition(), Vector3{3, 3, 3}));
}

TEST_F(TransformTweensTest, ShakePerAxisStaysInTheXyPlaneWhileTheScalarFormYawsOutOfIt) {
    Random::InitState(3);
    // Resets the object, starts the given shake and follows it for its full 0.5 s, so the second
    // shake is not mixed with the first.
    auto farthestZ = [this](auto shake) {
        transform->SetLocalPosition({0, 0, 0});
        float z = 0;
        shake();
        Run(0.5f, [&] { z = std::max(z, std::abs(transform->localPosition().z)); });
        return z;
    };
    // The vector form is given a z strength of 2 and is still expected to leave z alone.
    EXPECT_LT(farthestZ([&] { TweenShakePosition(*transform, 0.5f, Vector3{2, 2, 2}); }), 1e-5f);
    EXPECT_GT(farthestZ([&] { TweenShakePosition(*transform, 0.5f, 2.0f); }), 0.1f);
}

TEST_F(TransformTweensTest, ShakeFollowsTheEngineSeed) {
    // Seeds before the shake is created and collects x after each of the 20 frames. Since a call
    // resets both seed and position, the order in which the compiler evaluates two calls in one
    // check does not matter.
    auto path = [this](uint64_t seed) {
        Random::InitState(seed);
        transform->SetLocalPosition({0, 0, 0});
        TweenShakePosition(*transform, 0.2f, 1.0f, 20);
        std::vector<float> xs;
        Run(0.2f, [&] { xs.push_back(transform->localPosition().x); });
        return xs;
    };
    EXPECT_EQ(path(11), path(11)) << "headless runs with one seed shake the same way";
    EXPECT_NE(path(11), path(12));
}

TEST_F(TransformTweensTest, ShakeRotationEndsOnTheStartRotation) {
    Quaternion start = Euler(10, 20, 30);
    transform->SetLocalRotation(start);
    bool moved = false;
    TweenShakeRotation(*transform, 0.3f, 30.0f);
    Run(0.3f, [&] { moved = moved || Angle(transform->localRotation(), start) > 5.0f; });
    EXPECT_TRUE(moved);
    EXPECT_TRUE(Approximately(transform->localRotation(), start));
}

TEST_F(TransformTweensTest, IncrementalWorldAxisSpinAddsUp) {
    // A half turn about the world up axis in a third of a second, three times over: 540° in all.
    transform->SetRotation(Euler(0, 180, 0));
    TweenRotate(*transform, {0, 180, 0}, 1.0f / 3.0f, RotateMode::WorldAxisAdd)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Incremental);
    // A leg lasts 33.3 frames, so its end falls inside a frame and the rest of that frame has to
    // count towards the next leg.
    Run(0.5f);  // 1.5 legs: 270° added
    // Compares facing directions rather than quaternions: 450° and 90° face the same way, but
    // their quaternions can differ in sign.
    EXPECT_LT(glm::length(transform->forward() - Euler(0, 90, 0) * vec3::forward), 1e-3f)
        << "180 + 270 = 450°";
    Run(0.6f);
    EXPECT_LT(glm::length(transform->forward() - Euler(0, 0, 0) * vec3::forward), 1e-4f)
        << "180 + 540 = 720: facing +z again";
}

TEST_F(TransformTweensTest, FastRotationTakesTheShortArcAndBeyond360Spins) {
    TweenRotate(*transform, {0, 270, 0}, 0.5f).SetEase(Ease::Linear);
    Run(0.25f);
    EXPECT_LT(Angle(transform->rotation(), Euler(0, -45, 0)), 0.1f)
        << "270° is reached the short way, via -90°";
    // Lets the first tween finish at 0.5 s, since it would otherwise overwrite the rotation set
    // next.
    Run(0.3f);
    transform->SetRotation(kIdentity);
    // Start and end are the same orientation, so the short arc would not move at all; the 180°
    // found halfway proves the full turn.
    TweenLocalRotate(*transform, {0, 360, 0}, 0.4f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Run(0.2f);
    EXPECT_LT(Angle(transform->localRotation(), Euler(0, 180, 0)), 0.1f);
    Run(0.3f);
    EXPECT_LT(Angle(transform->localRotation(), kIdentity), 0.1f);
}

TEST_F(TransformTweensTest, ShortcutsTargetTheTransform) {
    TweenMove(*transform, {1, 0, 0}, 1.0f);
    TweenScale(*transform, 3.0f, 1.0f);
    Run(0.1f);
    EXPECT_TRUE(Tween::IsTweening(*transform));
    // Both tweens are found though the test set no target on them. Passing true finishes them, so
    // the end values hold after 0.1 s of 1 s.
    EXPECT_EQ(Tween::KillTweensOf(*transform, true), 2);
    EXPECT_TRUE(Approximately(transform->position(), Vector3{1, 0, 0}));
    EXPECT_TRUE(Approximately(transform->localScale(), Vector3{3, 3, 3}));
}

TEST_F(TransformTweensTest, DestroyingTheObjectMidTweenIsSafe) {
    GameObject& owner = transform->gameObject();
    bool completed = false;
    TweenPunchScale(*transform, {1, 1, 1}, 1.0f).OnComplete([&] { completed = true; });
    Sequence s = Sequence::Create();
    s.Append(TweenMove(*transform, {0, 5, 0}, 0.5f)).Append(TweenScale(*transform, 0.0f, 0.5f));
    s.OnComplete([&] { completed = true; });
    Run(0.3f);
    // At 0.3 s both the punch and the first step of the sequence are under way, and neither may
    // report completion afterwards.
    Destroy(&owner);
    Run(1.0f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TransformTweensTest, BumpPlayedForthAndBack) {
    // Scale grows by 0.1 (relative) over 0.1 s and returns, once.
    transform->SetLocalScale({2, 2, 2});
    float largest = 0;
    TweenScale(*transform, Vector3{0.1f}, 0.1f)
        .SetRelative()
        .SetLoops(2, LoopType::Yoyo)
        .SetEase(Ease::InOutSine);
    // The top, 2 + 0.1, falls on the turn at 0.1 s, which is the end of a frame and so gets
    // sampled.
    Run(0.25f, [&] { largest = std::max(largest, transform->localScale().x); });
    EXPECT_NEAR(largest, 2.1f, 1e-3f);
    EXPECT_TRUE(Approximately(transform->localScale(), Vector3{2, 2, 2}));
}

TEST_F(TransformTweensTest, TemplateAnimationPlaysOnItsCopies) {
    GameObject* prefab = GameObject::Create("Enemy", world.templates());
    TweenAnimation* animation = prefab->AddComponent<TweenAnimation>();
    animation->kind = TweenAnimation::Kind::Scale;
    animation->endValue = {0, 0.5f, 0};
    animation->relative = true;
    animation->duration = 0.3f;
    animation->loops = 2;
    animation->loopType = LoopType::Yoyo;
    animation->playOnStart = true;
    // Gives the template time to start by mistake, as playOnStart is already set.
    Run(0.1f);
    EXPECT_TRUE(Approximately(prefab->transform().localScale(), Vector3{1, 1, 1})) << "templates never play";

    GameObject* copy = Instantiate(*prefab);
    float tallest = 0;
    // The two legs take 0.6 s: up to 1 + 0.5 = 1.5 in y, then back to 1.
    Run(0.7f, [&] { tallest = std::max(tallest, copy->transform().localScale().y); });
    EXPECT_NEAR(tallest, 1.5f, 1e-3f);
    EXPECT_TRUE(Approximately(copy->transform().localScale(), Vector3{1, 1, 1}));

    TweenAnimation* live = copy->GetComponent<TweenAnimation>();
    live->loops = -1;
    live->Play();
    Run(0.1f);
    // Copied while its source is playing: the settings come along, among them playOnStart and the
    // endless loop, but the handle does not.
    GameObject* second = Instantiate(*copy);
    EXPECT_FALSE(second->GetComponent<TweenAnimation>()->tween().valid()) << "a running tween is not copied";
    EXPECT_TRUE(live->IsPlaying());
    // The handle is taken out first because the component goes away with its object.
    Tween running = live->tween();
    Destroy(copy);
    Run(0.1f);
    EXPECT_FALSE(running.IsActive()) << "the endless tween died with its object";
    EXPECT_TRUE(second->GetComponent<TweenAnimation>()->IsPlaying()) << "the second copy started its own";
}

}  // namespace
}  // namespace engine
