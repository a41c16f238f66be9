#include "game/creature/CharacterMaker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CreatePrimitive.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Polyline.h"
#include "engine/render/TubeMesh.h"
#include "engine/routine/Routine.h"
#include "game/combat/StickmanDefender.h"
#include "game/creature/BodyMarker.h"
#include "game/creature/CharacterManager.h"
#include "game/creature/DrawPoint.h"
#include "game/creature/MonsterBodyPart.h"

namespace game {
namespace {

// The caps take the top-left ninth of a brush texture.
constexpr engine::UvRect kCapRect{0, 0, 1.0f / 3, 1.0f / 3};

engine::Color WithAlpha(engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

// The measuring collider only answers box and sphere-cast questions, and cooking a collider costs far more
// per triangle than building the tube: it gets a lighter tube of the same line, its points thinned to keep
// the shape within a quarter of the radius (a stroke sampled every frame has many nearly collinear ones).
constexpr float kMeasuringTolerance = 0.25f;  // of the tube's radius

engine::MeshPtr MeasuringMesh(const engine::TubeMesh& tube) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Tube Collider";
    engine::TubeMesh::Build(*mesh,
                            engine::SimplifyPolyline(tube.points(), tube.radius() * kMeasuringTolerance),
                            tube.radius(), tube.options());
    return mesh;
}

StickmanDefender* CurrentDefender() {
    CharacterManager* manager = CharacterManager::get();
    return manager ? manager->DefenderBeingDrawn() : nullptr;
}

}  // namespace

MonsterBodyPart* CharacterMaker::AddCharacterPart(const engine::LineRenderer& lineRenderer,
                                                  const engine::MaterialPtr& currentMaterial,
                                                  engine::Transform* currentParent) {
    engine::GameObject& object =
        *engine::GameObject::Create("Body Part " + std::to_string(bodyPartIndex), *gameObject().scene());
    ++bodyPartIndex;
    auto& tube = *object.AddComponent<engine::TubeMesh>();
    tube.MarkDynamic();
    object.layer = MonsterBodyPart::MainCharacterLayer();
    tube.SetCapRect(kCapRect);

    auto& part = *object.AddComponent<MonsterBodyPart>();
    if (!hasMonsterParts || monsterParts.empty()) {
        monsterParts.clear();
        hasMonsterParts = true;
        part.isFirstPart = true;
        firstPart = &part;
    }
    monsterParts.emplace_back(&part);

    object.transform().SetParent(currentParent);

    tube.SetRadius(tubeWidth * 0.5f);
    const engine::Transform& line = lineRenderer.transform();
    std::vector<engine::Vector3> points;
    points.reserve(lineRenderer.positionCount());
    for (const engine::Vector3& p : lineRenderer.positions())
        points.push_back((lineRenderer.useWorldSpace ? line.InverseTransformPoint(p) : p) * drawScale);
    tube.SetPoints(std::move(points));

    if (const engine::Camera* camera = engine::Camera::main())
        object.transform().SetRotation(camera->transform().rotation());
    object.transform().SetLocalScale(engine::Vector3(kPartScale));

    AddTubeCaps(tube, currentMaterial);

    auto& renderer = *object.AddComponent<engine::MeshRenderer>();
    if (currentMaterial) {
        renderer.SetMaterial(engine::Instantiate(currentMaterial));
        if (currentMaterial->HasProperty("_Color")) part.assignedColor = currentMaterial->color();
    }
    object.transform().SetPosition(line.position());

    StartCoroutine(BoundsStep(&tube));
    return &part;
}

void CharacterMaker::AddTubeCaps(engine::TubeMesh& tube, const engine::MaterialPtr& material) {
    const auto& points = tube.points();
    const engine::Vector3 ends[2] = {engine::vec3::zero, points.empty() ? engine::vec3::zero : points.back()};
    for (const engine::Vector3& end : ends) {
        engine::GameObject& cap =
            *engine::CreatePrimitive(engine::PrimitiveType::Sphere, "Sphere", *tube.gameObject().scene());
        cap.transform().SetParent(&tube.transform(), false);
        cap.transform().SetLocalPosition(end);
        cap.transform().SetLocalScale(engine::Vector3(2 * tube.radius()));
        if (auto* collider = cap.GetComponent<engine::SphereCollider>()) collider->SetEnabled(false);
        if (material) cap.GetComponent<engine::MeshRenderer>()->SetMaterial(engine::Instantiate(material));
    }
}

engine::Routine CharacterMaker::BoundsStep(engine::Ref<engine::TubeMesh> tube) {
    co_await engine::NextFrame();
    if (!tube) co_return;
    engine::GameObject& object = tube->gameObject();
    // Built now if the generator has not run yet (a stroke handed over after this frame's late update).
    const engine::MeshPtr mesh = tube->mesh();
    if (!mesh) co_return;
    // Rigged in the frame it was drawn (the rig pressed as the stroke ended): the rig measured it by its
    // drawn mesh and has dropped the measuring colliders, and moving the skeleton now would carry the
    // hung strokes away from the drawing.
    const bool rigged = object.GetComponentInParent<StickmanDefender>() != nullptr;
    if (!rigged) object.AddComponent<engine::MeshCollider>()->SetSharedMesh(MeasuringMesh(*tube));
    const engine::Transform& t = object.transform();
    // Uniform scale assumed and rotation ignored: a box as big as the local one, scaled.
    const engine::Bounds local = mesh->bounds();
    const engine::Bounds world(t.TransformPoint(local.center), local.size() * t.lossyScale().x);
    if (firstBoundsAssigned) {
        mainBounds.Encapsulate(world);
    } else {
        mainBounds = world;
        firstBoundsAssigned = true;
    }
    if (!rigged) CenterDefenderOnDrawing();
}

void CharacterMaker::CenterDefenderOnDrawing() {
    StickmanDefender* defender = CurrentDefender();
    if (!defender) return;
    engine::Transform& t = defender->transform();
    initialOffset = t.position() - defender->SelfBounds().center;
    t.SetPosition(mainBounds.center + initialOffset);
}

void CharacterMaker::EraseCharacter() {
    if (!hasMonsterParts) return;
    for (const auto& part : monsterParts)
        if (part) engine::Destroy(&part->gameObject());
    monsterParts.clear();
}

void CharacterMaker::MakeCharacterTransparent() {
    if (!hasMonsterParts) return;
    for (const auto& part : monsterParts) {
        if (!part) continue;
        part->SetColorWhole(WithAlpha(part->TubeColor(), kTransparentAlpha));
    }
}

void CharacterMaker::MakeCharacterOpaque(bool debugRigColor) {
    if (!hasMonsterParts) return;
    StickmanDefender* defender = CurrentDefender();
    for (const auto& part : monsterParts) {
        if (!part) continue;
        if (BodyMarker* marker = part->asignedMarker.get()) {
            part->bodyPart = marker->bodyPart;
        } else if (DrawPoint* torso =
                       defender ? AttachPointOf(*defender, AttachPointIndex(BodyPart::TORSO)) : nullptr) {
            part->transform().SetParent(&torso->transform(), true);
        }
        if (debugRigColor) {
            auto* tube = part->GetComponent<engine::MeshRenderer>();
            if (engine::MaterialPtr material = tube ? tube->material() : nullptr)
                material->SetColor(WithAlpha(material->color(), 1.0f));
        } else {
            part->SetColorWhole(part->assignedColor);
        }
        part->gameObject().layer = MonsterBodyPart::MainCharacterLayer();
        if (auto* collider = part->GetComponent<engine::MeshCollider>()) engine::Destroy(collider);
    }
}

void CharacterMaker::DisplaceCharacterBounds() {
    const float x = mainBounds.center.x;
    mainBounds.center.x += x + 0.4f;
}

MonsterBodyPart* CharacterMaker::GetFirstPart() const { return firstPart.get(); }

void CharacterMaker::SetMonsterParts(PartList list) {
    monsterParts = std::move(list);
    hasMonsterParts = true;
}

}  // namespace game
