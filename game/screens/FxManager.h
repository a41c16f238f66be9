#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/level/LevelCollaborators.h"

#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

// The game scene's particle effects: one-shot copies of effect templates placed in the world, the
// confetti of a win, and the coin vibration that a burst of pickups shares. No game rules.
class FxManager : public engine::Behaviour, public LevelEffects {
public:
    ENGINE_COMPONENT(FxManager)

    engine::Ref<engine::ParticleSystem> confettiExplosion;
    engine::Ref<engine::ParticleSystem> heartStream;  // played in place
    engine::Ref<engine::GameObject> coinPickup;       // effect templates
    engine::Ref<engine::GameObject> coinsBlast;
    engine::Ref<engine::GameObject> energyNova;
    engine::Ref<engine::GameObject> reviveBeam;
    engine::Ref<engine::GameObject> explosion;
    engine::Ref<engine::GameObject> confetiShower;  // holds the particle effects of the win panels' shower
    engine::Ref<engine::Transform> cameraTransform;  // the main camera's, taken at start when not wired
    std::vector<engine::Ref<engine::GameObject>> coinBundles;  // templates; the first is used
    float coinsLastVibration = 0;  // seconds until the next coin vibration is allowed
    float vibrationRate = 0.075f;  // seconds, > 0: a burst of pickups vibrates at most this often
    engine::Ref<engine::GameObject> quenbyCoinPrefab;  // a collectible coin

    // The scene's manager, found on first use; null when the scene has none.
    static FxManager* get();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void MakeFinalConfettiExplosion() override;
    // Plays every particle effect inside `confetiShower`, if set.
    void MakeConfettiShower();
    // Each places a copy of its template at `position` with the template's rotation; null without one.
    engine::GameObject* MakeExplosion(engine::Vector3 position);
    engine::GameObject* MakeEnergyNova(engine::Vector3 position);
    engine::GameObject* MakeReviveBeam(engine::Vector3 position);
    engine::GameObject* MakeCoinsBlast(engine::Vector3 position);
    // As the others, then turned to face the camera.
    engine::GameObject* MakeCoinPickup(engine::Vector3 position);
    void ActivateHeartStream();
    // A light haptic, unless one was played less than `vibrationRate` seconds ago.
    void CoinVibration();
    // A collectible coin at `position`, thrown by a small blast from `centerExplosion`; null without a
    // coin template.
    engine::GameObject* MakeExplosiveCoin(engine::Vector3 position, engine::Vector3 centerExplosion);
    // The first bundle, as a child of `parent` at its place, with coins that are easy to touch; the level's
    // coin tally grows by the bundle's worth. Null without a bundle.
    engine::GameObject* InstantateCoinBundle(engine::Transform& parent);
};

}  // namespace game
