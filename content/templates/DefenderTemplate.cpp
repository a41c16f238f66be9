#include "content/templates/DefenderTemplate.h"

#include "content/effects/CombatEffects.h"
#include "content/effects/ParticleLooks.h"
#include "content/templates/StickFigure.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CreatePrimitive.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/SoundCues.h"
#include "game/combat/HealthBarController.h"
#include "game/combat/Projectile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BlobShadow.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/StickmanDefender.h"
#include "game/drawing/DrawPoint.h"

namespace game {
namespace {

// Neutral and thin, should it be shown for debugging.
StickFigureStyle DefenderStyle() { return {{0.55f, 0.58f, 0.66f, 1}, 1.8f, 0.05f}; }

// The labels of the attach points, in the list's order.
constexpr BodyPart kPointLabels[] = {BodyPart::HEAD,      BodyPart::TORSO,     BodyPart::LEFT_ARM,
                                     BodyPart::RIGHT_LEG, BodyPart::RIGHT_ARM, BodyPart::LEFT_LEG};

// Fighting tuning: ten blows of an ordinary enemy, health back after three quiet seconds.
constexpr float kHealth = 10;
constexpr float kRegainPeriod = 3;  // seconds

// The bare-handed shot: a blob of ink, scaled down to 0.12 when thrown (so about 0.3 m across).
engine::GameObject& InkShot(engine::Scene& scene) {
    engine::GameObject& shot = *engine::GameObject::Create("Ink Shot", scene);
    shot.layer = engine::Layers::NameToLayer("Projectile");
    engine::GameObject& blob = *engine::CreatePrimitive(engine::PrimitiveType::Sphere, "Ink Blob", scene);
    blob.transform().SetParent(&shot.transform(), false);
    blob.transform().SetLocalScale(engine::Vector3(2.5f));
    blob.layer = shot.layer;
    if (auto* renderer = blob.GetComponent<engine::MeshRenderer>())
        renderer->SetSharedMaterial(engine::MakeMaterial("Ink", {0.12f, 0.12f, 0.14f, 1}));
    // Ink splashes where it strikes.
    shot.AddComponent<Projectile>()->OnImpact.AddPersistentListener<engine::GameObject>(
        CombatEffects::Get().inkSplash, [](engine::GameObject& splash, engine::Vector3 at) {
            engine::Instantiate(splash, at, engine::kIdentity);
        });
    return shot;
}

engine::GameObject& Quad(engine::GameObject& parent, const char* name, engine::Vector3 at, engine::Vector3 size,
                         engine::Color color) {
    engine::GameObject& quad = *engine::GameObject::Create(name, *parent.scene());
    quad.AddComponent<engine::MeshFilter>()->sharedMesh = engine::Primitives::GetMesh(engine::PrimitiveType::Cube);
    quad.transform().SetParent(&parent.transform(), false);
    quad.transform().SetLocalPosition(at);
    quad.transform().SetLocalScale(size);
    auto material = engine::MakeMaterial(name, color);
    material->lit = false;
    quad.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return quad;
}

// A flat green bar over a dark back, above the head; hidden until the creature has landed. The fill hangs
// from a pivot at its left end so that shrinking it empties the bar from the right.
HealthBarController& FloatingBar(engine::GameObject& root, float height) {
    engine::GameObject& bar = *engine::GameObject::Create("Health Bar", *root.scene());
    bar.transform().SetParent(&root.transform(), false);
    bar.transform().SetLocalPosition({0, height + 0.35f, 0});
    constexpr float width = 0.9f, thickness = 0.12f;
    Quad(bar, "Health Back", {0, 0, 0.01f}, {width + 0.06f, thickness + 0.06f, 0.01f}, {0.15f, 0.15f, 0.18f, 1});
    engine::GameObject& pivot = *engine::GameObject::Create("Health Pivot", *root.scene());
    pivot.transform().SetParent(&bar.transform(), false);
    pivot.transform().SetLocalPosition({-width / 2, 0, 0});
    Quad(pivot, "Health Fill", {width / 2, 0, 0}, {width, thickness, 0.012f}, {0.3f, 0.85f, 0.35f, 1});
    auto& controller = *bar.AddComponent<HealthBarController>();
    controller.healthBarPivot = &pivot.transform();
    bar.SetActive(false);
    return controller;
}

}  // namespace

StickmanDefender* DefenderTemplate::Build() { return Build(engine::World::Current().templates()); }

StickmanDefender* DefenderTemplate::Build(engine::Scene& scene) {
    engine::GameObject& root = *StickFigure::BuildDefender(scene, DefenderStyle());
    auto& defender = *root.AddComponent<StickmanDefender>();
    SoundCues& cues = SoundCues::InWorld();
    defender.OnHealthChanged.AddPersistentListener(&cues, &SoundCues::CreatureHurt);
    defender.OnShotFired.AddPersistentListener(&cues, &SoundCues::CreatureThrew);
    const auto points = StickFigure::AttachPoints(root);
    for (size_t i = 0; i < points.size(); ++i) {
        auto* point = points[i]->gameObject().AddComponent<DrawPoint>();
        point->bodyPart = kPointLabels[i];
        defender.attachPoints.emplace_back(point);
    }
    // The skeleton's meshes: everything drawn under it but the hidden point markers and the shadow. They
    // are not drawn: the creature is what the player draws, and bones sticking out of the strokes (arms
    // at rest hang down, drawn ones rarely do) would read as extra limbs. They still give the skeleton's box.
    for (auto* renderer : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        engine::GameObject& object = renderer->gameObject();
        if (object.GetComponent<DrawPoint>() || object.GetComponent<engine::BlobShadow>()) continue;
        renderer->SetEnabled(false);
        defender.selfRenderers.emplace_back(renderer);
    }
    // The fighter. Its body rests while the creature is drawn on; the level makes it fall and collide. It
    // never tips over: the character manager turns it. A hit box round the skeleton (its centre is where a
    // bare-handed shot starts) and a movement box that the character manager fits to the drawing; both
    // come on when the creature is sent, out of the way of the drawing's ray casts until then.
    const float height = DefenderStyle().height;
    root.layer = engine::Layers::NameToLayer("MainCharacter");
    auto& body = *root.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    // As heavy as an enemy: a blow's push of 100 moves it about half a metre in the 0.1 s it lasts, rather
    // than throwing it ten metres (and through the thin finish volume).
    body.SetMass(20);
    body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    auto& hitBox = *root.AddComponent<engine::BoxCollider>();
    hitBox.SetSize({0.35f * height, height, 0.25f * height});
    hitBox.SetCenter({0, height / 2, 0});
    hitBox.SetEnabled(false);
    defender.selfCollider = &hitBox;
    engine::GameObject& feet = *engine::GameObject::Create("Movement Collider", *root.scene());
    feet.transform().SetParent(&root.transform(), false);
    feet.layer = root.layer;  // the creature's own shots pass through it
    auto& movement = *feet.AddComponent<engine::BoxCollider>();
    // The skeleton's box until the drawn shape refits it.
    movement.SetSize({0.35f * height, height, 0.25f * height});
    movement.SetCenter({0, height / 2, 0});
    movement.SetEnabled(false);
    defender.movementCollider = &movement;

    defender.health = kHealth;
    defender.regeneratesHealth = true;
    defender.regainHealthPeriod = kRegainPeriod;
    defender.targetColor = {1, 0.25f, 0.25f, 1};
    defender.deathParticles = CombatEffects::Get().inkSplash;
    defender.currentProjectile = &InkShot(scene);
    defender.healthBarController = &FloatingBar(root, height);

    engine::GameObject& spin = *engine::GameObject::Create("Spin Sparks", scene);
    spin.transform().SetParent(&root.transform(), false);
    spin.transform().SetLocalPosition({0, height / 2, 0});
    auto& sparks = *spin.AddComponent<engine::ParticleSystem>();
    particles::Spin(sparks);
    defender.spinParticles = &sparks;
    return &defender;
}

}  // namespace game
