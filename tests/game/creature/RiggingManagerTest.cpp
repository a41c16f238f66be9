#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "CreatureFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/combat/StickmanDefender.h"
#include "game/creature/CharacterMaker.h"
#include "game/creature/DrawPoint.h"
#include "game/creature/MonsterBodyPart.h"
#include "game/creature/RiggingManager.h"

namespace game {
namespace {

using engine::Vector3;

// Parts placed exactly where a case needs their measured centres: a small cube under the unscaled
// container, its collider's centre on the object's position. The key that sorting uses is the part's
// transform applied to that centre, so a part's scale moves its key (not its centre): (1 + scale) × centre.
class AutoRigging : public ::testing::Test {
protected:
    MonsterBodyPart* Part(Vector3 centre, float scale = 1) {
        engine::GameObject& object =
            *engine::GameObject::Create("Part " + std::to_string(parts.size()), *f.scene);
        object.transform().SetParent(f.stage.bodyMakingContainer, false);
        object.transform().SetLocalPosition(centre);
        object.transform().SetLocalScale(Vector3(scale));
        object.AddComponent<engine::MeshFilter>()->sharedMesh = Cube();
        object.AddComponent<engine::MeshRenderer>()->SetMaterial(
            engine::MakeMaterial("Stroke", {1, 0, 0, 0.35f}));
        object.AddComponent<engine::MeshCollider>();
        auto* part = object.AddComponent<MonsterBodyPart>();
        parts.emplace_back(part);
        return part;
    }
    // The first part placed is the first stroke; the drawing's box is centred at `centreX`.
    void Rig(float centreX = 0) {
        CharacterMaker& maker = f.maker();
        maker.SetMonsterParts(parts);
        maker.firstPart = parts.front();
        parts.front()->isFirstPart = true;
        maker.mainBounds = engine::Bounds({centreX, 0, 2}, {2, 2, 0.2f});
        maker.firstBoundsAssigned = true;
        rigging().DoAutoRigging(maker);
    }
    RiggingManager& rigging() { return *f.stage.riggingManager; }
    // Index of the attach point a part hangs on, or -1.
    int PointOf(MonsterBodyPart* part) {
        const auto& points = f.defender().attachPoints;
        for (size_t i = 0; i < points.size(); ++i)
            if (points[i] && part->transform().parent() == &points[i]->transform())
                return static_cast<int>(i);
        return -1;
    }
    static engine::MeshPtr Cube() {
        static auto mesh = [] {
            auto m =
                std::make_shared<engine::Mesh>(*engine::Primitives::GetMesh(engine::PrimitiveType::Cube));
            std::vector<Vector3> vertices = m->vertices();
            for (Vector3& v : vertices) v *= 0.04f;
            m->SetVertices(std::move(vertices));
            return m;
        }();
        return mesh;
    }

    CreatureFixture f;
    CharacterMaker::PartList parts;
};

TEST_F(AutoRigging, OneStrokeHasNoLegsLowersTheSkeletonAndGoesOnTheTorso) {
    MonsterBodyPart* only = Part({0, 0, 2});
    const Vector3 before = f.defender().transform().position();
    const Vector3 down = -f.defender().transform().up();
    engine::Log::Clear();
    Rig();
    EXPECT_TRUE(engine::Log::Contains("Autorigging"));
    EXPECT_TRUE(engine::Log::Contains("No Legs"));
    EXPECT_FALSE(engine::Log::Contains("No Right Arms")) << "no arm found is not a failure";
    EXPECT_TRUE(engine::Approximately(f.defender().transform().position(), before + down * 0.125f));
    EXPECT_EQ(PointOf(only), 1);
    EXPECT_EQ(only->bodyPart, BodyPart::HEAD) << "torso parts keep their label";
    const engine::Color c = only->GetComponent<engine::MeshRenderer>()->material()->color();
    EXPECT_EQ(c, engine::Color(1, 0, 0, 1)) << "made opaque";
    f.test.Step();
    EXPECT_FALSE(only->GetComponent<engine::MeshCollider>()) << "the measuring colliders go";
}

TEST_F(AutoRigging, ASecondCallChangesNothing) {
    Part({0, 0, 2});
    MonsterBodyPart* arm = Part({0.4f, 0, 2});
    Rig();
    ASSERT_EQ(PointOf(arm), 4);
    const Vector3 defenderAt = f.defender().transform().position();
    arm->transform().SetParent(f.stage.bodyMakingContainer, true);
    engine::Log::Clear();
    rigging().DoAutoRigging(f.maker());
    EXPECT_EQ(arm->transform().parent(), f.stage.bodyMakingContainer);
    EXPECT_FALSE(engine::Log::Contains("Autorigging"));
    EXPECT_TRUE(engine::Approximately(f.defender().transform().position(), defenderAt));
}

// Thresholds are strict: a centre exactly on an edge is not inside.
TEST_F(AutoRigging, CentresOnTheEdgesOfTheArmSidesGoToTheTorso) {
    MonsterBodyPart* first = Part({0, 0, 2});
    const float half = RiggingManager::kHeadBoxSize / 2;
    MonsterBodyPart* onRightEdge = Part({0 + half, 0, 2});
    MonsterBodyPart* onLeftEdge = Part({0 - half, 0, 2});
    MonsterBodyPart* right = Part({0.3f, 0.02f, 2});
    MonsterBodyPart* left = Part({-0.3f, 0.02f, 2});
    Rig();
    EXPECT_EQ(PointOf(first), 1);
    EXPECT_EQ(PointOf(onRightEdge), 1);
    EXPECT_EQ(PointOf(onLeftEdge), 1);
    EXPECT_EQ(PointOf(right), 4);
    EXPECT_EQ(right->bodyPart, BodyPart::RIGHT_ARM);
    EXPECT_EQ(PointOf(left), 2);
    EXPECT_EQ(left->bodyPart, BodyPart::LEFT_ARM);
}

struct BandCase {
    const char* name;
    float otherOffset;  // of the other part's centre from the lowest's, in y
    float otherScale;   // keeps the other part's key above the lowest's
    bool otherIsLeg;
};

class LegBand : public AutoRigging, public ::testing::WithParamInterface<BandCase> {};

TEST_P(LegBand, IsOpenAroundTheLowestStrokeFoundByKey) {
    const BandCase c = GetParam();
    Part({0, 0, 2});
    const float lowestY = -0.5f;
    MonsterBodyPart* lowest = Part({0.05f, lowestY, 2});
    MonsterBodyPart* other = Part({-0.05f, lowestY + c.otherOffset, 2}, c.otherScale);
    engine::Log::Clear();
    Rig();
    EXPECT_FALSE(engine::Log::Contains("No Legs"));
    EXPECT_EQ(lowest->bodyPart, BodyPart::LEFT_LEG) << "right of the drawing's centre";
    EXPECT_EQ(PointOf(lowest), 5);
    EXPECT_EQ(PointOf(other), c.otherIsLeg ? 3 : 1);
    EXPECT_EQ(other->bodyPart, c.otherIsLeg ? BodyPart::RIGHT_LEG : BodyPart::HEAD);
}

constexpr float kBandHalf = RiggingManager::kLegBandSize / 2;
INSTANTIATE_TEST_SUITE_P(
    Cases, LegBand,
    ::testing::Values(BandCase{"OnTheUpperEdge", kBandHalf, 1, false},
                      // Lower than the lowest by centre, but a small scale puts its key after the lowest's.
                      BandCase{"OnTheLowerEdge", -kBandHalf, 0.01f, false},
                      BandCase{"JustInside", kBandHalf * 0.9f, 1, true},
                      BandCase{"LowerByCentreButLaterByKey", -0.2f, 0.01f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutoRigging, LegsAreTakenFirstAndTheDrawingCentreDecidesTheirSide) {
    Part({0, 0, 2});
    MonsterBodyPart* onCentre = Part({0.25f, -0.5f, 2});  // also right of the head box: still a leg
    MonsterBodyPart* rightOfCentre = Part({0.4f, -0.5f, 2});
    Rig(0.25f);
    EXPECT_EQ(onCentre->bodyPart, BodyPart::RIGHT_LEG);
    EXPECT_EQ(PointOf(onCentre), 3);
    EXPECT_EQ(rightOfCentre->bodyPart, BodyPart::LEFT_LEG);
    EXPECT_EQ(PointOf(rightOfCentre), 5);
}

TEST_F(AutoRigging, PartsWithEqualKeysAreHungInDrawingOrder) {
    Part({0, 0, 2});
    std::vector<MonsterBodyPart*> legs, arms;
    for (int i = 0; i < 5; ++i) legs.push_back(Part({-0.05f - 0.01f * i, -0.5f, 2}));
    for (int i = 0; i < 5; ++i) arms.push_back(Part({0.4f, 0.05f - 0.01f * i, 2}));  // same x
    Part({0, -0.3f, 2});                                                             // the torso's own
    Rig();
    auto order = [&](int point, const std::vector<MonsterBodyPart*>& expected) {
        const auto& children = f.defender().attachPoints[point]->transform().children();
        std::vector<MonsterBodyPart*> hung;
        for (auto* child : children)
            if (auto* part = child->gameObject().GetComponent<MonsterBodyPart>()) hung.push_back(part);
        EXPECT_EQ(hung, expected) << "point " << point;
    };
    order(3, legs);
    order(4, arms);
}

TEST_F(AutoRigging, AStepWhoseAttachPointIsMissingFailsAloneAndTheRestStillRun) {
    MonsterBodyPart* first = Part({0, 0, 2});
    MonsterBodyPart* rightArm = Part({0.4f, 0, 2});
    MonsterBodyPart* leftArm = Part({-0.4f, 0, 2});
    MonsterBodyPart* leftLeg = Part({0.1f, -0.5f, 2});
    f.defender().attachPoints.resize(4);  // no right arm (4) nor left leg (5)
    const Vector3 before = f.defender().transform().position();
    engine::Log::Clear();
    Rig();
    EXPECT_TRUE(engine::Log::Contains("No Legs"));
    EXPECT_TRUE(engine::Log::Contains("No Right Arms"));
    EXPECT_FALSE(engine::Log::Contains("No Left Arms"));
    EXPECT_LT(f.defender().transform().position().y, before.y);
    EXPECT_EQ(PointOf(leftArm), 2);
    EXPECT_EQ(PointOf(first), 1);
    EXPECT_EQ(PointOf(rightArm), 1) << "left in R, so on the torso";
    EXPECT_EQ(PointOf(leftLeg), 1);
}

// A drawn stick creature, rigged for real: each stroke lands on its limb and then moves with the idle
// skeleton, keeping its place on its attach point.
TEST(AutoRiggingScenario, ADrawnCreatureHangsOnItsLimbsAndBreathesWithTheIdleFigure) {
    CreatureFixture f;
    std::vector<engine::Vector2> head;
    for (int i = 0; i <= 16; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * i / 16;
        head.push_back({0.09f * std::sin(a), 0.38f + 0.09f * std::cos(a)});
    }
    MonsterBodyPart* body = f.Draw({{0, 0.28f}, {0, 0.1f}, {0, -0.08f}});
    MonsterBodyPart* headPart = f.Draw(head);
    MonsterBodyPart* rightArm = f.Draw({{0.03f, 0.2f}, {0.15f, 0.12f}, {0.28f, 0.05f}});
    MonsterBodyPart* leftArm = f.Draw({{-0.03f, 0.2f}, {-0.15f, 0.12f}, {-0.28f, 0.05f}});
    MonsterBodyPart* rightLeg = f.Draw({{0.02f, -0.1f}, {0.08f, -0.25f}, {0.12f, -0.4f}});
    MonsterBodyPart* leftLeg = f.Draw({{-0.02f, -0.1f}, {-0.08f, -0.25f}, {-0.12f, -0.4f}});
    f.test.Step();
    engine::Log::Clear();
    f.stage.riggingManager->DoAutoRigging(f.maker());
    EXPECT_FALSE(engine::Log::Contains("No "));

    // The screen's right is the world's +x: legs right of the centre are LEFT_LEG, as the markers do.
    EXPECT_EQ(rightArm->bodyPart, BodyPart::RIGHT_ARM);
    EXPECT_EQ(leftArm->bodyPart, BodyPart::LEFT_ARM);
    EXPECT_EQ(rightLeg->bodyPart, BodyPart::LEFT_LEG);
    EXPECT_EQ(leftLeg->bodyPart, BodyPart::RIGHT_LEG);
    const auto& points = f.defender().attachPoints;
    EXPECT_EQ(body->transform().parent(), &points[1]->transform());
    EXPECT_EQ(headPart->transform().parent(), &points[1]->transform()) << "no head rule";
    EXPECT_EQ(rightArm->transform().parent(), &points[4]->transform());
    EXPECT_EQ(leftArm->transform().parent(), &points[2]->transform());
    EXPECT_EQ(rightLeg->transform().parent(), &points[5]->transform());
    EXPECT_EQ(leftLeg->transform().parent(), &points[3]->transform());

    // The idle clip moves the arms; the strokes go with them.
    const Vector3 armLocal = rightArm->transform().localPosition();
    const Vector3 armStart = rightArm->transform().position();
    float moved = 0;
    for (int frame = 0; frame < 60; ++frame) {
        f.test.Step();
        moved = std::max(moved, glm::length(rightArm->transform().position() - armStart));
    }
    EXPECT_GT(moved, 1e-3f) << "the stroke follows the animated arm";
    EXPECT_TRUE(engine::Approximately(rightArm->transform().localPosition(), armLocal));
}

// The rig pressed in the frame a stroke ends, before its measuring collider exists: the stroke is placed by
// its drawn mesh, and its late measuring step neither adds a collider to the rigged creature nor moves it.
TEST(AutoRiggingScenario, AStrokeRiggedBeforeItWasMeasuredStaysPutWithoutACollider) {
    CreatureFixture f;
    MonsterBodyPart* body = f.Draw({{0, 0.2f}, {0, 0}, {0, -0.2f}});
    f.test.Step();
    MonsterBodyPart* arm = f.Draw({{0.1f, 0.1f}, {0.25f, 0.08f}, {0.4f, 0.05f}});
    f.stage.riggingManager->DoAutoRigging(f.maker());
    EXPECT_EQ(arm->bodyPart, BodyPart::RIGHT_ARM);
    const Vector3 armAt = arm->transform().position();
    const Vector3 bodyAt = body->transform().position();
    f.test.Step();
    EXPECT_FALSE(arm->GetComponent<engine::MeshCollider>());
    EXPECT_FALSE(body->GetComponent<engine::MeshCollider>());
    EXPECT_LT(glm::length(arm->transform().position() - armAt), 0.02f) << "only the idle sway";
    EXPECT_LT(glm::length(body->transform().position() - bodyAt), 0.02f);
}

TEST(RiggingTutorial, ShowsOnceHidesOnASecondShowAndClosesItselfAfterFiveSeconds) {
    CreatureFixture f;
    RiggingManager& rigging = *f.stage.riggingManager;
    engine::GameObject& panel = *engine::GameObject::Create("Rigging Help", *f.scene);
    panel.SetActive(false);
    int shown = 0;
    engine::Connection counting = rigging.onRiggingTutorialShown.AddListener([&] { ++shown; });

    rigging.ShowRiggingTutorial(&panel);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(shown, 1);
    rigging.ShowRiggingTutorial(&panel);
    EXPECT_FALSE(panel.activeSelf()) << "a second press hides it";
    EXPECT_EQ(shown, 1);

    rigging.ShowRiggingTutorial(&panel);
    f.test.Advance(4.9f);
    EXPECT_TRUE(panel.activeSelf());
    f.test.Advance(0.2f);
    EXPECT_FALSE(panel.activeSelf()) << "closed after 5 s";

    // A hidden and reshown panel gets a fresh countdown: the old one does not cut it short.
    rigging.ShowRiggingTutorial(&panel);
    f.test.Advance(3);
    rigging.HideRiggingTutorial();
    rigging.ShowRiggingTutorial(&panel);
    f.test.Advance(3);
    EXPECT_TRUE(panel.activeSelf());
}

}  // namespace
}  // namespace game
