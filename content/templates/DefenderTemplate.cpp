#include "content/templates/DefenderTemplate.h"

#include "content/templates/StickFigure.h"
#include "engine/core/GameObject.h"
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

}  // namespace

StickmanDefender* DefenderTemplate::Build() { return Build(engine::World::Current().templates()); }

StickmanDefender* DefenderTemplate::Build(engine::Scene& scene) {
    engine::GameObject& root = *StickFigure::BuildDefender(scene, DefenderStyle());
    auto& defender = *root.AddComponent<StickmanDefender>();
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
    // The body rests while the creature is drawn on; the level makes it fall and collide. It never tips
    // over: the character manager turns it.
    auto& body = *root.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    engine::GameObject& feet = *engine::GameObject::Create("Movement Collider", *root.scene());
    feet.transform().SetParent(&root.transform(), false);
    auto& movement = *feet.AddComponent<engine::BoxCollider>();
    // The skeleton's box until the drawn shape refits it.
    const float height = DefenderStyle().height;
    movement.SetSize({0.35f * height, height, 0.25f * height});
    movement.SetCenter({0, height / 2, 0});
    movement.SetEnabled(false);
    defender.movementCollider = &movement;
    return &defender;
}

}  // namespace game
