#include <gtest/gtest.h>

#include <algorithm>
#include "CreatureFixture.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "framework/QuenbyUtilities.h"
#include "engine/render/Camera.h"
#include "game/combat/HealthBarController.h"
#include "game/combat/StickmanDefender.h"
#include "game/creature/CharacterManager.h"
#include "game/creature/RiggingManager.h"
#include "game/drawing/CharacterMaker.h"
#include "game/drawing/DrawPoint.h"
#include "game/drawing/MonsterBodyPart.h"

namespace game {
namespace {

TEST(CharacterManager, ItsCreationPutsAFreshTemplateWithSixLabelledPointsInTheModelingZone) {
    CreatureFixture f;
    CharacterManager& manager = *f.stage.characterManager;
    EXPECT_EQ(CharacterManager::get(), &manager);
    ASSERT_TRUE(manager.currentDefender);
    StickmanDefender& defender = *manager.currentDefender;
    EXPECT_EQ(defender.transform().parent(), f.stage.modelingZone);
    EXPECT_TRUE(defender.gameObject().activeInHierarchy());
    EXPECT_FALSE(defender.selfRenderers.empty());

    const BodyPart order[] = {BodyPart::HEAD,      BodyPart::TORSO,     BodyPart::LEFT_ARM,
                              BodyPart::RIGHT_LEG, BodyPart::RIGHT_ARM, BodyPart::LEFT_LEG};
    ASSERT_EQ(defender.attachPoints.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        DrawPoint* point = defender.AttachPoint(i);
        ASSERT_TRUE(point) << i;
        EXPECT_EQ(point->bodyPart, order[i]);
        EXPECT_EQ(AttachPointIndex(order[i]), i);
        EXPECT_TRUE(point->transform().IsChildOf(defender.transform()))
            << "points of the copy, not the template";
    }
    EXPECT_FALSE(defender.AttachPoint(6));

    // Seen from the camera, points of the +x side are on the screen's right.
    const engine::Vector3 right = f.camera->transform().right();
    EXPECT_GT(
        glm::dot(defender.AttachPoint(4)->transform().position() - defender.transform().position(), right),
        0);
    EXPECT_LT(
        glm::dot(defender.AttachPoint(2)->transform().position() - defender.transform().position(), right),
        0);

    // A new template replaces nothing it should not: the old one stays until someone destroys it.
    StickmanDefender* first = manager.currentDefender.get();
    manager.NewDefender();
    EXPECT_NE(manager.currentDefender.get(), first);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A floor whose top is at y = 0, for a creature whose body falls once it is in the level.
void BuildFloor(engine::Scene& scene) {
    engine::GameObject& floor = *engine::GameObject::Create("Floor", scene);
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
}

// A drawn, rigged creature is sent: it leaves the drawing, jumps and spins onto the spawn point upright and
// facing down the level, idles there with its strokes on, and a fresh hidden template waits for a later
// drawing.
TEST(CharacterManager, SendingTheDrawnCreatureJumpsItOntoTheSpawnPointWithItsStrokes) {
    CreatureFixture f;
    MonsterBodyPart* body = f.Draw({{0, 0.2f}, {0, 0}, {0, -0.2f}});
    MonsterBodyPart* arm = f.Draw({{0.03f, 0.15f}, {0.15f, 0.1f}, {0.28f, 0.05f}});
    f.test.Step();
    f.stage.riggingManager->DoAutoRigging(f.maker());
    CharacterManager& manager = *f.stage.characterManager;
    StickmanDefender* creature = manager.currentDefender.get();
    f.stage.spawnZone->SetPosition({0, 0, 1});
    BuildFloor(*f.scene);

    manager.SendCharacter(false);
    EXPECT_EQ(manager.currentGroundDefender.get(), creature);
    EXPECT_FALSE(creature->transform().parent()) << "out of the drawing";
    ASSERT_TRUE(manager.currentDefender);
    EXPECT_NE(manager.currentDefender.get(), creature);
    EXPECT_FALSE(manager.currentDefender->gameObject().activeSelf()) << "the next template waits hidden";
    auto* animator = creature->GetComponent<engine::Animator>();
    EXPECT_FALSE(animator->enabled()) << "still while it jumps off";

    f.test.Step();
    EXPECT_TRUE(animator->enabled()) << "one frame later";
    float highest = 0;
    for (int frame = 0; frame < 70; ++frame) {
        f.test.Step();
        highest = std::max(highest, creature->transform().position().y);
    }
    EXPECT_GT(highest, 2.0f) << "a jump, not a slide";
    EXPECT_TRUE(engine::Approximately(creature->transform().position(), {0, 0, 1}));
    EXPECT_TRUE(glm::length(creature->transform().forward() - engine::vec3::forward) < 1e-3f)
        << "three half turns from facing the camera";
    EXPECT_TRUE(glm::length(creature->transform().up() - engine::vec3::up) < 1e-3f);
    EXPECT_TRUE(body->transform().IsChildOf(creature->transform()));
    EXPECT_TRUE(arm->transform().IsChildOf(creature->transform()));
    EXPECT_TRUE(animator->IsInState("Idle"));
    const float scale = creature->transform().lossyScale().x;
    EXPECT_NEAR(scale, CreatureStage::kDefenderScale * manager.landingScale, 1e-4f)
        << "grown to its level size";
    EXPECT_FALSE(CharacterManager::previousDefender);

    // Brought back into the drawing (as a weapon-only level does) and sent again, it lands at the same size.
    manager.currentDefender = creature;
    creature->transform().SetParent(f.stage.modelingZone, true);
    manager.SendCharacter(false);
    f.test.Advance(1.2f);
    EXPECT_NEAR(creature->transform().lossyScale().x, scale, 1e-4f);
}

TEST(CharacterManager, AKeptCreatureIsReusedAtTheSpawnPointAtOnceAndASentOneReplacesIt) {
    CreatureFixture f;
    CharacterManager& manager = *f.stage.characterManager;
    // The creature kept from a previous level, parked far away.
    StickmanDefender* kept = engine::Instantiate(*manager.defenderPrefabs.front());
    kept->transform().SetPositionAndRotation({500, 500, 500}, engine::Euler(0, 90, 0));
    CharacterManager::previousDefender = kept;
    const engine::Ref<StickmanDefender> drawnOn = manager.currentDefender;
    const engine::Ref<StickmanDefender> keptRef(kept);
    BuildFloor(*f.scene);

    manager.SendCharacter(true);
    f.test.Step();
    EXPECT_EQ(manager.currentGroundDefender.get(), kept);
    EXPECT_TRUE(engine::Approximately(kept->transform().position(), f.stage.spawnZone->position()));
    EXPECT_TRUE(glm::length(kept->transform().forward() - engine::vec3::forward) < 1e-4f);
    EXPECT_FALSE(drawnOn) << "the unused template is gone";

    // Sending a new drawing instead forgets and destroys the kept one.
    StickmanDefender* fresh = manager.currentDefender.get();
    fresh->gameObject().SetActive(true);
    manager.SendCharacter(false);
    f.test.Step();
    EXPECT_EQ(manager.currentGroundDefender.get(), fresh);
    EXPECT_FALSE(CharacterManager::previousDefender);
    EXPECT_FALSE(keptRef);
}

// The movement collider is fitted to the drawn strokes, reaching down to the creature's feet; a kept creature
// sent again keeps the box it had.
TEST(CharacterManager, TheMovementColliderIsFittedToTheStrokesDownToTheFeetAndAReusedCreatureKeepsIt) {
    CreatureFixture f;
    f.Draw({{0, 0.3f}, {0, 0.1f}, {0, -0.1f}});
    f.Draw({{0.02f, 0.2f}, {0.2f, 0.2f}, {0.35f, 0.25f}});
    f.test.Step();
    f.stage.riggingManager->DoAutoRigging(f.maker());
    CharacterManager& manager = *f.stage.characterManager;
    StickmanDefender& creature = *manager.currentDefender;
    BuildFloor(*f.scene);
    manager.SendCharacter(false);
    ASSERT_TRUE(creature.movementCollider);
    const engine::BoxCollider& box = *creature.movementCollider;
    const engine::Bounds local(box.center(), box.size());
    const engine::Bounds strokes = QuenbyUtilities::InverseTransformBounds(creature.transform(),
                                                                            manager.ReadjustedBounds());
    EXPECT_NEAR(local.min().y, std::min(0.0f, strokes.min().y), 1e-3f) << "down to the feet";
    EXPECT_NEAR(local.max().y, strokes.max().y, 1e-3f);
    EXPECT_NEAR(local.max().x, strokes.max().x, 1e-3f) << "out to the drawn arm";
    EXPECT_GT(local.size().x, 0.3f);

    f.test.Advance(1.2f);
    manager.SaveCurrentDefender();
    manager.SendCharacter(true);
    EXPECT_EQ(creature.movementCollider->size(), local.size());
    EXPECT_EQ(creature.movementCollider->center(), local.center);
}

// The hit box is the drawing's box (blows and shots meet what was drawn, not the hidden skeleton), as deep
// as the skeleton's (a drawing is flat, and a shot aimed at the feet would pass under a flat box), and the
// floating bar rides just over the drawing's box: a tall drawing carries it higher than a squat one, and it
// stays over the head once the creature has grown on landing.
TEST(CharacterManager, TheHitBoxIsTheDrawingsBoxAndTheBarFloatsJustOverWhatWasDrawn) {
    struct Case {
        const char* drawing;
        float top;  // of the body stroke, world units up the drawing plane from the view's centre
    };
    float barOverTheFloor[2] = {};
    int i = 0;
    for (const Case& c : {Case{"squat", 0.05f}, Case{"tall", 0.5f}}) {
        SCOPED_TRACE(c.drawing);
        CreatureFixture f;
        const MonsterBodyPart* strokes[] = {f.Draw({{0, c.top}, {0, 0.1f}, {0, -0.1f}}),
                                            f.Draw({{0.02f, 0}, {0.2f, 0}, {0.35f, 0.02f}})};
        f.test.Step();
        f.stage.riggingManager->DoAutoRigging(f.maker());
        CharacterManager& manager = *f.stage.characterManager;
        StickmanDefender& creature = *manager.currentDefender;
        BuildFloor(*f.scene);
        ASSERT_TRUE(creature.selfCollider && creature.movementCollider);
        const float skeletonDepth = creature.selfCollider->size().z;
        manager.SendCharacter(false);
        const engine::Vector3 drawnSize = creature.movementCollider->size();
        EXPECT_EQ(creature.selfCollider->center(), creature.movementCollider->center());
        EXPECT_EQ(creature.selfCollider->size().x, drawnSize.x);
        EXPECT_EQ(creature.selfCollider->size().y, drawnSize.y);
        ASSERT_LT(drawnSize.z, skeletonDepth) << "a drawing is flat";
        EXPECT_EQ(creature.selfCollider->size().z, skeletonDepth) << "the hit box is not";
        ASSERT_TRUE(creature.healthBarController);
        const engine::Bounds drawn = manager.ReadjustedBounds();
        const engine::Vector3 bar = creature.healthBarController->transform().position();
        EXPECT_NEAR(bar.y, drawn.max().y + CharacterManager::kHealthBarGap, 1e-3f);
        EXPECT_NEAR(bar.x, drawn.center.x, 1e-3f);
        EXPECT_NEAR(bar.z, drawn.center.z, 1e-3f);

        f.test.Advance(1.5f);  // landed, grown to its size in play
        float top = -1e9f;
        for (const MonsterBodyPart* stroke : strokes)
            for (const auto* tube : stroke->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
                top = std::max(top, tube->bounds().max().y);
        const float barY = creature.healthBarController->transform().position().y;
        EXPECT_GT(barY, top) << "over the head";
        barOverTheFloor[i++] = barY - creature.transform().position().y;
    }
    EXPECT_GT(barOverTheFloor[1], barOverTheFloor[0] + 0.5f) << "a taller drawing, a higher bar";
}

}  // namespace
}  // namespace game
