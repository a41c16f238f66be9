#include "engine/render/RenderSettings.h"

#include "engine/render/RenderRegistry.h"

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

void RenderRegistry::Run(FrameStage, float deltaSeconds) {
    const double now = Time::time();
    for (size_t i = 0; i < trails_.size(); ++i) trails_[i]->Simulate(now);
    // A copy: an effect may not add or remove systems while simulating, but be safe against it.
    std::vector<ParticleSystem*> systems = particleSystems_;
    for (ParticleSystem* s : systems) s->Simulate(deltaSeconds);
}

RenderSettings& RenderSettings::current() { return World::Current().GetSystem<RenderRegistry>().settings; }

}  // namespace engine
