#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/level/LevelCollaborators.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

// The game scene's particle effects: one-shot copies of effect templates placed in the world, and the
// confetti of a win. No game rules.
class FxManager : public engine::Behaviour, public LevelEffects {
public:
    ENGINE_COMPONENT(FxManager)

    engine::Ref<engine::ParticleSystem> confettiExplosion;
    engine::Ref<engine::GameObject> energyNova;  // effect templates
    engine::Ref<engine::GameObject> reviveBeam;
    engine::Ref<engine::GameObject> explosion;
    engine::Ref<engine::GameObject> confetiShower;  // holds the particle effects of the win panels' shower

    // The scene's manager, found on first use; null when the scene has none.
    static FxManager* get();

    void Awake() override;
    void OnDestroy() override;

    void MakeFinalConfettiExplosion() override;
    // Plays every particle effect inside `confetiShower`, if set.
    void MakeConfettiShower();
    // Each places a copy of its template at `position` with the template's rotation; null without one.
    engine::GameObject* MakeExplosion(engine::Vector3 position);
    engine::GameObject* MakeEnergyNova(engine::Vector3 position);
    engine::GameObject* MakeReviveBeam(engine::Vector3 position);
};

}  // namespace game
