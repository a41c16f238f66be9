/*
 * Builds the four effect templates of a fight on the first request in a world and returns the same
 * set from then on. OneShot makes each one from a look function, and the set is kept in
 * world-local storage beside a flag, so another world builds its own.
 */
#include "content/effects/CombatEffects.h"

#include "content/effects/ParticleLooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"
#include "engine/render/ParticleSystem.h"

namespace game {
namespace {

engine::GameObject* OneShot(engine::Scene& store, const char* name, void (*look)(engine::ParticleSystem&)) {
    engine::GameObject& object = *engine::GameObject::Create(name, store);
    auto& system = *object.AddComponent<engine::ParticleSystem>();
    // The look is applied first, so the playback settings below win over whatever it chose.
    look(system);
    system.loop = false;
    system.playOnAwake = true;
    system.stopAction = engine::ParticleSystem::StopAction::Destroy;
    return &object;
}

struct BuiltEffects {
    bool built = false;
    CombatEffects effects;
};

}  // namespace

const CombatEffects& CombatEffects::Get() {
    BuiltEffects& built = engine::WorldLocal<BuiltEffects>();
    if (!built.built) {
        engine::Scene& store = engine::World::Current().templates();
        built.effects.explosion = OneShot(store, "Landing Explosion", particles::Explosion);
        built.effects.energyNova = OneShot(store, "Energy Nova", particles::EnergyNova);
        built.effects.reviveBeam = OneShot(store, "Revive Beam", particles::ReviveBeam);
        built.effects.inkSplash = OneShot(store, "Ink Splash", particles::InkSplash);
        built.built = true;
    }
    return built.effects;
}

}  // namespace game
