#include "game/rewards/QuenbyCoin.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "game/level/GameManager.h"
#include "game/level/RewardCollaborators.h"
#include "game/rewards/CurrencyManager.h"

namespace game {
namespace {

engine::Camera* MainCamera() {
    if (GameManager* manager = GameManager::get())
        if (manager->mainCamera) return manager->mainCamera.get();
    return engine::Camera::main();
}

// The scene's effects, as the level cycle holds them.
RewardEffects* Effects() {
    GameManager* manager = GameManager::get();
    return manager ? dynamic_cast<RewardEffects*>(manager->fxManager.get()) : nullptr;
}

}  // namespace

void QuenbyCoin::OnEnable() {
    if (collected_) return;
    // Released above the ground (by a block, or placed high in a level), it lands on the ground plane.
    engine::TweenMoveY(transform(), 0, kDropSeconds);
    // Each coin starts its turn at an angle of its own: a row of them never goes edge-on all at once.
    const engine::Vector3 at = transform().position();
    transform().SetRotation(engine::Euler(0, std::fmod(std::abs(at.x * 53 + at.z * 29), 360.0f), 0));
    engine::TweenRotate(transform(), {0, 360, 0}, kSpinSeconds, engine::RotateMode::WorldAxisAdd)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1);
}

void QuenbyCoin::OnDisable() {
    engine::Tween::KillTweensOf(transform());  // a coin shown again spins once, not twice as fast
    // The level ends (a reload, a restart) while the coin is on its way: the player saw it collected, so
    // it is paid now rather than lost.
    if (collected_ && !paid_) Pay();
}

engine::BoxCollider* QuenbyCoin::Trigger() { return GetComponent<engine::BoxCollider>(); }

void QuenbyCoin::MakeBiggerCollider(float size) {
    if (engine::BoxCollider* box = Trigger()) box->SetSize({size, 3.25f * size, size});
}

void QuenbyCoin::OnTriggerEnter(engine::Collider& other) {
    // Several limbs may enter in the same step: only the first collects.
    if (collected_ || !IsCreature(other.gameObject())) return;
    Collect();
}

void QuenbyCoin::Collect() {
    collected_ = true;
    if (RewardEffects* fx = Effects()) {
        fx->MakeCoinPickup(transform().position());
        fx->CoinVibration();
    }
    if (engine::BoxCollider* box = Trigger()) box->SetEnabled(false);
    engine::Tween::KillTweensOf(transform());  // a drop still running would pull it back down
    StartCoroutine(GoToUI());
    engine::Haptics::Play(engine::HapticType::Light);
    OnCollected.Invoke();
}

engine::Routine QuenbyCoin::GoToUI() {
    engine::Camera* camera = MainCamera();
    if (!camera) {
        Pay();
        gameObject().SetActive(false);
        co_return;
    }
    // On the camera, the coin keeps its place on screen while the camera follows the creature.
    transform().SetParent(&camera->transform(), true);
    transform().SetLocalRotation(engine::kIdentity);  // its face to the camera, wherever its spin had left it
    const engine::World& world = engine::World::Current();
    const engine::Vector3 corner = camera->ScreenToWorldPoint(
        {static_cast<float>(world.screenWidth()), static_cast<float>(world.screenHeight()), kFlightDepth});
    const engine::Vector3 target = camera->transform().InverseTransformPoint(corner);
    engine::TweenScale(transform(), engine::Vector3{-kShrink}, kShrinkSeconds)
        .SetRelative()
        .SetDelay(kShrinkDelay);
    while (glm::distance(transform().localPosition(), target) > kArrivalDistance) {
        const engine::Vector3 from = transform().localPosition();
        const engine::Vector3 step = target - from;
        const float length = glm::length(step);
        const float travel = std::min(length, kFlightSpeed * engine::Time::deltaTime());
        transform().SetLocalPosition(from + step * (travel / length));
        co_await engine::NextFrame();
    }
    Pay();
    gameObject().SetActive(false);
}

void QuenbyCoin::Pay() {
    if (paid_) return;
    paid_ = true;
    if (CurrencyManager* currency = CurrencyManager::get())
        currency->AddCoins(1);
    else
        engine::Log::Warning("A collected coin found no currency manager; it is not paid");
}

}  // namespace game
