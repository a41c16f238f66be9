/*
 * Keeps a light listed in the current world's RenderRegistry while it is enabled, and withdraws it
 * on disable or destruction.
 */
#include "engine/render/Light.h"

#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

Light::~Light() {
    // Without a current world there is no registry to leave.
    if (registered_ && World::HasCurrent())
        if (auto* registry = World::Current().FindSystem<RenderRegistry>()) registry->Remove(this);
}

void Light::OnEnable() {
    World::Current().GetSystem<RenderRegistry>().Add(this);
    registered_ = true;
}

void Light::OnDisable() {
    if (auto* registry = World::Current().FindSystem<RenderRegistry>()) registry->Remove(this);
    registered_ = false;
}

}  // namespace engine
