/*
 * Checks the stick figures StickFigure builds: what they share, where their attach points sit, how
 * copies animate, and how the shadow follows the ground. The builders and GameObject::Create take
 * no world argument, so each test declares its engine::World first and builds inside it. Bodies
 * that must move are copies made by Instantiate; the templates themselves stay at rest. World time
 * passes only through Advance and Step, so every timing below is exact to the frame.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "content/Shapes.h"
#include "content/templates/StickFigure.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace game {
namespace {

using engine::StickBone;
using engine::Vector3;
constexpr float kFrame = 1.0f / 60;

struct Thrower : engine::Behaviour, engine::AnimationEventReceiver {
    ENGINE_COMPONENT(Thrower)
    int throws = 0;
    // The comparison adds 1 for this event name and 0 for any other, so other events leave the
    // count alone.
    void OnAnimationEvent(std::string_view name) override { throws += name == "DoRangedAttack"; }
};

// Figures and course shapes share their meshes and materials within a world, and a new world starts afresh.
TEST(StickFigure, SharedMeshesAndMaterialsBelongToTheirWorld) {
    // Weak pointers declared outside the world's block: they can be asked after the world is gone,
    // and they do not keep alive the very objects whose release is checked.
    std::weak_ptr<engine::Material> figureMaterial, courseMaterial;
    std::weak_ptr<engine::Mesh> rod;
    {
        engine::World world;
        engine::GameObject* a = StickFigure::BuildEnemyBody();
        engine::GameObject* b = StickFigure::BuildEnemyBody();
        engine::Transform* bodyA = StickFigure::FindBone(*a, StickBone::Spine)->Find("Body");
        engine::Transform* bodyB = StickFigure::FindBone(*b, StickBone::Spine)->Find("Body");
        ASSERT_TRUE(bodyA && bodyB);
        figureMaterial = bodyA->gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterial();
        rod = bodyA->gameObject().GetComponent<engine::MeshFilter>()->sharedMesh.ptr();
        // lock() yields a shared pointer that lasts only for this statement, so the comparison
        // adds no lasting owner.
        EXPECT_EQ(bodyB->gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterial(),
                  figureMaterial.lock());
        EXPECT_EQ(bodyB->gameObject().GetComponent<engine::MeshFilter>()->sharedMesh, rod.lock());

        engine::GameObject& wall = *engine::GameObject::Create("Wall");
        engine::GameObject& other = *engine::GameObject::Create("Other Wall");
        AddShape(wall, engine::PrimitiveType::Cube, palette::WALL);
        AddShape(other, engine::PrimitiveType::Cube, palette::WALL);
        courseMaterial = wall.GetComponent<engine::MeshRenderer>()->sharedMaterial();
        EXPECT_EQ(other.GetComponent<engine::MeshRenderer>()->sharedMaterial(), courseMaterial.lock());
    }
    // The world ended with the block above. A cache that outlived it and still owned a mesh or
    // material would fail here.
    EXPECT_TRUE(figureMaterial.expired());
    EXPECT_TRUE(rod.expired());
    EXPECT_TRUE(courseMaterial.expired());
}

TEST(StickFigure, DefenderTemplateHasTheSixAttachPointsInOrderOnTheRightSides) {
    engine::World world;
    engine::GameObject* defender = StickFigure::BuildDefender();
    // Templates live in a scene of their own that is not live, apart from the objects in play.
    EXPECT_EQ(defender->scene(), &world.templates());
    EXPECT_FALSE(world.templates().live());
    ASSERT_TRUE(defender->GetComponent<engine::Animator>());

    const auto points = StickFigure::AttachPoints(*defender);
    ASSERT_EQ(points.size(), 6u);
    const char* names[] = {"HEAD", "TORSO", "LEFT_ARM", "RIGHT_LEG", "RIGHT_ARM", "LEFT_LEG"};
    for (size_t i = 0; i < 6; ++i) {
        ASSERT_TRUE(points[i]) << names[i];
        EXPECT_EQ(points[i]->gameObject().name, names[i]);
        auto* marker = points[i]->gameObject().GetComponent<engine::MeshRenderer>();
        ASSERT_TRUE(marker) << "each point carries a marker";
        EXPECT_FALSE(marker->enabled()) << "markers start hidden";
        EXPECT_TRUE(engine::Approximately(points[i]->lossyScale(), engine::vec3::one))
            << "strokes keep their scale";
    }
    auto at = [&](int i) { return points[i]->position(); };
    // Strokes right of the drawing go to 4 and 5, left ones to 2 and 3.
    EXPECT_GT(at(4).x, 0);
    EXPECT_GT(at(5).x, 0);
    EXPECT_LT(at(2).x, 0);
    EXPECT_LT(at(3).x, 0);
    for (int i = 1; i < 6; ++i) EXPECT_GT(at(0).y, at(i).y) << "the head is on top";
    EXPECT_GT(at(1).y, at(3).y);
    EXPECT_GT(at(2).y, at(3).y);
    EXPECT_NEAR(at(3).y, at(5).y, 1e-5f);
    EXPECT_TRUE(points[4]->IsChildOf(*StickFigure::FindBone(*defender, StickBone::UpperArmR)));
    // Go by index here, not by name: point 5 is called LEFT_LEG, yet it hangs on the right upper
    // leg bone at positive x, while point 3, RIGHT_LEG, lies at negative x.
    EXPECT_TRUE(points[5]->IsChildOf(*StickFigure::FindBone(*defender, StickBone::UpperLegR)));
}

// A stroke hung on the throwing arm's point follows the arm through a throw, and the copy of the template
// raises one release event per throw.
TEST(StickFigure, CopiesAnimateAndCarryWhatHangsOnTheirPoints) {
    engine::World world;
    engine::GameObject* defenderTemplate = StickFigure::BuildDefender();
    engine::GameObject* defender = engine::Instantiate(*defenderTemplate);
    auto* thrower = defender->AddComponent<Thrower>();
    engine::Transform* arm = StickFigure::AttachPoints(*defender)[4];
    const Vector3 armAtRest = arm->position();
    // Taken before any time passes, so the end of the test can show that playing the copy did not
    // move the template's arm.
    const Vector3 templateArm = StickFigure::AttachPoints(*defenderTemplate)[4]->position();
    engine::GameObject* stroke = engine::GameObject::Create("Body Part 0");
    // Placed in the world first and parented afterwards with its place kept, so its offset in the
    // arm's own space is (0.3, 0.1, 0). The check after the wind-up expects that same offset.
    stroke->transform().SetPosition(armAtRest + Vector3(0.3f, 0.1f, 0));
    stroke->transform().SetParent(arm, true);

    auto* animator = defender->GetComponent<engine::Animator>();
    animator->SetBool("IsShooting", true);
    // Stops just short of the first release at 0.44 s, while the arm is still raised.
    world.Advance(0.4f, kFrame);  // wound up behind the head
    EXPECT_GT(arm->position().y, armAtRest.y + 0.2f) << "the hand is up";
    EXPECT_TRUE(engine::Approximately(arm->InverseTransformPoint(stroke->transform().position()),
                                      Vector3(0.3f, 0.1f, 0)))
        << "the stroke moves with its point";
    // Brings the total to 2.4 s. Releases come 0.8 s apart, so the third, at 2.04 s, is included
    // and a fourth, at 2.84 s, is not.
    world.Advance(2.0f, kFrame);
    EXPECT_EQ(thrower->throws, 3) << "releases at 0.44, 1.24 and 2.04 s";
    EXPECT_TRUE(
        engine::Approximately(StickFigure::AttachPoints(*defenderTemplate)[4]->position(), templateArm));
    EXPECT_EQ(defenderTemplate->GetComponent<engine::Animator>()->currentStateName(), "Idle")
        << "the template is never played";
}

TEST(StickFigure, EnemyBodiesWalkFromTheStart) {
    engine::World world;
    engine::GameObject* body = engine::Instantiate(*StickFigure::BuildEnemyBody());
    // For an enemy the result can still be indexed, but its entry is null, so callers must check a
    // point before using it.
    EXPECT_TRUE(StickFigure::AttachPoints(*body)[0] == nullptr) << "enemies have no attach points";
    engine::Transform* leg = StickFigure::FindBone(*body, StickBone::UpperLegL);
    world.Advance(0.3f, kFrame);
    auto* animator = body->GetComponent<engine::Animator>();
    EXPECT_TRUE(animator->IsInState("Walk"));
    // The state's name alone would not show movement; the turned leg proves that the walk really
    // drives the bones.
    EXPECT_GT(engine::Angle(leg->localRotation(), engine::kIdentity), 5.0f);
    animator->SetBool("IsWalking", false);
    world.Advance(0.5f, kFrame);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

// The round shadow under a figure lies on the course below it, smaller while the figure is in the air, and
// is not drawn where there is no ground below.
TEST(StickFigure, BlobShadowStaysOnTheGroundBelowTheFigure) {
    engine::World world;
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    // The box is 1 high and centred at y = -0.5, so its top lies at y = 0. It reaches from -5 to 5
    // in x and z, which puts the figure at (1, 0, 2) over it.
    floor->AddComponent<engine::BoxCollider>()->SetSize({10, 1, 10});
    engine::GameObject* body = engine::Instantiate(*StickFigure::BuildEnemyBody());
    body->transform().SetPosition({1, 0, 2});
    engine::GameObject* shadow = engine::GameObject::Find("Blob Shadow");
    ASSERT_TRUE(shadow && shadow->transform().IsChildOf(body->transform()));
    auto* renderer = shadow->GetComponent<engine::MeshRenderer>();
    EXPECT_TRUE(renderer->sharedMaterial()->transparent());

    // The shadow reads the world as the last physics step left it: the floor is there from the first.
    world.Step(0.02f);
    EXPECT_TRUE(renderer->enabled());
    // Kept as a copy, because the bounds change once the figure leaves the ground and the later
    // width is measured against this one.
    const engine::Bounds standing = renderer->bounds();
    EXPECT_NEAR(standing.center.x, 1, 1e-3f);
    // The tolerance allows 0.002 to 0.022, all above the floor's top at 0, so a shadow level with
    // the floor or sunk into it fails.
    EXPECT_NEAR(standing.center.y, 0.012f, 0.01f) << "just above the floor";
    EXPECT_GT(standing.size().x, 0.5f);

    body->transform().SetPosition({1, 1.5f, 2});  // mid-jump
    world.Step(kFrame);
    EXPECT_TRUE(renderer->enabled());
    // The shadow is a child of the body, which is now 1.5 up. Unless it is placed on the ground
    // again it would rise with the body to about 1.512.
    EXPECT_NEAR(renderer->bounds().center.y, 0.012f, 0.01f);
    EXPECT_LT(renderer->bounds().size().x, standing.size().x * 0.9f);

    // The floor ends at x = 5, so at x = 20 there is nothing underneath and the renderer must be
    // switched off.
    body->transform().SetPosition({20, 0, 2});  // beside the course
    world.Step(kFrame);
    EXPECT_FALSE(renderer->enabled());
}

}  // namespace
}  // namespace game
