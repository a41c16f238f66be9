/*
 * Spawns the game's effects from wired originals, limits how often coins vibrate, and plays the
 * claim in which coins fly to the balance counter. ClaimCoins announces the whole amount to the
 * balance, or pays the stored one when no balance exists, and starts MoveCoinsToUI. That coroutine
 * scatters the coins, sends them to the counter and passes their shares to Land, which reports
 * them to the balance in claimCurrency_. The shares and the remainder add up to the announced
 * amount.
 */
#include "game/screens/FxManager.h"

#include <limits>
#include <memory>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/level/GameManager.h"
#include "game/level/ScreenCollaborators.h"
#include "game/rewards/QuenbyCoin.h"
#include "game/level/ICoinsButton.h"

namespace game {
namespace {

// The coin claim's moves, seconds.
constexpr float kScatterSeconds = 0.1f;
constexpr float kMinFlightSeconds = 0.3f;
constexpr float kMaxFlightSeconds = 0.6f;
constexpr float kShrinkSeconds = 0.3f;
// Must outlast the slowest coin: 0.6 s of flight and 0.3 s of shrinking make 0.9 s, which leaves
// 0.7 s of the 1.6 before the end callback.
constexpr float kSettleSeconds = 0.6f + 1.0f;  // after the flights start, before the end callback

// The thrown coin's blast: a small push, outward and up, reaching 5 world units.
constexpr float kCoinBlastForce = 0.5f;
constexpr float kCoinBlastRadius = 5.0f;
constexpr float kCoinBlastUpwards = 2.0f;
// What a bundle adds to the level's coin tally, and how far its coins reach for the creature (coin units).
constexpr int32_t kBundleCoins = 15;
constexpr float kBundleColliderSize = 12.0f;

// Gives null when the effect is not wired, so callers must check. The copy keeps the original's
// rotation and is switched on, since the original may be kept inactive as a template.
engine::GameObject* Spawn(const engine::Ref<engine::GameObject>& effect, engine::Vector3 position) {
    engine::GameObject* original = effect.get();
    if (!original) return nullptr;
    engine::GameObject* copy = engine::Instantiate(*original, position, original->transform().rotation());
    copy->SetActive(true);
    return copy;
}

}  // namespace

void FxManager::Awake() { BecomeSingleton(); }

void FxManager::Start() {
    // A camera wired in the scene wins, then the game manager's, then the engine's main one. With
    // none of them the pointer stays empty and coin pickups are not turned.
    if (cameraTransform) return;
    if (GameManager* manager = GameManager::get(); manager && manager->mainCamera)
        cameraTransform = &manager->mainCamera->transform();
    else if (engine::Camera* camera = engine::Camera::main())
        cameraTransform = &camera->transform();
}

// Counts down in game time and runs on below zero, which is what CoinVibration takes as ready.
void FxManager::Update() { coinsLastVibration -= engine::Time::deltaTime(); }

void FxManager::OnDestroy() {
    StopBeingSingleton();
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
    // Many coins can land almost together; calls made before the countdown has passed zero are
    // dropped, not queued, so pulses stay at least vibrationRate apart.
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
    // The blast needs a body to push, so a prefab without one gets it here.
    if (!body) body = coin->AddComponent<engine::Rigidbody>();
    body->AddExplosionForce(kCoinBlastForce, centerExplosion, kCoinBlastRadius, kCoinBlastUpwards);
    return coin;
}

engine::GameObject* FxManager::InstantateCoinBundle(engine::Transform& parent) {
    // The first entry is the one used; an empty list or an unwired first entry gives null, and
    // nothing is added to the tally.
    const engine::GameObject* original = coinBundles.empty() ? nullptr : coinBundles.front().get();
    if (!original) return nullptr;
    engine::GameObject* bundle =
        engine::Instantiate(*original, parent.position(), original->transform().rotation(), &parent);
    bundle->transform().SetLocalScale(engine::Vector3{1});
    bundle->SetActive(true);
    for (QuenbyCoin* coin : bundle->GetComponentsInChildren<QuenbyCoin>(true))
        coin->MakeBiggerCollider(kBundleColliderSize);
    // The tally grows by the fixed 15, whatever number of coins the bundle's prefab holds.
    if (GameManager* manager = GameManager::get()) manager->CountBundleCoins(kBundleCoins);
    return bundle;
}

}  // namespace game

namespace game {

// Settles the money side at once, before any coin is seen, then leaves the show to the coroutine.
// Without a given currency the wired coinBalance is used.
void FxManager::ClaimCoins(ICoinsButton& coinsButton, std::function<void()> endCallback,
                           CoinBalance* currency, float radius, float scale) {
    // Zero means keep the radius in use, and a radius given once stays for later claims; the scale
    // is replaced each time.
    if (radius != 0) spawningRadius = radius;
    scaleMutliplier = scale;
    claimCurrency_ = currency ? currency : coinBalance.get();
    // A negative amount is treated as zero, so a claim never takes coins away; the animation and
    // the end callback still run.
    const int32_t amount = std::max(coinsButton.GetCurrency(), 0);
    if (CoinBalance* paid = claimCurrency_.get().get()) {
        paid->AddCoinsInFlight(amount);
    } else if (amount > 0) {
        // No counter in the scene: the balance it keeps is paid all the same.
        const int64_t balance =
            static_cast<int64_t>(engine::PlayerPrefs::GetInt(CoinBalance::COINS, 0)) + amount;
        // The sum is made in 64 bits and capped: 2147483600 plus 100 would overflow 32 bits, and
        // 2147483647 is stored instead.
        engine::PlayerPrefs::SetInt(
            CoinBalance::COINS,
            static_cast<int32_t>(std::min<int64_t>(balance, std::numeric_limits<int32_t>::max())));
    }
    StartCoroutine(
        MoveCoinsToUI(&coinsButton.GetCoinPosition(), amount, initialDelay, std::move(endCallback)));
}

// Without a balance there is nothing to report, because ClaimCoins has already paid the stored
// one.
void FxManager::Land(int32_t amount) {
    if (CoinBalance* currency = claimCurrency_.get().get()) currency->CoinsLanded(amount);
}

// Runs the claim in stages: the delay, the staggered scatter, the flights, the settling time and
// then the callback. The start point is held as a Ref because it may be destroyed during the
// delay; in that case no coins appear and the whole amount lands at once.
engine::Routine FxManager::MoveCoinsToUI(engine::Ref<engine::Transform> from, int32_t amount, float delay,
                                         std::function<void()> endCallback) {
    if (delay > 0) co_await engine::WaitForSeconds(delay);
    // At least one, since the amount is divided by it below.
    const int32_t coins = std::max(totalCoins, 1);
    std::vector<engine::Ref<engine::RectTransform>> flying;
    if (from && coinPrefab) {
        for (int32_t i = 0; i < coins; ++i) {
            engine::GameObject& coin = *engine::Instantiate(*coinPrefab, from.get());
            coin.SetActive(true);
            coin.transform().SetLocalScale(coinPrefab->transform().localScale() * scaleMutliplier);
            auto* rect = coin.GetComponent<engine::RectTransform>();
            // A coin without a rectangle cannot be moved, so it stays out of the list and its
            // share is paid with the remainder.
            if (!rect) continue;
            rect->anchoredPosition = {0, 0};
            const engine::Vector2 offset{engine::Random::Range(-spawningRadius, spawningRadius),
                                         engine::Random::Range(-spawningRadius, spawningRadius)};
            engine::Ref<engine::RectTransform> moved = rect;
            // The tween's functions hold a Ref and test it at each call, as the coin may be
            // destroyed while they still run. The offset is relative, added to the coin's starting
            // place.
            engine::Tween::To([moved] { return moved ? moved->anchoredPosition : engine::Vector2(0); },
                              [moved](engine::Vector2 at) {
                                  if (moved) moved->anchoredPosition = at;
                              },
                              offset, kScatterSeconds)
                .SetRelative()
                .SetDelay(static_cast<float>(i) * delayIncrement)
                .SetTarget(rect);
            flying.push_back(moved);
        }
    }
    // Lasts until every scatter has begun: with 10 coins and an increment of 0.05 s the last
    // begins at 0.45 s and the wait ends at 0.5 s.
    co_await engine::WaitForSeconds(static_cast<float>(coins) * delayIncrement);
    const int32_t share = amount / coins;
    // Coins that never appeared pay with the remainder.
    const int32_t landing = static_cast<int32_t>(flying.size());
    // Pays what the flying coins will not carry. For 103 over 10 coins the share is 10: with all
    // 10 flying, 3 land now; with 8 flying, 103 - 80 = 23. An amount of 5 gives a share of 0, so
    // all 5 land now.
    Land(amount - share * landing);
    const CoinBalance* currency = claimCurrency_.get() ? claimCurrency_.get().get() : coinBalance.get();
    const engine::RectTransform* counterRect = currency ? currency->counterIcon() : nullptr;
    // The flights can outlast this object, so their callbacks check a Ref to it instead of using a
    // bare pointer.
    engine::Ref<FxManager> self = this;
    for (const engine::Ref<engine::RectTransform>& coin : flying) {
        // A coin destroyed during the scatter still pays its share, otherwise the balance would
        // keep waiting for it.
        if (!coin) {
            Land(share);
            continue;
        }
        // Without a counter icon the target is the coin's own position: it stays in place for the
        // flight time, then lands and shrinks as usual.
        const engine::Vector2 target = counterRect ? counterRect->position() : coin->position();
        engine::Tween::To([coin] { return coin ? coin->position() : engine::Vector2(0); },
                          [coin](engine::Vector2 at) {
                              if (coin) coin->SetPosition(at);
                          },
                          target, engine::Random::Range(kMinFlightSeconds, kMaxFlightSeconds))
            .SetEase(coinPrefabMovement)
            .SetTarget(coin.get())
            .OnComplete([self, coin, share] {
                // The share lands before the coin is checked, so it is counted even if the coin
                // has gone by then.
                if (self) self->Land(share);
                if (!coin) return;
                engine::Ref<engine::GameObject> object = &coin->gameObject();
                engine::TweenScale(coin->transform(), 0.0f, kShrinkSeconds).OnComplete([object] {
                    if (object) engine::Destroy(object.get());
                });
            });
    }
    // Counted from the start of the flights, not from the last landing, so the callback comes at a
    // fixed time and also when no coin flew.
    co_await engine::WaitForSeconds(kSettleSeconds);
    if (endCallback) endCallback();
}

}  // namespace game
