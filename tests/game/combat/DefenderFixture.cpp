/*
 * Builds the small level that the defender tests run in, and gives them helpers to place enemies
 * and targets, tap the screen and list shots. The scene's extras are built by a callback while the
 * game loads; the creature is then copied from its template, put in play and sent to the
 * playground. Enemies and targets are added to the lists that the level and the waves hand out.
 */
#include "DefenderFixture.h"

#include "content/templates/DefenderTemplate.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CreatePrimitive.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "game/combat/Projectile.h"
#include "game/combat/StickmanDefender.h"
#include "game/combat/StickmanEnemy.h"
#include "game/course/TargetController.h"
#include "game/creature/CharacterManager.h"

void DefenderTest::SetUp() {
    SetUpLevels(1);
    // Assigned before LoadGame, which needs it: camera, waves and characters stay null until this
    // has run.
    buildExtras = [this](engine::Scene& scene, game::GameManager& gameManager) {
        engine::GameObject& view = *engine::GameObject::Create("Main Camera", scene);
        view.tag = "MainCamera";
        view.transform().SetPositionAndRotation({0, 1, -6}, engine::kIdentity);
        camera = view.AddComponent<engine::Camera>();
        camera->fieldOfView = 60;
        gameManager.mainCamera = camera;

        engine::GameObject& floor = *engine::CreatePrimitive(engine::PrimitiveType::Cube, "Floor", scene);
        // One unit thick and centred at -0.5, so the floor's top is at y = 0.
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.transform().SetLocalScale({40, 1, 40});

        waves = engine::GameObject::Create("Waves", scene)->AddComponent<FakeWaves>();
        gameManager.enemyManager = waves;
        characters = engine::GameObject::Create("CharacterManager", scene)->AddComponent<game::CharacterManager>();
    };
    LoadGame();
    game::StickmanDefender& original = *game::DefenderTemplate::Build();
    // The template itself is left alone; the copy is what tests hold and change.
    defender = engine::Instantiate(original);
    defender->transform().SetPosition({0, 0, 0});
    characters->PutInPlay(*defender);
    collaborators().defender = &defender->gameObject();
    // Gives the new copy a step in the world before it is sent.
    test.Step();
    defender->SendToPlayground();
    // Shots are fired by hand here; the shooting animation's own releases are tested on their own.
    defender->GetAnimator()->SetEnabled(false);
    test.Step();
}

game::Stickman& DefenderTest::AddEnemy(engine::Vector3 position, float health) {
    engine::GameObject& enemy = *engine::CreatePrimitive(engine::PrimitiveType::Capsule, "Enemy");
    enemy.layer = engine::Layers::NameToLayer("Enemy");
    // `position` is the point on the ground; the body's centre goes one above it.
    enemy.transform().SetPosition(position + engine::Vector3(0, 1, 0));
    // An enemy that stands still: nothing here for it to walk on.
    auto& fighter = *enemy.AddComponent<game::StickmanEnemy>();
    fighter.movesTowardsTarget = false;
    fighter.health = health;
    // currentEnemies() returns this list, so an enemy left out of it would not be reported by the
    // waves.
    waves->enemies.emplace_back(&fighter);
    return fighter;
}

game::TargetController& DefenderTest::AddTarget(engine::Vector3 position, int hits) {
    engine::GameObject& object = *engine::CreatePrimitive(engine::PrimitiveType::Cube, "Target");
    object.layer = engine::Layers::NameToLayer("Destroyable");
    // The unit cube is raised by half its height to stand on `position`.
    object.transform().SetPosition(position + engine::Vector3(0, 0.5f, 0));
    auto& target = *object.AddComponent<game::TargetController>();
    target.hitsToDestroy = hits;
    target.showsTutorial = false;
    // Needs a level in play, so call this only after SetUp has loaded one.
    manager().LevelInPlay()->playerTargets.emplace_back(&target);
    return target;
}

void DefenderTest::TapOn(engine::Vector3 world) {
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    // Press and release are queued in separate steps, so the down and the up are handled one after
    // the other. The depth in `screen` is dropped.
    engine::Input::queue().PressButton({screen.x, screen.y});
    test.Step();
    engine::Input::queue().ReleaseButton({screen.x, screen.y});
    test.Step();
}

std::vector<engine::GameObject*> DefenderTest::Shots() {
    std::vector<engine::GameObject*> shots;
    // Searches the active scene only and skips objects already marked for destruction, which may
    // still be listed. A held weapon is not thrown and so does not count. The pointers are
    // borrowed: fetch them again after stepping, as a shot may be gone.
    for (const auto& object : test.world().scenes().GetActiveScene().objects())
        if (!object->destroyRequested())
            if (auto* projectile = object->GetComponent<game::Projectile>(); projectile && projectile->isThrown)
                shots.push_back(object.get());
    return shots;
}
