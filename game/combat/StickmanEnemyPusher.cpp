/*
 * Cycles an enemy that does not walk through charging, dashing at its target and a stunned rest.
 * Once the target comes within detectionRadius, a short pause arms the push timer, and Update
 * launches a Dash when the timer passes pushingPeriod. Dash disarms the timer, squashes and tints
 * the body, shoves it, and rearms the timer at its end, so one dash finishes before the next is
 * timed. The colour helpers record the materials' tints on first use so that they can be faded
 * back.
 */
#include "game/combat/StickmanEnemyPusher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "game/combat/CombatQueries.h"

namespace game {
namespace {
// Colours with alpha at or below this are neither tinted nor restored, so see-through parts stay
// as they are.
constexpr float kMinVisibleAlpha = 0.1f;
constexpr const char* kTintProperties[] = {"_Color", "_MainColor"};

void Show(engine::ParticleSystem* particles, bool shown) {
    if (!particles) return;
    // The object is activated before Play, since a particle system on an inactive object would not
    // run.
    particles->gameObject().SetActive(shown);
    if (shown)
        particles->Play();
    else
        particles->Stop();
}
}  // namespace

void StickmanEnemyPusher::OnEnable() {
    // Must come before the base call, which starts the chase coroutine when this is true.
    movesTowardsTarget = false;
    StickmanEnemy::OnEnable();
}

void StickmanEnemyPusher::Update() {
    KeepOnCourse();
    if (!AcquireTarget()) return;
    if (!enemyActivated && DistanceToTarget() < detectionRadius) {
        trailRenderer = gameObject().GetComponentInChildren<engine::TrailRenderer>(true);
        // The trail stays off until a dash turns it on.
        if (engine::TrailRenderer* trail = trailRenderer.get()) trail->SetEnabled(false);
        pushingEnabled = false;
        StartCoroutine(EnablePushingLater());
        enemyActivated = true;
    }
    if (pushingEnabled) {
        // Time counts only while armed, so dashes start about pushingPeriod + loadingTime +
        // kDashSeconds apart.
        pushingCounter += engine::Time::deltaTime();
        if (pushingCounter > pushingPeriod) {
            StartCoroutine(Dash());
            pushingCounter = 0;
            // Leaves out the turn to the target in the frame that launches a dash.
            return;
        }
    }
    LookToTarget();
}

engine::Routine StickmanEnemyPusher::EnablePushingLater() {
    co_await engine::WaitForSeconds{kActivationPause};
    pushingEnabled = true;
}

engine::Routine StickmanEnemyPusher::Dash() {
    pushingEnabled = false;
    Show(stunnedParticles.get(), false);
    for (const auto& particles : loadingParticles) Show(particles.get(), true);
    // Half of loadingTime, so the tint is complete midway through the squash. The override flag
    // lets it cut short a fade back from the previous dash.
    GoTargetColor(loadingColor, loadingTime * 0.5f, 1, true);
    // Taken before the squash tween starts, because the release further down needs the unsquashed
    // height.
    const float restY = transform().localScale().y;
    engine::TweenScaleY(transform(), squashSize, loadingTime).SetEase(engine::Ease::InOutQuad);
    if (invincibleWhenLoading) invincible = true;
    OnEnemyLoading.Invoke();
    co_await engine::WaitForSeconds{loadingTime};

    for (const auto& particles : loadingParticles) Show(particles.get(), false);
    for (const auto& particles : fireParticles)
        if (engine::ParticleSystem* fire = particles.get()) fire->Play();
    if (engine::TrailRenderer* trail = trailRenderer.get()) trail->SetEnabled(true);
    if (engine::GameObject* chased = target.get(); chased && rb) {
        // Aimed after the charge, so the dash goes to where the target is now. Height is kept: a
        // target 3 across and 4 up gives the unit vector (0.6, 0.8), so the push also lifts.
        engine::Vector3 direction = chased->transform().position() - transform().position();
        if (glm::dot(direction, direction) > 1e-10f) {
            // The impulse has no effect on a kinematic body.
            rb->SetIsKinematic(false);
            rb->AddForce(glm::normalize(direction) * impulseForce, engine::ForceMode::Impulse);
        }
    }
    engine::TweenScaleY(transform(), restY, kReleaseSeconds).SetEase(engine::Ease::InBounce);
    combat::SpawnEffect(explosionParticles, transform().position(), engine::kIdentity);
    OnEnemyPushing.Invoke();
    co_await engine::WaitForSeconds{kDashSeconds};

    if (engine::TrailRenderer* trail = trailRenderer.get()) trail->SetEnabled(false);
    // Invincibility lasts through the charge and the dash; the stunned rest that begins here is
    // when shots do damage again.
    if (invincibleWhenLoading) invincible = false;
    GoToPreviousColor();
    Show(stunnedParticles.get(), true);
    for (const auto& particles : fireParticles)
        if (engine::ParticleSystem* fire = particles.get()) fire->Stop();
    // Rearmed last, so the stunned rest lasts until pushingPeriod has run in full.
    pushingEnabled = true;
}

void StickmanEnemyPusher::GoTargetColor(engine::Color colour, float timeToBlink, int /*blinkTimes*/,
                                        bool overrideCurrentBlinking) {
    const auto renderers = gameObject().GetComponentsInChildren<engine::Renderer>(true);
    auto visible = [](const engine::Material& material, const char* property) {
        return material.HasProperty(property) && material.GetColor(property).a > kMinVisibleAlpha;
    };
    // Running tint tweens are ended before new ones start, or two of them would write the same
    // colour. Without the override a blocked call changes nothing.
    if (overrideCurrentBlinking) {
        for (engine::Renderer* renderer : renderers) {
            if (renderer->GetComponent<engine::ParticleSystem>()) continue;
            for (const auto& material : renderer->materials())
                for (const char* property : kTintProperties)
                    if (visible(*material, property)) engine::Tween::KillTweensOf(*material, true);
        }
        blockedBlinking = false;
    } else if (blockedBlinking) {
        return;
    }
    // Colours are recorded on the first call only. A later call may come while a tint is still
    // fading, and recording then would keep the tint as the colour to return to.
    if (!previousColorRecorded) {
        previousColorRecorded = true;
        rememberColor = true;
    }
    for (engine::Renderer* renderer : renderers) {
        // Renderers that belong to particle systems keep their own colours.
        if (renderer->GetComponent<engine::ParticleSystem>()) continue;
        for (const auto& material : renderer->materials())
            for (const char* property : kTintProperties) {
                if (!visible(*material, property)) continue;
                // A material that has both tint properties gets a record and a tween for each, so
                // both can be restored separately.
                if (rememberColor) previousColor.push_back({material, property, material->GetColor(property)});
                engine::TweenColor(*material, colour, property, timeToBlink);
            }
    }
    rememberColor = false;
}

// The records stay in place after use, so each dash fades back to the same colours. Materials are
// held weakly, and one that has since been destroyed is passed over.
void StickmanEnemyPusher::GoToPreviousColor() {
    for (const RememberedColor& remembered : previousColor)
        if (auto material = remembered.material.lock();
            material && material->GetColor(remembered.property).a > kMinVisibleAlpha)
            engine::TweenColor(*material, remembered.color, remembered.property, kColorBackSeconds);
}

}  // namespace game
