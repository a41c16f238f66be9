#include "content/templates/StickFigure.h"

#include <map>
#include <string>
#include <tuple>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"
#include "engine/physics/BlobShadow.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/TubeMesh.h"

namespace game {
namespace {

using engine::GameObject;
using engine::PrimitiveType;
using engine::StickBone;
using engine::Vector3;

// What every figure of a world shares: materials by colour (r, g, b, a), rods by direction and radius.
using Key = std::tuple<float, float, float, float>;
struct SharedParts {
    std::map<Key, engine::MaterialPtr> materials;
    std::map<Key, engine::MeshPtr> rods;
    engine::MeshPtr marker;
    engine::MaterialPtr shadow;
};

SharedParts& Shared() { return engine::WorldLocal<SharedParts>(); }

engine::MaterialPtr SharedMaterial(engine::Color color) {
    engine::MaterialPtr& material = Shared().materials[{color.r, color.g, color.b, color.a}];
    if (!material) material = engine::MakeMaterial("Stick Figure", color);
    return material;
}

GameObject& Child(GameObject& parent, std::string name, Vector3 localPosition) {
    GameObject& child = *GameObject::Create(std::move(name), *parent.scene());
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition(localPosition);
    return child;
}

// Draws `mesh` on `object` with the figure's colour.
void Dress(GameObject& object, engine::MeshPtr mesh, engine::Color color) {
    object.AddComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
    object.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(SharedMaterial(color));
}

// A rounded rod from the origin along `direction` (bone space), shared by every figure of these sizes:
// round ends of the rod's own radius let neighbouring segments meet at the joints.
engine::MeshPtr RodMesh(Vector3 direction, float radius) {
    engine::MeshPtr& mesh = Shared().rods[{direction.x, direction.y, direction.z, radius}];
    if (!mesh) {
        mesh = std::make_shared<engine::Mesh>();
        engine::TubeOptions options;
        options.sides = 12;
        engine::TubeMesh::Build(*mesh, std::vector<Vector3>{engine::vec3::zero, direction}, radius, options);
        mesh->name = "Stick Figure Rod";
        mesh->shared = true;
    }
    return mesh;
}

// A sphere 0.1 across, so the marker needs no scale on the attach point (the strokes hung there keep
// their own scale).
engine::MeshPtr MarkerMesh() {
    engine::MeshPtr& mesh = Shared().marker;
    if (!mesh) {
        mesh = std::make_shared<engine::Mesh>(*engine::Primitives::GetMesh(PrimitiveType::Sphere));
        std::vector<Vector3> vertices = mesh->vertices();
        for (Vector3& v : vertices) v *= 0.1f;
        mesh->SetVertices(std::move(vertices));
        mesh->name = "Attach Point Marker";
    }
    return mesh;
}

// A round shadow on the ground under the feet: it stays put while the clips bob and swing the figure, and
// stays on the ground while the figure jumps.
void AddBlobShadow(GameObject& root, float height) {
    engine::MaterialPtr& material = Shared().shadow;
    if (!material) {
        material = engine::MakeMaterial("Blob Shadow", {0.1f, 0.12f, 0.2f, 0.22f});
        material->lit = false;
    }
    GameObject& shadow = Child(root, "Blob Shadow", {0, 0.012f, 0});
    // The cylinder is 2 high and 1 across: a disc 0.45 × height across and 1 cm thin.
    shadow.transform().SetLocalScale({0.45f * height, 0.005f, 0.45f * height});
    shadow.AddComponent<engine::MeshFilter>()->sharedMesh =
        engine::Primitives::GetMesh(PrimitiveType::Cylinder);
    auto* renderer = shadow.AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(material);
    renderer->castShadows = false;
    shadow.AddComponent<engine::BlobShadow>();
}

std::string Name(StickBone bone) { return std::string(engine::StickFigurePoses::BoneName(bone)); }

struct Skeleton {
    GameObject* root;
    std::map<StickBone, GameObject*> bones;
};

// Proportions as fractions of the height: legs half of it, torso 0.3, head 0.16 across; arms and legs
// start close to the torso's ends, as a stick figure is drawn.
Skeleton Build(engine::Scene& scene, const char* name, const StickFigureStyle& style) {
    const float h = style.height, r = style.thickness / 2;
    const engine::Color c = style.color;
    Skeleton s;
    s.root = GameObject::Create(name, scene);
    auto bone = [&](StickBone b, GameObject& parent, Vector3 at) -> GameObject& {
        GameObject& created = Child(parent, Name(b), at);
        s.bones[b] = &created;
        return created;
    };
    auto rod = [&](GameObject& b, Vector3 direction, float radius) {
        Dress(Child(b, b.name + " Mesh", engine::vec3::zero), RodMesh(direction, radius), c);
    };

    const float leg = 0.25f * h, torso = 0.3f * h, upperArm = 0.17f * h, lowerArm = 0.16f * h;
    GameObject& hips = bone(StickBone::Hips, *s.root, {0, 2 * leg, 0});
    GameObject& spine = bone(StickBone::Spine, hips, {0, 0, 0});
    GameObject& body = Child(spine, "Body", engine::vec3::zero);
    Dress(body, RodMesh({0, torso, 0}, 1.3f * r), c);
    GameObject& head = bone(StickBone::Head, spine, {0, torso, 0});
    GameObject& skull = Child(head, "Head Mesh", {0, 0.1f * h, 0});
    skull.transform().SetLocalScale(Vector3(0.16f * h));
    Dress(skull, engine::Primitives::GetMesh(PrimitiveType::Sphere), c);

    const float shoulder = 0.035f * h, hip = 0.03f * h;
    GameObject& upperArmL = bone(StickBone::UpperArmL, spine, {-shoulder, 0.27f * h, 0});
    GameObject& lowerArmL = bone(StickBone::LowerArmL, upperArmL, {0, -upperArm, 0});
    GameObject& upperArmR = bone(StickBone::UpperArmR, spine, {shoulder, 0.27f * h, 0});
    GameObject& lowerArmR = bone(StickBone::LowerArmR, upperArmR, {0, -upperArm, 0});
    GameObject& upperLegL = bone(StickBone::UpperLegL, hips, {-hip, 0, 0});
    GameObject& lowerLegL = bone(StickBone::LowerLegL, upperLegL, {0, -leg, 0});
    GameObject& upperLegR = bone(StickBone::UpperLegR, hips, {hip, 0, 0});
    GameObject& lowerLegR = bone(StickBone::LowerLegR, upperLegR, {0, -leg, 0});
    for (GameObject* arm : {&upperArmL, &upperArmR}) rod(*arm, {0, -upperArm, 0}, r);
    for (GameObject* arm : {&lowerArmL, &lowerArmR}) rod(*arm, {0, -lowerArm, 0}, r);
    for (GameObject* legBone : {&upperLegL, &upperLegR, &lowerLegL, &lowerLegR})
        rod(*legBone, {0, -leg, 0}, r);
    AddBlobShadow(*s.root, h);
    s.root->AddComponent<engine::Animator>();
    return s;
}

engine::Scene& TemplateStore() { return engine::World::Current().templates(); }

}  // namespace

GameObject* StickFigure::BuildDefender(const StickFigureStyle& style) {
    return BuildDefender(TemplateStore(), style);
}

GameObject* StickFigure::BuildDefender(engine::Scene& scene, const StickFigureStyle& style) {
    Skeleton s = Build(scene, "Defender", style);
    const float h = style.height;
    // Each point sits on the bone whose strokes it carries, half-way along the limb.
    const std::array<std::pair<StickBone, Vector3>, 6> points{{
        {StickBone::Head, {0, 0.1f * h, 0}},
        {StickBone::Spine, {0, 0.15f * h, 0}},
        {StickBone::UpperArmL, {0, -0.085f * h, 0}},
        {StickBone::UpperLegL, {0, -0.125f * h, 0}},
        {StickBone::UpperArmR, {0, -0.085f * h, 0}},
        {StickBone::UpperLegR, {0, -0.125f * h, 0}},
    }};
    for (size_t i = 0; i < points.size(); ++i) {
        auto [bone, at] = points[i];
        GameObject& point = Child(*s.bones[bone], kAttachPointNames[i], at);
        // The marker: a small sphere on the point itself, shown only for debugging.
        point.AddComponent<engine::MeshFilter>()->sharedMesh = MarkerMesh();
        auto* marker = point.AddComponent<engine::MeshRenderer>();
        marker->SetSharedMaterial(SharedMaterial({1.0f, 0.3f, 0.6f, 1}));
        marker->SetEnabled(false);
    }
    return s.root;
}

StickFigureStyle StickFigure::EnemyStyle() { return {{0.9f, 0.25f, 0.25f, 1}, 1.8f, 0.09f}; }

GameObject* StickFigure::BuildEnemyBody(const StickFigureStyle& style) {
    return BuildEnemyBody(TemplateStore(), style);
}

GameObject* StickFigure::BuildEnemyBody(engine::Scene& scene, const StickFigureStyle& style) {
    Skeleton s = Build(scene, "Enemy Body", style);
    s.root->GetComponent<engine::Animator>()->SetController(engine::AnimatorController::StickFigure(true));
    return s.root;
}

namespace {
engine::Transform* FindNamed(engine::Transform& under, std::string_view name) {
    for (engine::Transform* child : under.children()) {
        if (child->gameObject().name == name) return child;
        if (engine::Transform* found = FindNamed(*child, name)) return found;
    }
    return nullptr;
}
}  // namespace

std::vector<engine::Transform*> StickFigure::AttachPoints(const GameObject& figure) {
    std::vector<engine::Transform*> points;
    points.reserve(std::size(kAttachPointNames));
    for (const char* name : kAttachPointNames) points.push_back(FindNamed(figure.transform(), name));
    return points;
}

engine::Transform* StickFigure::FindBone(const GameObject& figure, StickBone bone) {
    return FindNamed(figure.transform(), engine::StickFigurePoses::BoneName(bone));
}

}  // namespace game
