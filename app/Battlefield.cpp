/*
 * Turns the live game world into a plain Battlefield value for one frame. Look finds the creature
 * first, then the course's limits and the shut gate, and only then the enemies, because marking a
 * foe as a guard needs that gate. Read fills in what an enemy tells about itself, while Look adds
 * what depends on the creature and the gate. The lists hold copied positions, velocities and names
 * instead of pointers, so a snapshot can outlive the objects it was read from.
 */
#include "Battlefield.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/combat/BulletController.h"
#include "game/combat/CameraController.h"
#include "game/combat/EnemyController.h"
#include "game/combat/KillerTrigger.h"
#include "game/combat/OnDefenderEnterTrigger.h"
#include "game/combat/StickmanDefender.h"
#include "game/combat/StickmanEnemy.h"
#include "game/combat/StickmanEnemyAerial.h"
#include "game/combat/StickmanEnemyJumper.h"
#include "game/combat/StickmanEnemyPusher.h"
#include "game/combat/StickmanEnemyShooter.h"
#include "game/course/GuardedGate.h"
#include "game/creature/CharacterManager.h"
#include "game/level/GameManager.h"
#include "game/level/LevelView.h"
#include "game/rewards/ChestKey.h"
#include "game/rewards/MoneyBlock.h"
#include "game/rewards/QuenbyCoin.h"

namespace {

constexpr float kCreatureHalfWidth = 0.45f;  // metres from the creature's centre to its side, about

// The navigation agent is asked first, but only believed above about 0.001 m/s (1e-6 is the
// squared speed). An enemy whose agent stands still may be moved by physics, so a non-kinematic
// body is the second source. With neither, the enemy counts as standing.
engine::Vector3 VelocityOf(const game::StickmanEnemy& enemy) {
    if (const engine::NavMeshAgent* agent = enemy.navMeshAgent.get(); agent && agent->enabled())
        if (const engine::Vector3 v = agent->velocity(); glm::dot(v, v) > 1e-6f) return v;
    if (const engine::Rigidbody* body = enemy.rb.get(); body && !body->isKinematic()) return body->velocity();
    return engine::vec3::zero;
}

// Describes one enemy by itself. The guard and onScreen fields keep their defaults here and are
// set by Look.
Battlefield::Foe Read(const game::StickmanEnemy& enemy) {
    Battlefield::Foe foe;
    const engine::ObjectHandle handle = enemy.handle();
    // Packs both halves of the handle into one number: index 5 with generation 2 becomes 5 * 2^32
    // + 2. The generation keeps a reused index from passing for the earlier enemy.
    foe.id = (uint64_t{handle.index} << 32) | handle.generation;
    foe.name = Battlefield::PlainName(enemy.gameObject().name);
    const engine::Transform& t = enemy.transform();
    foe.position = t.position();
    foe.velocity = VelocityOf(enemy);
    foe.attack = enemy.attack;
    foe.decisive = enemy.triggersWinLevelAfterDeath;
    // Stands in when the enemy has no capsule collider.
    float radius = 0.3f;
    if (const auto* capsule = enemy.GetComponent<engine::CapsuleCollider>())
        radius = capsule->radius() * std::max(t.lossyScale().x, t.lossyScale().z);
    // Enemy radius, creature half width and a margin: the default 0.3 gives 0.3 + 0.45 + 0.25 =
    // 1.0 m.
    foe.reach = radius + kCreatureHalfWidth + 0.25f;
    // A weapon it carries (a club) strikes a little further than its body.
    for (const game::KillerTrigger* weapon :
         enemy.gameObject().GetComponentsInChildren<game::KillerTrigger>()) {
        // Height is dropped because reach is a flat distance. A weapon at local x 0.6, z 0.8 is
        // 1.0 m out, which makes the reach at least 1.0 + 0.45 + 0.3 = 1.75 m.
        const float out = glm::length(
            engine::Vector3(weapon->transform().localPosition().x, 0, weapon->transform().localPosition().z));
        foe.reach = std::max(foe.reach, out + kCreatureHalfWidth + 0.3f);
        // The strongest blow counts, whether it comes from the body or a weapon.
        foe.attack = std::max(foe.attack, weapon->attack);
    }
    // The kind comes from the class of the object. An enemy matching none of these casts stays a
    // Walker, with static_ false.
    if (const auto* pusher = dynamic_cast<const game::StickmanEnemyPusher*>(&enemy)) {
        foe.kind = Battlefield::Kind::Pusher;
        foe.static_ = true;
        // True from activation until pushing is enabled.
        foe.charging = pusher->enemyActivated && !pusher->pushingEnabled;
    } else if (const auto* jumper = dynamic_cast<const game::StickmanEnemyJumper*>(&enemy)) {
        foe.kind = Battlefield::Kind::Jumper;
        foe.static_ = true;
        // Squashed or flying: it is on its way to the spot it marked.
        foe.leaping = jumper->flying || t.localScale().y < 0.9f;
        // Copied whether or not the jumper is leaping, so it only means something together with
        // foe.leaping.
        foe.landing = jumper->markedPosition;
    } else if (const auto* shooter = dynamic_cast<const game::StickmanEnemyShooter*>(&enemy)) {
        foe.kind = Battlefield::Kind::Shooter;
        foe.static_ = true;
        // Both axes are kept because the barrels fire along each of them.
        foe.forward = t.forward();
        foe.right = t.right();
        foe.detection = shooter->detectionRadius;
    } else if (dynamic_cast<const game::StickmanEnemyAerial*>(&enemy)) {
        foe.kind = Battlefield::Kind::Aerial;
    }
    return foe;
}

// The nearest gate ahead of `self` still held shut, or null.
const game::GuardedGate* ShutGateAhead(const game::LevelView& level, engine::Vector3 self) {
    // Distance is measured along each gate's own forward axis. For a gate at z 20 facing +z, a
    // creature at z 12 has it 8 m ahead; at z 25 the result is -5 and the gate is behind. Open
    // gates are passed over.
    const game::GuardedGate* nearest = nullptr;
    float nearestAhead = 1e9f;
    for (const game::GuardedGate* gate : level.gameObject().GetComponentsInChildren<game::GuardedGate>()) {
        const float ahead = glm::dot(gate->transform().position() - self, gate->transform().forward());
        if (!gate->isOpen() && ahead > 0 && ahead < nearestAhead) {
            nearest = gate;
            nearestAhead = ahead;
        }
    }
    return nearest;
}

// Returns the larger z of the two limits, as the stricter one holds: screen bottom at 4 and wall
// at 6 give 6.
float BackLimit(game::GameManager& gameManager) {
    // So low that it limits nothing; this is the answer when there is no camera.
    float limit = -1e9f;
    engine::Camera* camera = gameManager.mainCamera.get();
    if (!camera) return limit;
    // The walk is clamped to the bottom of the screen...
    limit = camera->ScreenToWorldPoint({0, 0, game::CharacterManager::kScreenBottomDepth}).z;
    // ...and the camera's wall follows the creature and never comes back.
    if (const auto* controller = camera->GetComponent<game::CameraController>())
        if (const engine::BoxCollider* wall = controller->cameraLimits.get())
            limit = std::max(limit, wall->bounds().max().z);
    return limit;
}

}  // namespace

// Strips the fixed name parts, then spaces, then capitals. "Enemy StickmanEnemyBlob Child" goes
// through "StickmanEnemyBlob Child", "EnemyBlob Child" and "Blob Child" to "Blob" and ends as
// "blob".
std::string Battlefield::PlainName(const std::string& objectName) {
    std::string name = objectName;
    for (const char* noise : {"(Clone)", "Enemy ", "Stickman", "Enemy", " Grandchild", " Child"})
        for (size_t at; (at = name.find(noise)) != std::string::npos;)
            name.erase(at, std::string(noise).size());
    // Has to follow the loop above, since some of the parts looked for there contain a space.
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    // A plain "Stickman(Clone)" has nothing left after the stripping, so it gets the general name.
    if (name.empty()) return "stickman";
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char may hold.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// Gives no snapshot without an active creature, so a caller has to check the result before using
// it.
std::optional<Battlefield> Battlefield::Look(game::GameManager& gameManager) {
    auto* characters = dynamic_cast<game::CharacterManager*>(gameManager.characterManager.get());
    game::StickmanDefender* creature = characters ? characters->CreatureInPlay() : nullptr;
    if (!creature || !creature->gameObject().activeInHierarchy()) return std::nullopt;
    Battlefield field;
    field.self = creature->transform().position();
    field.health = creature->health;
    // At least 1, so that health can be divided by it.
    field.maxHealth = std::max(1.0f, creature->maxHealth);
    field.attackRange = creature->attackRange;
    // Either kind of target will do, an enemy or a player target.
    field.targetInReach = creature->GetClosestEnemy() || creature->GetClosestPlayerTarget();
    const game::LevelView* level = gameManager.LevelInPlay();
    field.bossLevel = level && level->kind == game::LevelKind::BOSS;
    if (level)
        for (const auto* trigger :
             level->gameObject().GetComponentsInChildren<game::OnDefenderEnterTrigger>())
            if (trigger->isFinishLine) field.finish = trigger->transform().position();
    field.backLimitZ = BackLimit(gameManager);

    // Found before the enemies are read, as the guard test below depends on it.
    const game::GuardedGate* gate = level ? ShutGateAhead(*level, field.self) : nullptr;
    if (gate) field.shutGate = gate->transform().position();
    if (const game::EnemyController* enemies = game::EnemyController::get())
        for (const game::StickmanEnemy* enemy : enemies->LivingEnemies()) {
            // The reference is only good until the next emplace_back, so the remaining fields are
            // filled in at once.
            Foe& foe = field.foes.emplace_back(Read(*enemy));
            foe.onScreen = !creature->IsOutOfScreen(enemy->transform());
            // A gate that counts kills takes anyone's.
            foe.guard = gate && (gate->opensAfterWave < 0 || glm::dot(foe.position - gate->transform().position(),
                                                                      gate->transform().forward()) < 0);
        }
    // Bullets without a rigidbody are left out, since their course could not be told. The name
    // stays empty when the bullet no longer refers to an enemy.
    for (const game::BulletController* bullet : engine::FindObjectsOfType<game::BulletController>()) {
        const engine::Rigidbody* body = bullet->GetComponent<engine::Rigidbody>();
        if (!body) continue;
        const game::StickmanEnemy* from = bullet->stickmanEnemy.get();
        field.shots.push_back({bullet->transform().position(), body->velocity(),
                               from ? PlainName(from->gameObject().name) : std::string()});
    }
    // Only the remaining killer triggers become traps, and only those with a collider, whose
    // bounds give the area.
    for (const game::KillerTrigger* trap : engine::FindObjectsOfType<game::KillerTrigger>()) {
        // An enemy's weapon moves with it and is counted in its reach.
        if (dynamic_cast<const game::StickmanEnemy*>(trap->stickmanParent.get())) continue;
        if (const auto* collider = trap->GetComponent<engine::Collider>())
            field.traps.push_back({collider->bounds()});
    }
    for (const game::QuenbyCoin* coin : engine::FindObjectsOfType<game::QuenbyCoin>())
        if (!coin->collected()) field.coins.push_back(coin->transform().position());
    // Keys and blocks share one list, so the snapshot does not tell them apart.
    for (const game::ChestKey* key : engine::FindObjectsOfType<game::ChestKey>())
        field.prizes.push_back(key->transform().position());
    // A block that is also an enemy is left out here, so it is not marked as something to walk
    // into.
    for (const game::MoneyBlock* block : engine::FindObjectsOfType<game::MoneyBlock>())
        if (!block->GetComponent<game::StickmanEnemy>()) field.prizes.push_back(block->transform().position());
    return field;
}
