/*
 * Keeps a renderer listed in the world's RenderRegistry while it is enabled, and manages its
 * material slots. Each slot pairs a material with a flag telling whether it is this renderer's
 * own; the shared setters start slots afresh with the flag reset, and Own makes the private copy
 * when one is first asked for.
 */
#include "engine/render/Renderer.h"

#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

Renderer::~Renderer() {
    // Handles a renderer destroyed while still registered, which would leave a dangling pointer in
    // the registry; at that point the world itself may already be gone.
    if (registered_ && World::HasCurrent())
        if (auto* registry = World::Current().FindSystem<RenderRegistry>()) registry->Remove(this);
}

void Renderer::OnEnable() {
    World::Current().GetSystem<RenderRegistry>().Add(this);
    registered_ = true;
}

void Renderer::OnDisable() {
    if (auto* registry = World::Current().FindSystem<RenderRegistry>()) registry->Remove(this);
    registered_ = false;
}

void Renderer::SetSharedMaterial(MaterialPtr material) {
    if (materials_.empty())
        materials_.push_back({std::move(material), {}});
    else
        materials_.front() = {std::move(material), {}};
}

std::vector<MaterialPtr> Renderer::sharedMaterials() const {
    std::vector<MaterialPtr> out;
    out.reserve(materials_.size());
    for (const Slot& slot : materials_) out.push_back(slot.material);
    return out;
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
    materials_.clear();
    for (auto& m : materials) materials_.push_back({std::move(m), {}});
}

MaterialPtr Renderer::Own(Slot& slot) {
    // Only a shared material is copied, so later calls return the same instance and keep the edits
    // made to it. An empty slot stays unowned and yields null.
    if (!slot.owned && slot.material) {
        auto copy = std::make_shared<Material>(*slot.material);
        copy->name = slot.material->name + " (Instance)";
        slot.material = std::move(copy);
    }
    slot.owned = slot.material != nullptr;
    return slot.material;
}

MaterialPtr Renderer::material() { return materials_.empty() ? nullptr : Own(materials_.front()); }

std::vector<MaterialPtr> Renderer::materials() {
    std::vector<MaterialPtr> out;
    for (Slot& slot : materials_) out.push_back(Own(slot));
    return out;
}

void Renderer::SetMaterial(MaterialPtr material) {
    if (materials_.empty()) materials_.emplace_back();
    materials_.front() = {std::move(material), {}};
    // Without the flag, the next material() call would copy the object, and the caller's own
    // pointer would no longer affect what is drawn.
    materials_.front().owned = true;
}

}  // namespace engine
