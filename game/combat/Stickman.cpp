/*
 * Keeps a fighter's health and runs its regeneration, hit blink and death. A blow enters through
 * GetDamage, which stops at invincible, lets the subclass react and calls DecreaseHealth; a thrown
 * shot goes straight to DecreaseHealth. That lowers the health, tells the bar and the listeners,
 * and calls Die at zero. Update counts the quiet time and starts the regeneration coroutine, which
 * stops after a wait if a hit has cleared regainHealthAvaliable.
 */
#include "game/combat/Stickman.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "engine/tween/UiTweens.h"
#include "game/combat/HealthBarController.h"

namespace game {
namespace {

// Hidden or faded parts keep their look.
constexpr float kBlinkMinAlpha = 0.1f;
constexpr const char* kTintProperties[] = {"_Color", "_MainColor"};

}  // namespace

void Stickman::Start() {
    maxHealth = health;
    if (healthBarController) healthBarController->SetHealth(maxHealth);
    OnHealthSet.Invoke(health);
}

void Stickman::Update() {
    if (!regeneratesHealth) return;
    healthRegenerationCounter += engine::Time::deltaTime();
    if (healthRegenerationCounter > regainHealthPeriod) {
        healthRegenerationCounter = 0;
        regainHealthAvaliable = true;
        // One routine at a time, or two of them would add health in parallel.
        if (!regainHealthSequenceActive) StartCoroutine(RegainHealthSequence());
    }
}

engine::Routine Stickman::RegainHealthSequence() {
    regainHealthSequenceActive = true;
    // One point per step whatever the fraction: 7.5 of 10 goes 8.5, 9.5, 10.5.
    for (int step = static_cast<int>(health); static_cast<float>(step) < maxHealth; ++step) {
        health += 1;
        // The bar and the listeners take the change as an amount lost, so a point gained is passed
        // as -1.
        if (healthBarController) healthBarController->DecreaseHealth(-1);
        OnHealthChanged.Invoke(-1);
        healthRegenerationCounter = 0;
        co_await engine::WaitForSeconds{regainHealthUnitDelay};
        if (!regainHealthAvaliable) {
            regainHealthSequenceActive = false;
            co_return;
        }
    }
    regainHealthSequenceActive = false;
}

void Stickman::GetDamage(float decrease, engine::GameObject* attacker) {
    if (invincible) return;
    // Comes before the health loss because a killing blow can deactivate the object, and the
    // defender skips its knock-back once inactive.
    DisplayDamageEffects(attacker);
    DecreaseHealth(decrease);
}

void Stickman::DecreaseHealth(float decrease) {
    if (isDead) return;
    health -= decrease;
    MakeBlinkEffects(targetColor, kHitBlinkSeconds, 1, false);
    if (healthBarController) healthBarController->DecreaseHealth(decrease);
    OnHealthChanged.Invoke(decrease);
    if (health <= 0) Die();
    if (regeneratesHealth) {
        healthRegenerationCounter = 0;
        regainHealthAvaliable = false;
    }
}

void Stickman::GetProjectileHit(engine::GameObject* attacker) { DecreaseHealth(1); }

void Stickman::ResetHealth() {
    health = maxHealth;
    if (healthBarController) healthBarController->ResetHealth();
    regainHealthSequenceActive = false;
}

void Stickman::MakeBlinkEffects(engine::Color blinkingColor, float timeToBlink, int blinkTimes,
                                bool overrideCurrentBlinking) {
    const auto renderers = gameObject().GetComponentsInChildren<engine::Renderer>(true);
    if (overrideCurrentBlinking) {
        for (engine::Renderer* renderer : renderers) {
            if (renderer->GetComponent<engine::ParticleSystem>()) continue;
            for (const auto& material : renderer->materials())
                for (const char* property : kTintProperties)
                    if (material->HasProperty(property) && material->GetColor(property).a > kBlinkMinAlpha)
                        engine::Tween::KillTweensOf(*material, true);
        }
        blockedBlinking = false;
    } else if (blockedBlinking) {
        return;
    }
    blockedBlinking = true;
    // The tweens can outlast the fighter, so the callback holds a Ref and tests it before touching
    // the flag.
    engine::Ref<Stickman> self(this);
    for (engine::Renderer* renderer : renderers) {
        if (renderer->GetComponent<engine::ParticleSystem>()) continue;
        for (const auto& material : renderer->materials())
            for (const char* property : kTintProperties) {
                if (!material->HasProperty(property) || material->GetColor(property).a <= kBlinkMinAlpha)
                    continue;
                // A yoyo loop counts one leg, so there and back needs two: the hit blink, 1 time
                // at 0.34 seconds, runs 2 legs and lasts 0.68 seconds.
                engine::TweenColor(*material, blinkingColor, property, timeToBlink)
                    .SetLoops(blinkTimes * 2, engine::LoopType::Yoyo)
                    .OnComplete([self] {
                        if (self) self->blockedBlinking = false;
                    });
            }
    }
}

void Stickman::Die() {
    // Set before the listeners run, so a DecreaseHealth called from one of them returns at once
    // instead of starting a second death.
    isDead = true;
    OnStickmanDeath.Invoke();
    ReportDeath();
    const engine::Vector3 position = transform().position();
    if (engine::GameObject* effect = deathParticles.get()) engine::Instantiate(*effect, position, engine::kIdentity);
    if (engine::GameObject* score = deathScore.get())
        engine::Instantiate(*score, position, score->transform().rotation());
    // Comes last, after the listeners have been told and the effects placed, because a subclass
    // may destroy or deactivate the object here.
    RemoveAfterDeath();
}

void Stickman::RemoveAfterDeath() { engine::Destroy(&gameObject()); }

}  // namespace game
