#include "content/templates/EnemyTemplates.h"

#include <functional>
#include <map>

#include "content/Shapes.h"
#include "content/effects/OneShotEffect.h"
#include "content/effects/ParticleLooks.h"
#include "content/templates/StickFigure.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"
#include "game/audio/SoundCues.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/TrailRenderer.h"
#include "game/combat/BulletController.h"
#include "game/combat/HealthBarController.h"
#include "game/combat/KillerTrigger.h"
#include "game/combat/ShootingWeapon.h"
#include "game/combat/SimpleShootingWeapon.h"
#include "game/combat/StickmanEnemy.h"
#include "game/combat/StickmanEnemyAerial.h"
#include "game/combat/StickmanEnemyAnimation.h"
#include "game/combat/StickmanEnemyBlob.h"
#include "game/combat/StickmanEnemyJumper.h"
#include "game/combat/StickmanEnemyPusher.h"
#include "game/combat/StickmanEnemyShooter.h"
#include "game/screens/ParticleTrail.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Strong red for the common enemy; every variant its own colour and size, so a fight reads at a glance.
namespace look {
constexpr Color RED{0.9f, 0.16f, 0.16f, 1};
constexpr Color BRUTE{0.6f, 0.06f, 0.1f, 1};
constexpr Color ARCHER{0.95f, 0.42f, 0.16f, 1};
constexpr Color AERIAL{0.62f, 0.24f, 0.88f, 1};
constexpr Color BLOB{0.25f, 0.72f, 0.3f, 1};
constexpr Color JUMPER{0.18f, 0.48f, 0.95f, 1};
constexpr Color PUSHER{0.98f, 0.6f, 0.08f, 1};
constexpr Color SHOOTER{0.85f, 0.16f, 0.55f, 1};
constexpr Color BOSS{0.45f, 0.04f, 0.08f, 1};
constexpr Color HIT{1, 1, 1, 1};  // the blink of a hit: a flash of white
constexpr Color BULLET{0.25f, 0.05f, 0.08f, 1};
constexpr Color BAR_BACK{0.15f, 0.12f, 0.14f, 1};
constexpr Color BAR_FILL{0.95f, 0.2f, 0.2f, 1};
}  // namespace look

struct Fighter {
    Color color;
    float height;     // world units, feet to head
    float thickness;  // world units, limb diameter
    float health;
    float speed = 2.2f;  // metres per second on the mesh
    float attack = 1;
    float attackCooldown = 1;  // seconds
};

GameObject& Child(GameObject& parent, const std::string& name, Vector3 localPosition) {
    GameObject& child = *GameObject::Create(name, *parent.scene());
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition(localPosition);
    return child;
}

// An effect that waits on a fighter until its behaviour plays it (a muzzle flash, a charge, a daze).
engine::ParticleSystem& OnDemand(GameObject& parent, const std::string& name, Vector3 localPosition,
                                 void (*look)(engine::ParticleSystem&), bool loop = false) {
    auto& effect = *Child(parent, name, localPosition).AddComponent<engine::ParticleSystem>();
    look(effect);
    effect.playOnAwake = false;
    effect.loop = loop;
    return effect;
}

struct Shared {
    bool built = false;
    std::map<std::string, engine::Ref<GameObject>> byType;
    engine::Ref<GameObject> bullet;
    engine::Ref<GameObject> death;
    engine::Ref<GameObject> spark;
};

Shared& Cache() { return engine::WorldLocal<Shared>(); }

// A bar of back and fill above the head; the pivot sits at the bar's left end, so its x scale is the fill.
HealthBarController& AddHealthBar(GameObject& root, float height) {
    GameObject& bar = Child(root, "Health Bar", {0, height + 0.35f, 0});
    const float width = 0.5f + 0.25f * height;
    GameObject& back = Child(bar, "Back", {0, 0, 0.01f});
    back.transform().SetLocalScale({width + 0.06f, 0.16f, 0.02f});
    AddShape(back, engine::PrimitiveType::Cube, look::BAR_BACK);
    GameObject& pivot = Child(bar, "Pivot", {-width / 2, 0, 0});
    GameObject& fill = Child(pivot, "Fill", {width / 2, 0, 0});
    fill.transform().SetLocalScale({width, 0.1f, 0.03f});
    AddShape(fill, engine::PrimitiveType::Cube, look::BAR_FILL);
    auto& controller = *bar.AddComponent<HealthBarController>();
    controller.healthBarPivot = &pivot.transform();
    return controller;
}

// The root carries the fighter: body, collider, agent, behaviour `T`; the figure under it grows in and
// breathes on its own, so the variants' squashes of the root do not fight the breath.
template <class T>
T& BuildFighter(engine::Scene& store, const std::string& type, const Fighter& f, bool walks = true) {
    Shared& shared = Cache();
    GameObject& root = *GameObject::Create("Enemy " + type, store);
    root.layer = engine::Layers::NameToLayer("Enemy");
    StickFigureStyle style{f.color, f.height, f.thickness};
    GameObject& body = *StickFigure::BuildEnemyBody(store, style);
    body.transform().SetParent(&root.transform(), false);
    body.AddComponent<StickmanEnemyAnimation>();

    auto& rigidbody = *root.AddComponent<engine::Rigidbody>();
    // Heavy enough that a shot's push of 100 moves it about half a metre in the 0.1 s it lasts.
    rigidbody.SetMass(20);
    rigidbody.SetDrag(2);
    rigidbody.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    rigidbody.SetIsKinematic(!walks);
    auto& collider = *root.AddComponent<engine::CapsuleCollider>();
    const float radius = std::max(0.28f, 0.16f * f.height);
    collider.SetRadius(radius);
    collider.SetHeight(f.height);
    collider.SetCenter({0, f.height / 2, 0});
    auto& agent = *root.AddComponent<engine::NavMeshAgent>();
    agent.speed = f.speed;
    agent.radius = radius;
    agent.height = f.height;
    agent.angularSpeed = 360;

    auto& enemy = *root.AddComponent<T>();
    enemy.health = f.health;
    enemy.attack = f.attack;
    enemy.attackCooldown = f.attackCooldown;
    enemy.targetColor = look::HIT;
    enemy.deathParticles = shared.death;
    enemy.healthBarController = &AddHealthBar(root, f.height);
    SoundCues& cues = SoundCues::InWorld();
    enemy.OnHealthChanged.AddPersistentListener(&cues, &SoundCues::EnemyHurt);
    enemy.OnStickmanDeath.AddPersistentListener(&cues, &SoundCues::EnemyDied);
    shared.byType[type] = &root;
    return enemy;
}

GameObject& BuildBullet(engine::Scene& store) {
    GameObject& bullet = *GameObject::Create("Enemy Bullet", store);
    bullet.transform().SetLocalScale(Vector3(0.28f));
    AddShape(bullet, engine::PrimitiveType::Sphere, look::BULLET);
    auto& body = *bullet.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    body.SetMass(0.2f);
    bullet.AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    auto& controller = *bullet.AddComponent<BulletController>();
    controller.hitParticles = Cache().spark;
    return bullet;
}

void BuildAll(engine::Scene& store) {
    Shared& shared = Cache();
    shared.death = &OneShotEffect(store, "Enemy Death", particles::Explosion,
                           {{0.95f, 0.2f, 0.2f, 1}, {1.0f, 0.55f, 0.2f, 1}, {0.3f, 0.1f, 0.1f, 1}});
    shared.spark = &OneShotEffect(store, "Bullet Spark", particles::Sparkle);
    shared.bullet = &BuildBullet(store);

    BuildFighter<StickmanEnemy>(store, "StickmanEnemy", {look::RED, 1.8f, 0.09f, 3, 2.8f});
    // The first fights' red: slower than a walking creature's retreat, two shots down, slow to strike again.
    BuildFighter<StickmanEnemy>(store, "StickmanRookie", {look::RED, 1.7f, 0.08f, 2, 2.0f, 1, 1.5f});

    // A big, slow red with a club: the club's volume strikes as well as the body.
    auto& brute = BuildFighter<StickmanEnemy>(store, "StickmanBrute", {look::BRUTE, 2.4f, 0.16f, 8, 1.5f, 2, 1.5f});
    GameObject& club = Child(brute.gameObject(), "Club", {0.45f, 1.1f, 0.45f});
    club.transform().SetLocalScale({0.3f, 0.3f, 0.9f});
    AddShape(club, engine::PrimitiveType::Cube, look::BRUTE);
    club.AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    auto& clubHit = *club.AddComponent<KillerTrigger>();
    clubHit.attack = 1;
    clubHit.cooldown = 1.2f;
    clubHit.stickmanParent = &brute;

    // Walks up to a few metres and shoots aimed, charged shots.
    auto& archer = BuildFighter<StickmanEnemy>(store, "StickmanArcher", {look::ARCHER, 1.8f, 0.08f, 2, 1.4f});
    archer.GetComponent<engine::NavMeshAgent>()->stoppingDistance = 4.5f;
    GameObject& bow = Child(archer.gameObject(), "Bow", {0.3f, 1.2f, 0.5f});
    bow.transform().SetLocalScale({0.12f, 0.5f, 0.12f});
    AddShape(bow, engine::PrimitiveType::Cube, look::BULLET);
    auto& gun = *bow.AddComponent<ShootingWeapon>();
    gun.shootParticles = &OnDemand(archer.gameObject(), "Muzzle Flash", {0.3f, 1.3f, 0.7f}, particles::Sparkle);
    gun.OnShotFired.AddPersistentListener(&SoundCues::InWorld(), &SoundCues::EnemyShot);
    gun.projectile = shared.bullet;
    gun.impulseForce = 1.6f;  // a 0.2 kg bullet: 8 m/s
    gun.detectionRadius = 8;
    gun.shootingCooldown = 1.6f;
    // No charge-up: it squashes the archer to a tenth of its height, and the bow with it, so the charged
    // shot left from the ankles and died on the floor.
    gun.loadsBeforShooting = false;
    gun.loadingColor = {1, 0.95f, 0.3f, 1};

    auto& blobGrandchild =
        BuildFighter<StickmanEnemyBlob>(store, "StickmanEnemyBlob Grandchild", {look::BLOB, 1.3f, 0.22f, 1, 2.8f});
    auto& blobChild =
        BuildFighter<StickmanEnemyBlob>(store, "StickmanEnemyBlob Child", {look::BLOB, 1.3f, 0.22f, 2, 2.5f});
    blobChild.childEnemies = &blobGrandchild.gameObject();
    auto& blob = BuildFighter<StickmanEnemyBlob>(store, "StickmanEnemyBlob", {look::BLOB, 1.3f, 0.22f, 3, 2.2f});
    blob.childEnemies = &blobChild.gameObject();
    for (StickmanEnemyBlob* each : {&blob, &blobChild, &blobGrandchild}) each->multiplyParticles = shared.spark;

    auto& jumper = BuildFighter<StickmanEnemyJumper>(store, "StickmanEnemyJumper", {look::JUMPER, 1.6f, 0.08f, 3});
    jumper.jumpingForce = 2.2f;  // a hop the camera keeps in view
    jumper.jumpingTime = 0.6f;
    jumper.detectionRadius = 9;
    jumper.jumpParticles = shared.spark;
    // Its landing raises the dust.
    jumper.OnJumperStomp.AddPersistentListener<engine::ParticleSystem>(
        &OnDemand(jumper.gameObject(), "Stomp Dust", {0, 0.05f, 0}, particles::Dust),
        [](engine::ParticleSystem& dust) { dust.Play(); });

    auto& pusher =
        BuildFighter<StickmanEnemyPusher>(store, "StickmanEnemyPusher", {look::PUSHER, 2.0f, 0.14f, 5, 0, 1, 1});
    pusher.loadingColor = {1, 0.95f, 0.75f, 1};
    pusher.impulseForce = 170;  // 20 kg: a dash of about 8 m/s
    pusher.loadingTime = 0.8f;
    pusher.invincibleWhenLoading = true;
    pusher.explosionParticles = shared.spark;
    // It glitters while it charges, flares as it dashes and sees stars between dashes.
    pusher.loadingParticles = {&OnDemand(pusher.gameObject(), "Charge", {0, 0.3f, 0}, particles::Sparkle, true)};
    pusher.fireParticles = {&OnDemand(pusher.gameObject(), "Dash Flare", {0, 1.0f, -0.4f}, particles::Explosion)};
    pusher.stunnedParticles = &OnDemand(pusher.gameObject(), "Dazed", {0, 2.2f, 0}, particles::Spin, true);
    auto& trail = *Child(pusher.gameObject(), "Trail", {0, 1.0f, 0}).AddComponent<engine::TrailRenderer>();
    trail.startWidth = 0.5f;
    trail.SetEnabled(false);
    // Red stars over its head as it starts charging, a warning; puffs of dust left along its dash.
    pusher.OnEnemyLoading.AddPersistentListener<engine::ParticleSystem>(
        &OnDemand(pusher.gameObject(), "Alarm", {0, 2.3f, 0}, particles::Alarm),
        [](engine::ParticleSystem& alarm) { alarm.Play(); });
    auto& dashDust = *Child(pusher.gameObject(), "Dash Dust", {0, 0.1f, 0}).AddComponent<ParticleTrail>();
    dashDust.particlePrefab = &OneShotEffect(store, "Dust Puff", particles::Dust);
    dashDust.particleTrailTime = 0.4f;  // the dash's length
    dashDust.particleDropPeriod = 0.08f;
    pusher.OnEnemyPushing.AddPersistentListener(&dashDust, &ParticleTrail::SetParticleTrail);

    // A turret: four barrels around its chest, a quarter turn after every volley.
    auto& shooter = BuildFighter<StickmanEnemyShooter>(store, "StickmanEnemyShooter",
                                                       {look::SHOOTER, 1.7f, 0.12f, 5, 0}, false);
    shooter.movesTowardsTarget = false;
    shooter.impulseForce = 1.4f;  // 7 m/s
    shooter.detectionRadius = 9;
    shooter.shootingCooldown = 1.4f;
    shooter.loadsBeforShooting = true;
    shooter.loadingColor = {1, 0.9f, 0.4f, 1};
    for (Vector3 direction : {Vector3{1, 0, 0}, Vector3{-1, 0, 0}, Vector3{0, 0, 1}, Vector3{0, 0, -1}}) {
        GameObject& barrel = Child(shooter.gameObject(), "Barrel", direction * 0.7f + Vector3{0, 1.1f, 0});
        barrel.transform().SetLocalScale(Vector3(0.18f));
        AddShape(barrel, engine::PrimitiveType::Cube, look::BULLET);
        auto& weapon = *barrel.AddComponent<SimpleShootingWeapon>();
        weapon.shootParticles =
            &OnDemand(shooter.gameObject(), "Muzzle Flash", direction * 0.85f + Vector3{0, 1.1f, 0}, particles::Sparkle);
        // The four barrels fire together: one of them is heard.
        if (direction.x > 0) weapon.OnShotFired.AddPersistentListener(&SoundCues::InWorld(), &SoundCues::EnemyShot);
        weapon.projectile = shared.bullet;
        weapon.bulletBurst = 3;
        weapon.burstPeriod = 0.15f;
        shooter.weapons.emplace_back(&weapon);
    }

    // The carrier floats over the fight, drops pairs of reds and patrols two points beside where it came.
    auto& aerial = BuildFighter<StickmanEnemyAerial>(store, "StickmanEnemyAerial", {look::AERIAL, 1.5f, 0.1f, 6, 2});
    aerial.gameObject().GetComponentInChildren<StickmanEnemyAnimation>(true)->transform().SetLocalPosition({0, 1.2f, 0});
    aerial.GetComponent<engine::Rigidbody>()->SetUseGravity(false);
    aerial.enemyTemplate = shared.byType["StickmanEnemy"];
    aerial.spawningEnemyPeriod = 3.5f;
    aerial.spawningOffset = {0.8f, 0, 0};
    aerial.loadingTime = 0.5f;
    aerial.waypoints = {{-3, 0, 0}, {3, 0, 0}};
    aerial.waypointsFromSpawn = true;
    aerial.maxEnemies = 5;
    aerial.spawningParticles = &OnDemand(aerial.gameObject(), "Drop Puff", {0, 0.4f, 0}, particles::Dust);

    // Big and decisive: killing it wins the level (a boss level goes through its loot). Eighteen shots
    // make a fight of about half a minute with the creature backing off between volleys; its mace reaches
    // farther than its body, so it cannot be stood next to.
    auto& boss = BuildFighter<StickmanEnemy>(store, "StickmanBoss", {look::BOSS, 3.6f, 0.26f, 18, 1.7f, 2, 1.2f});
    boss.triggersWinLevelAfterDeath = true;
    boss.repelForce = 40;
    GameObject& mace = Child(boss.gameObject(), "Mace", {0.5f, 1.6f, 0.5f});
    mace.transform().SetLocalScale({0.45f, 0.45f, 1.2f});
    AddShape(mace, engine::PrimitiveType::Cube, look::BRUTE);
    mace.AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    auto& maceHit = *mace.AddComponent<KillerTrigger>();
    maceHit.attack = 2;
    maceHit.cooldown = 1.5f;
    maceHit.stickmanParent = &boss;
}

Shared& Built() {
    Shared& shared = Cache();
    if (!shared.built) {
        shared.built = true;
        BuildAll(engine::World::Current().templates());
    }
    return shared;
}

}  // namespace

engine::GameObject* EnemyTemplates::Find(const std::string& type) {
    const auto& byType = Built().byType;
    const auto found = byType.find(type);
    return found == byType.end() ? nullptr : found->second.get();
}

std::vector<std::string> EnemyTemplates::Types() {
    std::vector<std::string> types;
    for (const auto& [type, original] : Built().byType) types.push_back(type);
    return types;
}

engine::GameObject* EnemyTemplates::Bullet() { return Built().bullet.get(); }

}  // namespace game
