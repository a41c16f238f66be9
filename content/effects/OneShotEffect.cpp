/*
 * Makes a template from a look function, then applies the optional colours and the one-shot
 * playback settings, in that order, so that they override the look.
 */
#include "content/effects/OneShotEffect.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace game {

engine::GameObject& OneShotEffect(engine::Scene& store, const std::string& name,
                                  void (*look)(engine::ParticleSystem&), std::vector<engine::Color> colors) {
    engine::GameObject& effect = *engine::GameObject::Create(name, store);
    auto& particles = *effect.AddComponent<engine::ParticleSystem>();
    look(particles);
    // An empty list keeps the colours of the look.
    if (!colors.empty()) particles.startColors = std::move(colors);
    particles.loop = false;
    particles.playOnAwake = true;
    particles.stopAction = engine::ParticleSystem::StopAction::Destroy;
    return effect;
}

}  // namespace game
