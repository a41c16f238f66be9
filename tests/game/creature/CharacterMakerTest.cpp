/*
 * These tests draw strokes through a fixture and check what the maker builds from them: coloured
 * tube parts, the box around the whole drawing, and the looks used while body parts are being
 * marked. Each test starts from its own CreatureFixture, so names, parts and box begin afresh.
 * Draw hands back a finished part at once, but its collider and its share of the box exist only
 * after the next Step, so tests that read them step first. The later tests follow the order of
 * use: see-through, tinted by a marker, then opaque again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../creature/CreatureFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TubeMesh.h"
#include "game/combat/StickmanDefender.h"
#include "game/creature/BodyMarker.h"
#include "game/creature/CharacterMaker.h"
#include "game/creature/CharacterManager.h"
#include "game/creature/DrawPoint.h"
#include "game/creature/MonsterBodyPart.h"

namespace game {
namespace {

using engine::Vector3;

// For a drawn stroke this gives three renderers, the tube's and those of its two caps, so a colour
// check through it covers the whole part.
std::vector<engine::MeshRenderer*> Renderers(MonsterBodyPart& part) {
    return part.gameObject().GetComponentsInChildren<engine::MeshRenderer>(true);
}

// The tolerance is an absolute distance in the units of the arguments, so the same number is
// stricter in world space than in a part's own space, which is eight times finer.
bool Near(Vector3 a, Vector3 b, float tolerance = 1e-4f) { return glm::length(a - b) <= tolerance; }

// The slack widens the outer box on every side, so two equal boxes pass and rounding in the last
// digits does not fail the test.
bool Covers(const engine::Bounds& outer, const engine::Bounds& inner) {
    const float e = 1e-4f;
    return glm::all(glm::lessThanEqual(outer.min() - e, inner.min())) &&
           glm::all(glm::greaterThanEqual(outer.max() + e, inner.max()));
}

TEST(CharacterMaker, AThreePointStrokeBecomesTheFirstPartWhereItWasDrawn) {
    CreatureFixture f;
    const engine::Color blue{0.2f, 0.5f, 0.9f, 1};
    MonsterBodyPart* part = f.Draw({{0, 0}, {0.1f, 0.05f}, {0.2f, -0.1f}}, blue);
    ASSERT_TRUE(part);
    engine::GameObject& object = part->gameObject();
    EXPECT_EQ(object.name, "Body Part 0");
    EXPECT_EQ(object.layer, engine::Layers::NameToLayer("MainCharacter"));
    EXPECT_EQ(object.transform().parent(), f.stage.bodyMakingContainer);
    EXPECT_TRUE(part->isFirstPart);
    EXPECT_EQ(f.maker().GetFirstPart(), part);
    ASSERT_TRUE(f.maker().GetMonsterParts());
    EXPECT_EQ(f.maker().GetMonsterParts()->size(), 1u);
    EXPECT_EQ(part->assignedColor, blue);
    EXPECT_TRUE(engine::Approximately(object.transform().localScale(), Vector3(0.125f)));

    auto* tube = object.GetComponent<engine::TubeMesh>();
    ASSERT_TRUE(tube);
    EXPECT_TRUE(tube->dynamic());
    // The radius is in the part's own units: at a scale of 0.125 the drawn line is 0.15 * 0.125 =
    // 0.01875 thick from its middle to its edge.
    EXPECT_FLOAT_EQ(tube->radius(), 0.15f);
    ASSERT_EQ(tube->points().size(), 3u);
    // Each tube point lies on the point of the line it came from.
    const engine::Transform& t = object.transform();
    EXPECT_TRUE(Near(t.TransformPoint(tube->points()[0]), f.OnDrawing({0, 0})));
    EXPECT_TRUE(Near(t.TransformPoint(tube->points()[1]), f.OnDrawing({0.1f, 0.05f})));
    EXPECT_TRUE(Near(t.TransformPoint(tube->points()[2]), f.OnDrawing({0.2f, -0.1f})));

    // Two caps, one at each end, as wide as the tube, with their own materials and no live colliders.
    ASSERT_EQ(t.childCount(), 2);
    // Child order matters here: child 0 sits at the part's origin, where the stroke starts, and
    // child 1 at the last tube point.
    EXPECT_TRUE(Near(t.GetChild(0)->localPosition(), engine::vec3::zero));
    EXPECT_TRUE(Near(t.GetChild(1)->localPosition(), tube->points()[2]));
    std::vector<engine::Material*> materials;
    for (engine::MeshRenderer* r : Renderers(*part)) {
        ASSERT_TRUE(r->sharedMaterial());
        EXPECT_EQ(r->sharedMaterial()->color(), blue);
        materials.push_back(r->sharedMaterial().get());
    }
    ASSERT_EQ(materials.size(), 3u);
    EXPECT_NE(materials[0], materials[1]);
    EXPECT_NE(materials[1], materials[2]);
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& cap = t.GetChild(i)->gameObject();
        // 0.3 is twice the tube's radius of 0.15, in the same local units.
        EXPECT_TRUE(engine::Approximately(cap.transform().localScale(), Vector3(0.3f)));
        ASSERT_TRUE(cap.GetComponent<engine::SphereCollider>());
        EXPECT_FALSE(cap.GetComponent<engine::SphereCollider>()->enabled());
    }

    // The collider and the box come one frame later.
    EXPECT_FALSE(object.GetComponent<engine::MeshCollider>());
    EXPECT_FALSE(f.maker().firstBoundsAssigned);
    f.test.Step();
    auto* collider = object.GetComponent<engine::MeshCollider>();
    ASSERT_TRUE(collider);
    ASSERT_TRUE(collider->sharedMesh());
    EXPECT_FALSE(collider->sharedMesh()->vertices().empty()) << "a tube along the same line";
    ASSERT_TRUE(f.maker().firstBoundsAssigned);
    const engine::Bounds local = tube->mesh()->bounds();
    const engine::Bounds& box = f.maker().GetMainBounds();
    EXPECT_TRUE(Near(box.center, t.TransformPoint(local.center)));
    // One factor for all three axes works because the scale is uniform and the part's axes line up
    // with the world's; a tilted part would have a world box of other proportions.
    EXPECT_TRUE(Near(box.size(), local.size() * 0.125f));
    EXPECT_TRUE(Near(collider->bounds().center, box.center, 1e-3f));
    // The skeleton has moved so that its middle is the drawing's.
    EXPECT_TRUE(Near(f.defender().SelfBounds().center, box.center, 1e-3f));
    // Moving the skeleton as a whole shifts its position and its box centre alike, so the offset
    // between them is the same before and after the move.
    EXPECT_TRUE(Near(f.maker().initialOffset,
                     f.defender().transform().position() - f.defender().SelfBounds().center, 1e-3f));
}

// A slow drag sampled every frame gives thousands of nearly collinear points: the tube keeps them all, the
// measuring collider a thinned line of the same shape, so that cooking it stays cheap.
TEST(CharacterMaker, AStrokeOfThousandsOfPointsIsMeasuredByALighterTubeOfTheSameShape) {
    CreatureFixture f;
    std::vector<engine::Vector2> points;
    for (int i = 0; i < 3000; ++i) {
        const float t = i / 2999.0f;
        // Dividing by 2999 makes t reach exactly 1 at the last point, so x runs from -0.3 to 0.3.
        // The sine rises to 0.1 near the middle and ends near 0.014, a hump that a line thinned to
        // its two ends would lose.
        points.push_back({-0.3f + 0.6f * t, 0.1f * std::sin(3 * t)});
    }
    MonsterBodyPart* part = f.Draw(points);
    f.test.Step();
    auto* tube = part->GetComponent<engine::TubeMesh>();
    auto* collider = part->GetComponent<engine::MeshCollider>();
    ASSERT_TRUE(collider && collider->sharedMesh());
    EXPECT_EQ(tube->points().size(), 3000u);
    // Both sides count the same thing, so this asks for less than a twentieth of the tube's
    // triangles; multiplying avoids the rounding of an integer division.
    EXPECT_LT(collider->sharedMesh()->triangles().size() * 20, tube->mesh()->triangles().size());
    // In the tube's own units, within a quarter of its radius (0.15) on every side.
    const engine::Bounds drawn = tube->mesh()->bounds();
    const engine::Bounds measured = collider->sharedMesh()->bounds();
    // The distance is between whole corners, so the errors on the three axes together must stay
    // within 0.0375.
    EXPECT_TRUE(Near(measured.min(), drawn.min(), 0.0375f));
    EXPECT_TRUE(Near(measured.max(), drawn.max(), 0.0375f));
}

TEST(CharacterMaker, ErasingKeepsTheBoxAndTheNamesCountingAndTheNextStrokeIsFirst) {
    CreatureFixture f;
    f.maker().EraseCharacter();  // nothing drawn yet: nothing to do
    // There is no list at all before the first stroke, whereas after an erase there is one that is
    // empty, so callers have to handle both.
    EXPECT_FALSE(f.maker().GetMonsterParts());

    std::vector<engine::GameObject*> erased;
    for (float x : {-0.4f, 0.0f, 0.4f})
        erased.push_back(&f.Draw({{x, 0.3f}, {x, 0.2f}, {x, 0.1f}})->gameObject());
    f.test.Step();
    // A copy, so that it still holds the old box when the maker's own grows.
    const engine::Bounds before = f.maker().GetMainBounds();
    f.maker().EraseCharacter();
    f.test.Step();
    ASSERT_TRUE(f.maker().GetMonsterParts());
    EXPECT_TRUE(f.maker().GetMonsterParts()->empty());
    EXPECT_FALSE(f.maker().GetFirstPart()) << "the first part went with the drawing";

    // This stroke lies wholly below the erased ones, whose lowest point is at 0.1, so the box can
    // only take it in by reaching further down.
    MonsterBodyPart* next = f.Draw({{0, -0.3f}, {0.05f, -0.35f}, {0.1f, -0.3f}});
    f.test.Step();
    // The three erased strokes used the numbers 0 to 2, and erasing does not give them back.
    EXPECT_EQ(next->gameObject().name, "Body Part 3");
    EXPECT_TRUE(next->isFirstPart);
    EXPECT_EQ(f.maker().GetFirstPart(), next);
    EXPECT_EQ(f.maker().GetMonsterParts()->size(), 1u);
    EXPECT_TRUE(Covers(f.maker().GetMainBounds(), before)) << "erased strokes still count";
    EXPECT_LT(f.maker().GetMainBounds().min().y, before.min().y) << "and the new one is added";
}

TEST(CharacterMaker, EachWeaponPhaseShiftMovesTheBoxCentreToTwiceItsXPlusFourTenths) {
    CreatureFixture f;
    CharacterMaker& m = f.maker();
    m.mainBounds = engine::Bounds({0, 1, 2}, {1, 1, 1});
    // The shift builds on the current centre, so repeated calls compound: 2 * 0 + 0.4 = 0.4, then
    // 2 * 0.4 + 0.4 = 1.2. Calling it once too often therefore misplaces the box.
    m.DisplaceCharacterBounds();
    EXPECT_FLOAT_EQ(m.mainBounds.center.x, 0.4f);
    m.DisplaceCharacterBounds();
    EXPECT_FLOAT_EQ(m.mainBounds.center.x, 1.2f);
    EXPECT_EQ(m.mainBounds.center.y, 1);
    EXPECT_EQ(m.mainBounds.center.z, 2);
    EXPECT_TRUE(engine::Approximately(m.mainBounds.extents, Vector3(0.5f)));
}

TEST(CharacterMaker, SeeThroughForMarkersThenEachPartGetsItsOwnColourBackAndItsPoint) {
    CreatureFixture f;
    const engine::Color red{0.9f, 0.2f, 0.2f, 1}, green{0.2f, 0.8f, 0.3f, 1};
    MonsterBodyPart* body = f.Draw({{0, 0.2f}, {0, 0}, {0, -0.2f}}, red);
    MonsterBodyPart* arm = f.Draw({{0.1f, 0.1f}, {0.2f, 0.05f}, {0.3f, 0}}, green);
    f.test.Step();

    f.maker().MakeCharacterTransparent();
    for (auto [part, colour] : {std::pair{body, red}, std::pair{arm, green}}) {
        for (engine::MeshRenderer* r : Renderers(*part)) {
            const engine::Color c = r->material()->color();
            // Alpha is set to 1 on the copy so that red, green and blue can be compared with the
            // drawn colour apart from the transparency.
            EXPECT_EQ(engine::Color(c.r, c.g, c.b, 1), colour);
            EXPECT_FLOAT_EQ(c.a, 0.35f);
        }
    }

    // A marker holds the arm (and has tinted it); the body has none.
    engine::GameObject& markerObject = *engine::GameObject::Create("Marker", *f.scene);
    auto& marker = *markerObject.AddComponent<BodyMarker>();
    marker.bodyPart = BodyPart::RIGHT_ARM;
    arm->asignedMarker = &marker;
    // Yellow holds no trace of the arm's green, so the colour can only come back from the one
    // stored with the part, not from the material.
    for (engine::MeshRenderer* r : Renderers(*arm)) r->material()->SetColor({1, 1, 0, 0.35f});
    // Noted before the call, to show that a part with a marker is not hung anew.
    engine::Transform* armParent = arm->transform().parent();

    f.maker().MakeCharacterOpaque(false);
    f.test.Step();
    // Index 1 is the torso's point, yet the label stays HEAD: hanging an unmarked part on a point
    // does not relabel it.
    EXPECT_EQ(body->transform().parent(), &f.defender().attachPoints[1]->transform());
    EXPECT_EQ(body->bodyPart, BodyPart::HEAD) << "an unmarked part keeps its label";
    EXPECT_EQ(arm->transform().parent(), armParent) << "marked parts were hung by the markers";
    EXPECT_EQ(arm->bodyPart, BodyPart::RIGHT_ARM);
    for (auto [part, colour] : {std::pair{body, red}, std::pair{arm, green}}) {
        for (engine::MeshRenderer* r : Renderers(*part)) EXPECT_EQ(r->material()->color(), colour);
        // The mesh collider that measured the stroke is gone once the part is opaque, for marked
        // and unmarked parts alike.
        EXPECT_FALSE(part->GetComponent<engine::MeshCollider>());
        EXPECT_EQ(part->gameObject().layer, engine::Layers::NameToLayer("MainCharacter"));
    }
}

TEST(CharacterMaker, TheRigColourLookKeepsTheMarkerTintOnTheTubeMadeOpaque) {
    CreatureFixture f;
    MonsterBodyPart* part = f.Draw({{0, 0.2f}, {0, 0}, {0, -0.2f}}, {0.9f, 0.2f, 0.2f, 1});
    f.test.Step();
    f.maker().MakeCharacterTransparent();
    auto* tube = part->GetComponent<engine::MeshRenderer>();
    tube->material()->SetColor({1, 1, 0, 0.35f});
    f.maker().MakeCharacterOpaque(true);
    // With true only the alpha changes, from 0.35 to 1; the marker's yellow stays, where false
    // would have brought back the drawn red.
    EXPECT_EQ(tube->material()->color(), engine::Color(1, 1, 0, 1));
}

}  // namespace
}  // namespace game
