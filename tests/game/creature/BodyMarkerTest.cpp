/*
 * Drags body markers over three drawn strokes with simulated pointer input and checks which stroke
 * a marker holds, how it colours it and which label it ends with. Grab presses and creates the
 * marker, MoveTo and Release queue input and step a frame, and the tests read the link that marker
 * and stroke keep to one another. The last test carries on to the rigging, where marked strokes
 * are hung on the defender's attach points and the character becomes opaque.
 */
#include <gtest/gtest.h>

#include "CreatureFixture.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TubeMesh.h"
#include "engine/ui/Image.h"
#include "game/combat/StickmanDefender.h"
#include "game/creature/BodyMarker.h"
#include "game/creature/CharacterMaker.h"
#include "game/creature/DrawPoint.h"
#include "game/creature/MonsterBodyPart.h"
#include "game/creature/RiggingManager.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;

const engine::Color kRed{0.9f, 0.2f, 0.2f, 1}, kGreen{0.2f, 0.8f, 0.3f, 1}, kBlue{0.2f, 0.4f, 0.9f, 1};

// The marker phase as the draw screen runs it: three strokes drawn and measured, made see-through, and
// markers dragged from a markers canvas with the pointer.
class Markers : public ::testing::Test {
protected:
    // Three upright strokes at x -0.25, 0 and 0.25, from y 0.1 down to -0.1. Their differing
    // colours tell which one was restored. A frame runs before they are made see-through.
    Markers() {
        left = f.Draw({{-0.25f, 0.1f}, {-0.25f, 0}, {-0.25f, -0.1f}}, kRed);
        middle = f.Draw({{0, 0.1f}, {0, 0}, {0, -0.1f}}, kGreen);
        right = f.Draw({{0.25f, 0.1f}, {0.25f, 0}, {0.25f, -0.1f}}, kBlue);
        f.test.Step();
        f.maker().MakeCharacterTransparent();
        canvas = &widgets::Canvas(*f.scene, "Markers Canvas", 5);
    }
    // The pixel over a drawing-plane offset.
    Vector2 Screen(Vector2 onDrawing) const {
        const Vector3 p = f.camera->WorldToScreenPoint(f.OnDrawing(onDrawing));
        return {p.x, p.y};
    }
    void MoveTo(Vector2 onDrawing) {
        engine::Input::queue().MovePointer(Screen(onDrawing));
        f.test.Step();
    }
    // Presses over `onDrawing` and makes the marker, as the marker button does on its press.
    BodyMarker& Grab(BodyPart label, Vector2 onDrawing) {
        // Queued input takes effect on a step. The first step makes the press known before the
        // marker is created, the second lets the marker find the stroke under the pointer, so
        // `relatedPart` can be read on return.
        engine::Input::queue().PressButton(Screen(onDrawing));
        f.test.Step();
        BodyMarker* marker = rigging().CreateDragMarker(label, &canvas->transform());
        EXPECT_TRUE(marker);
        f.test.Step();
        return *marker;
    }
    void Release(Vector2 onDrawing) {
        engine::Input::queue().ReleaseButton(Screen(onDrawing));
        f.test.Step();
    }
    RiggingManager& rigging() { return *f.stage.riggingManager; }
    static engine::Color ColourOf(MonsterBodyPart* part) {
        return part->GetComponent<engine::MeshRenderer>()->material()->color();
    }
    // Looks at inactive children too, so a cap left in the old colour fails the check.
    static bool AllTinted(MonsterBodyPart* part, engine::Color colour) {
        for (auto* r : part->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
            if (r->material()->color() != colour) return false;
        return true;
    }
    // What a stroke looks like in this phase with no marker on it: its drawn colour at alpha 0.35.
    static engine::Color SeeThrough(engine::Color c) { return {c.r, c.g, c.b, 0.35f}; }

    // Owns the scene; the raw pointers below refer to objects in it.
    CreatureFixture f;
    MonsterBodyPart *left, *middle, *right;
    engine::GameObject* canvas;
};

TEST_F(Markers, AMarkerTintsTheStrokeUnderItAndGivesItBackWhenItMovesOn) {
    BodyMarker& marker = Grab(BodyPart::HEAD, {-0.25f, 0});
    EXPECT_TRUE(marker.isDragging);
    EXPECT_EQ(marker.markerColor, rigging().headColor);
    EXPECT_EQ(marker.GetComponent<engine::Image>()->color, rigging().headColor);
    ASSERT_EQ(marker.relatedPart.get(), left);
    EXPECT_EQ(left->asignedMarker.get(), &marker);
    EXPECT_TRUE(AllTinted(left, rigging().headColor)) << "tube and caps";

    MoveTo({0, 0.05f});
    EXPECT_EQ(marker.relatedPart.get(), middle);
    EXPECT_TRUE(AllTinted(left, SeeThrough(kRed))) << "the first stroke has its colour back";
    EXPECT_FALSE(left->asignedMarker);
    EXPECT_TRUE(AllTinted(middle, rigging().headColor));

    MoveTo({0.12f, 0.3f});  // over nothing
    EXPECT_FALSE(marker.relatedPart);
    EXPECT_TRUE(AllTinted(middle, SeeThrough(kGreen)));
    EXPECT_FALSE(middle->asignedMarker);
}

TEST_F(Markers, AMarkerDroppedOnNothingGoesAway) {
    // x 0.12 lies between two strokes, and y 0.3 lies above their tops at 0.1.
    BodyMarker& marker = Grab(BodyPart::TORSO, {0.12f, 0.3f});
    const engine::Ref<engine::GameObject> object(&marker.gameObject());
    ASSERT_EQ(rigging().GetBodyMarkers().size(), 1u);
    Release({0.12f, 0.3f});
    // The marker leaves the list in the frame of the release, and its object is gone a frame
    // later.
    EXPECT_TRUE(rigging().GetBodyMarkers().empty());
    f.test.Step();
    EXPECT_FALSE(object) << "destroyed";
    for (MonsterBodyPart* part : {left, middle, right}) EXPECT_FALSE(part->asignedMarker);
}

TEST_F(Markers, AStrokeHeldByAnotherMarkerIsNotTaken) {
    BodyMarker& first = Grab(BodyPart::TORSO, {0, 0});
    Release({0, 0});
    ASSERT_EQ(first.relatedPart.get(), middle);
    EXPECT_FALSE(first.isDragging);

    BodyMarker& second = Grab(BodyPart::HEAD, {0.25f, 0});
    ASSERT_EQ(second.relatedPart.get(), right);
    // Leaves its own stroke for one that `first` holds: the second marker ends up with none rather
    // than sharing or swapping.
    MoveTo({0, 0});
    EXPECT_FALSE(second.relatedPart);
    EXPECT_TRUE(AllTinted(right, SeeThrough(kBlue))) << "its own stroke gets its colour back";
    EXPECT_EQ(middle->asignedMarker.get(), &first);
    EXPECT_TRUE(AllTinted(middle, rigging().torsoColor));
}

// A drop and the label it should leave. A negative `dropOffset` is a drop left of the centre.
struct SideCase {
    const char* name;
    BodyPart label;
    float dropOffset;  // of the drop's world x from the drawing's centre x
    BodyPart expected;
};

class MarkerSides : public Markers, public ::testing::WithParamInterface<SideCase> {};

TEST_P(MarkerSides, ArmsAndLegsTakeTheirSideFromWhereTheyAreDropped) {
    const SideCase c = GetParam();
    BodyMarker& marker = Grab(c.label, {0, 0.02f});
    ASSERT_EQ(marker.relatedPart.get(), middle);
    // The drawing's centre placed relative to where the marker now is, so that "on the centre" is exact.
    f.maker().mainBounds.center.x = marker.WorldPosition().x - c.dropOffset;
    // The pointer has not moved since the grab, so the marker's x minus the centre is still
    // `dropOffset`. Moving the centre just before the release also shows that the side is settled
    // at the drop and not at the grab.
    Release({0, 0.02f});
    EXPECT_EQ(marker.bodyPart, c.expected);
}

// Arms and legs go opposite ways: 0.01 right of the centre makes a RIGHT_ARM but a LEFT_LEG. The
// side follows the place even against the label grabbed, and a head stays a head.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkerSides,
    ::testing::Values(SideCase{"ArmOnTheCentre", BodyPart::RIGHT_ARM, 0, BodyPart::RIGHT_ARM},
                      SideCase{"ArmLeftOfIt", BodyPart::RIGHT_ARM, -0.01f, BodyPart::LEFT_ARM},
                      SideCase{"ArmRightOfIt", BodyPart::LEFT_ARM, 0.01f, BodyPart::RIGHT_ARM},
                      SideCase{"LegOnTheCentre", BodyPart::RIGHT_LEG, 0, BodyPart::RIGHT_LEG},
                      SideCase{"LegRightOfIt", BodyPart::RIGHT_LEG, 0.01f, BodyPart::LEFT_LEG},
                      SideCase{"LegLeftOfIt", BodyPart::LEFT_LEG, -0.01f, BodyPart::RIGHT_LEG},
                      SideCase{"HeadAnywhere", BodyPart::HEAD, 0.01f, BodyPart::HEAD}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Markers, MarkedStrokesHangOnTheirLabelsPointsAndTheFinalLookLabelsThem) {
    // Torso goes on the left stroke and head on the middle one, so a stroke hung by its position
    // and not by its label would be caught.
    BodyMarker& torso = Grab(BodyPart::TORSO, {-0.25f, 0});
    Release({-0.25f, 0});
    BodyMarker& head = Grab(BodyPart::HEAD, {0, 0});
    Release({0, 0});
    BodyMarker& arm = Grab(BodyPart::RIGHT_ARM, {0.25f, 0});
    Release({0.25f, 0});
    ASSERT_EQ(rigging().GetBodyMarkers().size(), 3u);
    ASSERT_EQ(arm.bodyPart, BodyPart::RIGHT_ARM);

    rigging().AssignPartsToCharacter();
    const auto& points = f.defender().attachPoints;
    EXPECT_EQ(left->transform().parent(), &points[1]->transform());
    EXPECT_EQ(middle->transform().parent(), &points[0]->transform());
    EXPECT_EQ(right->transform().parent(), &points[4]->transform());
    // The markers are hidden, not destroyed, so the references stay usable.
    for (BodyMarker* marker : {&torso, &head, &arm}) EXPECT_FALSE(marker->gameObject().activeSelf());

    // Only the arm gets a hitting box: the tube's box grown by half.
    EXPECT_FALSE(left->GetComponent<engine::BoxCollider>());
    auto* box = right->GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(box);
    const Vector3 meshSize = right->GetComponent<engine::TubeMesh>()->mesh()->bounds().size();
    EXPECT_TRUE(engine::Approximately(box->size(), meshSize * 1.5f));
    EXPECT_EQ(right->gameObject().layer, engine::Layers::NameToLayer("MainCharacter"));

    // The labels and the full colour, alpha 1 in place of 0.35, are read after this step.
    f.maker().MakeCharacterOpaque(false);
    EXPECT_EQ(left->bodyPart, BodyPart::TORSO);
    EXPECT_EQ(middle->bodyPart, BodyPart::HEAD);
    EXPECT_EQ(right->bodyPart, BodyPart::RIGHT_ARM);
    EXPECT_EQ(ColourOf(right), kBlue);
}

}  // namespace
}  // namespace game
