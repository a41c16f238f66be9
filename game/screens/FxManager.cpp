#include "game/screens/FxManager.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/level/GameManager.h"
#include "game/rewards/QuenbyCoin.h"

namespace game {
namespace {

engine::Ref<FxManager> singleton;

// The thrown coin's blast: a small push, outward and up, reaching 5 world units.
constexpr float kCoinBlastForce = 0.5f;
constexpr float kCoinBlastRadius = 5.0f;
constexpr float kCoinBlastUpwards = 2.0f;
// What a bundle adds to the level's coin tally, and how far its coins reach for the creature (coin units).
constexpr int32_t kBundleCoins = 15;
constexpr float kBundleColliderSize = 12.0f;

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

void FxManager::Start() {
    if (cameraTransform) return;
    if (GameManager* manager = GameManager::get(); manager && manager->mainCamera)
        cameraTransform = &manager->mainCamera->transform();
    else if (engine::Camera* camera = engine::Camera::main())
        cameraTransform = &camera->transform();
}

void FxManager::Update() { coinsLastVibration -= engine::Time::deltaTime(); }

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

engine::GameObject* FxManager::MakeCoinsBlast(engine::Vector3 position) {
    return Spawn(coinsBlast, position);
}

engine::GameObject* FxManager::MakeCoinPickup(engine::Vector3 position) {
    engine::GameObject* pickup = Spawn(coinPickup, position);
    if (pickup && cameraTransform) pickup->transform().LookAt(cameraTransform->position());
    return pickup;
}

void FxManager::ActivateHeartStream() {
    if (heartStream) heartStream->Play();
}

void FxManager::CoinVibration() {
    if (coinsLastVibration >= 0) return;
    engine::Haptics::Play(engine::HapticType::Light);
    coinsLastVibration = vibrationRate;
}

engine::GameObject* FxManager::MakeExplosiveCoin(engine::Vector3 position, engine::Vector3 centerExplosion) {
    const engine::GameObject* original = quenbyCoinPrefab.get();
    if (!original) return nullptr;
    engine::GameObject* coin = engine::Instantiate(*original, position, engine::kIdentity);
    coin->SetActive(true);
    auto* body = coin->GetComponent<engine::Rigidbody>();
    if (!body) body = coin->AddComponent<engine::Rigidbody>();
    body->AddExplosionForce(kCoinBlastForce, centerExplosion, kCoinBlastRadius, kCoinBlastUpwards);
    return coin;
}

engine::GameObject* FxManager::InstantateCoinBundle(engine::Transform& parent) {
    const engine::GameObject* original = coinBundles.empty() ? nullptr : coinBundles.front().get();
    if (!original) return nullptr;
    engine::GameObject* bundle =
        engine::Instantiate(*original, parent.position(), original->transform().rotation(), &parent);
    bundle->transform().SetLocalScale(engine::Vector3{1});
    bundle->SetActive(true);
    for (QuenbyCoin* coin : bundle->GetComponentsInChildren<QuenbyCoin>(true))
        coin->MakeBiggerCollider(kBundleColliderSize);
    if (GameManager* manager = GameManager::get()) manager->currentCoinCount += kBundleCoins;
    return bundle;
}

}  // namespace game
