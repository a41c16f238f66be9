#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSingleton.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "game/level/LevelCollaborators.h"
#include "game/level/RewardCollaborators.h"

#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class CoinBalance;
class ICoinsButton;

// The game scene's particle effects: one-shot copies of effect templates placed in the world, the
// confetti of a win, the coin vibration that a burst of pickups shares, and the coin claim of a chest's
// coins. No game rules.
class FxManager : public engine::Behaviour, public engine::SceneSingleton<FxManager>, public LevelEffects,
                  public RewardEffects {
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
    float vibrationRate = 0.075f;  // seconds, > 0: a burst of pickups vibrates at most this often
    engine::Ref<engine::GameObject> quenbyCoinPrefab;  // a collectible coin

    // The coin claim's tuning: coins from `coinPrefab` (a UI coin) scatter, then fly to the coin counter.
    float spawningRadius = 40;     // canvas units of the scatter on x and y; a claim's own radius replaces it
    float initialDelay = 0.1f;     // seconds before the coins appear
    float delayIncrement = 0.05f;  // seconds between the scatters of successive coins
    engine::Ref<engine::GameObject> coinPrefab;
    engine::Ref<CoinBalance> coinBalance;  // what a claim pays into unless it names its own
    int32_t totalCoins = 10;    // coins per claim (> 0)
    float scaleMutliplier = 1;  // of the coin template's scale; a claim's own factor replaces it
    engine::Ease coinPrefabMovement = engine::Ease::InOutQuad;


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
    engine::GameObject* MakeCoinPickup(engine::Vector3 position) override;
    void ActivateHeartStream();
    // A light haptic, unless one was played less than `vibrationRate` seconds ago.
    void CoinVibration() override;
    // A collectible coin at `position`, thrown by a small blast from `centerExplosion`; null without a
    // coin template.
    engine::GameObject* MakeExplosiveCoin(engine::Vector3 position, engine::Vector3 centerExplosion);
    // The first bundle, as a child of `parent` at its place, with coins that are easy to touch; the level's
    // coin tally grows by the bundle's worth. Null without a bundle.
    engine::GameObject* InstantateCoinBundle(engine::Transform& parent);

    // Pays `coinsButton`'s coins into `currency` (`coinBalance` when null) as coins flying from the
    // button's coin position to the counter icon, then calls `endCallback` if set. A non-zero radius and the
    // scale factor stay for later claims. The coins are paid (and saved) at once; landing, they bring the
    // counter up to the balance.
    void ClaimCoins(ICoinsButton& coinsButton, std::function<void()> endCallback, CoinBalance* currency,
                    float spawningRadius, float scaleMutliplier);
    void ClaimCoins(ICoinsButton& coinsButton, float spawningRadius, float scale) override {
        ClaimCoins(coinsButton, nullptr, nullptr, spawningRadius, scale);
    }

private:
    friend struct ComponentCopies;  // the copies test sets run-time state to see that a copy keeps it

    engine::Routine MoveCoinsToUI(engine::Ref<engine::Transform> from, int32_t amount, float scatterDelay,
                                  std::function<void()> endCallback);
    void Land(int32_t amount);
    engine::NotCopied<engine::Ref<CoinBalance>> claimCurrency_;

    // Run-time state.
    float coinsLastVibration = 0;  // seconds until the next coin vibration is allowed
};

}  // namespace game
