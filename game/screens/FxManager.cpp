#include "game/screens/FxManager.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace game {
namespace {

engine::Ref<FxManager> singleton;

engine::GameObject* Spawn(const engine::Ref<engine::GameObject>& effect, engine::Vector3 position) {
    engine::GameObject* original = effect.get();
    if (!original) return nullptr;
    engine::GameObject* copy = engine::Instantiate(*original, position, original->transform().rotation());
    copy->SetActive(true);
    return copy;
}

}  // namespace

FxManager* FxManager::get() {
    if (!singleton) singleton = engine::FindObjectOfType<FxManager>();
    return singleton.get();
}

void FxManager::Awake() { singleton = this; }

void FxManager::OnDestroy() {
    if (singleton == this) singleton = nullptr;
}

void FxManager::MakeFinalConfettiExplosion() {
    if (confettiExplosion) confettiExplosion->Play();
}

void FxManager::MakeConfettiShower() {
    if (engine::GameObject* shower = confetiShower.get())
        for (engine::ParticleSystem* effect : shower->GetComponentsInChildren<engine::ParticleSystem>(true))
            effect->Play();
}

engine::GameObject* FxManager::MakeExplosion(engine::Vector3 position) { return Spawn(explosion, position); }
engine::GameObject* FxManager::MakeEnergyNova(engine::Vector3 position) { return Spawn(energyNova, position); }
engine::GameObject* FxManager::MakeReviveBeam(engine::Vector3 position) { return Spawn(reviveBeam, position); }

}  // namespace game
