/*
 * Builds the course the combat tests run on and puts a defender and enemies into it. AddWave and
 * AddBox only queue their data; Play turns the queues into a level template, loads the game from
 * it and then creates the defender. Whatever is to be in the level must therefore be queued before
 * Play, and Spawn comes after it because it goes through the enemy controller that Play arranges.
 */
#include <gtest/gtest.h>

#include "EnemyFixture.h"

#include "content/templates/EnemyTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/BossLevelView.h"

void EnemyFight::AddWave(engine::Vector3 spawnPoint, std::vector<Squad> squads, bool startWithPreviousWave,
                         float rotationY) {
    waves_.push_back({spawnPoint, rotationY, std::move(squads), startWithPreviousWave});
}

void EnemyFight::AddBox(engine::Vector3 centre, engine::Vector3 size) { boxes_.emplace_back(centre, size); }

void EnemyFight::Play(bool boss) {
    SetUpLevels(1);
    engine::Scene& store = test.world().templates();
    // The template in slot 0 is replaced before anything is attached to it, so the floor, walls
    // and waves below all land on the boss view.
    if (boss) {
        auto* view = engine::GameObject::Create("Boss", store)->AddComponent<game::BossLevelView>();
        view->kind = game::LevelKind::BOSS;
        templates[0] = view;
    }
    game::LevelView& level = *templates[0];
    level.gameObject().AddComponent<engine::NavMeshSurface>();
    auto box = [&](const char* name, engine::Vector3 centre, engine::Vector3 size) {
        engine::GameObject& part = *engine::GameObject::Create(name, store);
        part.transform().SetParent(&level.transform(), false);
        part.transform().SetLocalPosition(centre);
        part.AddComponent<engine::BoxCollider>()->SetSize(size);
    };
    box("Floor", {0, -0.5f, 10}, {12, 1, 40});
    box("Wall Left", {-6.5f, 0.5f, 10}, {1, 1, 40});
    box("Wall Right", {6.5f, 0.5f, 10}, {1, 1, 40});
    // Spans x -2.5 ± 3.5, from -6 to 1, so the only way round is on the right, between x 1 and the
    // inner face of the right wall at 6.
    box("Wall Across", {-2.5f, 1, 10}, {7, 2, 2});
    for (const auto& [centre, size] : boxes_) box("Box", centre, size);
    int index = 0;
    for (const PendingWave& pending : waves_) {
        game::EnemyWave wave;
        engine::GameObject& point = *engine::GameObject::Create("Spawn " + std::to_string(index++), store);
        point.transform().SetParent(&level.transform(), false);
        point.transform().SetLocalPosition(pending.spawnPoint);
        point.transform().SetLocalRotation(engine::Euler(0, pending.rotationY, 0));
        wave.spawnPoint = &point.transform();
        wave.startWithPreviousWave = pending.chained;
        for (const Squad& squad : pending.squads) {
            game::EnemySquad row;
            row.enemyType = game::EnemyTemplates::Find(squad.type);
            row.enemyCount = squad.count;
            wave.enemySquads.push_back(row);
        }
        level.levelWaves.push_back(wave);
    }
    // Assigned before LoadGame, which takes no arguments; the controller is created in the scene
    // handed to the callback, not in the template store.
    buildExtras = [](engine::Scene& scene, game::GameManager& manager) {
        manager.enemyManager = engine::GameObject::Create("Enemies", scene)->AddComponent<game::EnemyController>();
    };
    LoadGame();

    engine::GameObject& body = *engine::GameObject::Create("Defender");
    body.layer = engine::Layers::NameToLayer("MainCharacter");
    auto& rigidbody = *body.AddComponent<engine::Rigidbody>();
    // Heavy, so that the knock-back of a blow moves it a little rather than across the course.
    rigidbody.SetMass(50);
    rigidbody.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    auto& collider = *body.AddComponent<engine::BoxCollider>();
    collider.SetSize({0.8f, 1.8f, 0.8f});
    // Half of the 1.8 height, so the box stands with its base at the object's own position.
    collider.SetCenter({0, 0.9f, 0});
    auto& fighter = *body.AddComponent<game::StickmanDefender>();
    fighter.health = 100;
    defender_ = &fighter;
    collaborators().defender = &body;
    test.Step();
}

game::StickmanEnemy& EnemyFight::Spawn(const std::string& type, engine::Vector3 at) {
    const engine::GameObject* original = game::EnemyTemplates::Find(type);
    // An expectation, since gtest's ASSERT macros need a function returning void; `type` has to be
    // one that Find knows.
    EXPECT_NE(original, nullptr) << type;
    return *enemies().SpawnEnemy(*original, at);
}
