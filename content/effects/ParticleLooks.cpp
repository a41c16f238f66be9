/*
 * Fills in the fields of a particle system handed in by reference: how many particles, how fast,
 * how large, what colour. Nothing here starts or keeps the system. A field that a look does not
 * set stays as the system had it, so a look is a layer over existing values and whatever must
 * differ from it has to be set afterwards. The looks share one signature so that OneShotEffect can
 * take them as plain function pointers.
 */
#include "content/effects/ParticleLooks.h"

#include "engine/render/ParticleSystem.h"

namespace game::particles {

void Confetti(engine::ParticleSystem& s) {
    s.duration = 2.5f;
    s.loop = false;
    s.startLifetime = {2.5f, 4.0f};
    s.startSpeed = {4, 9};
    s.startSize = {0.12f, 0.22f};
    // The range crosses zero, so some pieces turn one way and some the other.
    s.rotationSpeed = {-540, 540};
    s.startColors = {{0.98f, 0.27f, 0.33f}, {0.22f, 0.62f, 0.98f}, {1.0f, 0.82f, 0.18f},
                     {0.35f, 0.85f, 0.42f}, {0.72f, 0.42f, 0.95f}, {1.0f, 0.55f, 0.15f}};
    s.gravityModifier = 0.35f;
    s.drag = 1.2f;
    s.rateOverTime = 40;
    // These 120 come at once and the rate adds 40 x 2.5 = 100, about 220 in one run. A piece born
    // at the end can live 4 more seconds, so the effect may last 6.5 seconds, not 2.5.
    s.bursts = {{0, 120}};
    s.shape = engine::ParticleSystem::Shape::Cone;
    s.angle = 35;
    s.radius = 1.0f;
    s.sprite = "Square";
    s.fadeOut = true;
}

void Explosion(engine::ParticleSystem& s) {
    s.duration = 0.3f;
    s.startLifetime = {0.35f, 0.7f};
    s.startSpeed = {4, 10};
    s.startSize = {0.3f, 0.7f};
    // Crates and targets pass their own colours to OneShotEffect in place of these.
    s.startColors = {{1.0f, 0.62f, 0.15f}, {1.0f, 0.85f, 0.3f}, {0.45f, 0.42f, 0.42f}};
    s.drag = 4;
    s.rateOverTime = 0;
    s.bursts = {{0, 45}};
    s.shape = engine::ParticleSystem::Shape::Sphere;
    s.radius = 0.3f;
    // Puffs swell as they die: one that starts at 0.7 ends at 1.26.
    s.endSizeMultiplier = 1.8f;
    // The grey needs ordinary blending; added to the picture, it would brighten what is behind it
    // instead of reading as smoke.
    s.additive = false;
}

void CoinBurst(engine::ParticleSystem& s) {
    s.duration = 0.2f;
    s.startLifetime = {0.8f, 1.2f};
    s.startSpeed = {3, 6};
    s.startSize = {0.25f, 0.35f};
    s.rotationSpeed = {-200, 200};
    s.startColors = {{1.0f, 0.8f, 0.15f}};
    s.gravityModifier = 1.0f;
    // With no steady rate the burst is the only source: 14 coins, however long the duration.
    s.rateOverTime = 0;
    s.bursts = {{0, 14}};
    s.shape = engine::ParticleSystem::Shape::Hemisphere;
    s.radius = 0.2f;
    s.sprite = "Coin";
}

// Sets no shape or radius, so the system's own values decide where the glitter starts.
void Sparkle(engine::ParticleSystem& s) {
    s.duration = 0.2f;
    s.startLifetime = {0.3f, 0.6f};
    s.startSpeed = {1, 3};
    s.startSize = {0.08f, 0.18f};
    s.startColors = {{1, 1, 0.8f}, {1, 0.95f, 0.5f}};
    s.rateOverTime = 0;
    s.bursts = {{0, 16}};
    s.sprite = "Star";
    s.additive = true;
    s.endSizeMultiplier = 0.2f;
}

void EnergyNova(engine::ParticleSystem& s) {
    s.duration = 0.3f;
    s.startLifetime = {0.4f, 0.6f};
    s.startSpeed = {6, 9};
    s.startSize = {0.2f, 0.35f};
    s.startColors = {{0.45f, 0.85f, 1.0f}, {0.85f, 0.97f, 1.0f}};
    s.drag = 3;
    s.rateOverTime = 0;
    s.bursts = {{0, 60}};
    s.shape = engine::ParticleSystem::Shape::Hemisphere;
    s.radius = 0.2f;
    s.sprite = "Star";
    s.additive = true;
    s.endSizeMultiplier = 0.3f;
}

void ReviveBeam(engine::ParticleSystem& s) {
    s.duration = 1.2f;
    s.startLifetime = {0.8f, 1.1f};
    s.startSpeed = {5, 8};
    s.startSize = {0.15f, 0.3f};
    s.startColors = {{1.0f, 0.95f, 0.55f}, {1, 1, 1}};
    // 70 x 1.2 = 84 over the run, on top of the 20 that open it.
    s.rateOverTime = 70;
    s.bursts = {{0, 20}};
    s.shape = engine::ParticleSystem::Shape::Cone;
    s.angle = 4;
    s.radius = 0.5f;
    s.additive = true;
    s.fadeOut = true;
}

void Spin(engine::ParticleSystem& s) {
    s.duration = 0.75f;
    s.loop = false;
    s.playOnAwake = false;
    s.startLifetime = {0.4f, 0.7f};
    s.startSpeed = {2, 4};
    s.startSize = {0.1f, 0.2f};
    s.rotationSpeed = {-360, 360};
    s.startColors = {{0.55f, 0.9f, 1.0f}, {1, 1, 1}};
    s.rateOverTime = 60;
    // Clears any burst already on the system, leaving only the steady rate: 60 x 0.75 = 45 sparks.
    s.bursts = {};
    s.shape = engine::ParticleSystem::Shape::Box;
    s.radius = 0.6f;
    s.sprite = "Star";
    s.additive = true;
    s.fadeOut = true;
}

void InkSplash(engine::ParticleSystem& s) {
    s.duration = 0.2f;
    s.startLifetime = {0.3f, 0.5f};
    s.startSpeed = {2, 5};
    s.startSize = {0.12f, 0.25f};
    // Colours this dark show only with ordinary blending, which the system must already have, as
    // additive is not set here.
    s.startColors = {{0.12f, 0.12f, 0.14f}, {0.3f, 0.3f, 0.34f}};
    s.gravityModifier = 0.6f;
    s.rateOverTime = 0;
    s.bursts = {{0, 18}};
    s.shape = engine::ParticleSystem::Shape::Sphere;
    s.radius = 0.2f;
}

void HeartStream(engine::ParticleSystem& s) {
    s.duration = 2.5f;
    s.startLifetime = {1.0f, 1.6f};
    s.startSpeed = {1.5f, 2.5f};
    s.startSize = {0.25f, 0.4f};
    s.startColors = {{1.0f, 0.35f, 0.55f}, {1.0f, 0.55f, 0.7f}};
    // About 14 x 2.5 = 35 hearts over one duration.
    s.rateOverTime = 14;
    s.shape = engine::ParticleSystem::Shape::Cone;
    s.angle = 15;
    s.radius = 0.3f;
    s.sprite = "Heart";
    s.endSizeMultiplier = 0.6f;
}

void Dust(engine::ParticleSystem& s) {
    s.duration = 0.2f;
    s.startLifetime = {0.4f, 0.7f};
    s.startSpeed = {1.5f, 3.5f};
    s.startSize = {0.25f, 0.45f};
    s.startColors = {{0.78f, 0.74f, 0.66f}, {0.62f, 0.6f, 0.56f}};
    s.drag = 5;
    s.rateOverTime = 0;
    s.bursts = {{0, 14}};
    s.shape = engine::ParticleSystem::Shape::Hemisphere;
    s.radius = 0.3f;
    // The strong drag halts the puff early while it doubles in size, from 0.45 to 0.9 at most.
    s.endSizeMultiplier = 2.0f;
    s.fadeOut = true;
}

void Alarm(engine::ParticleSystem& s) {
    s.duration = 0.2f;
    s.startLifetime = {0.35f, 0.55f};
    s.startSpeed = {1.5f, 2.5f};
    s.startSize = {0.18f, 0.3f};
    s.startColors = {{1.0f, 0.25f, 0.2f}, {1.0f, 0.6f, 0.2f}};
    s.rateOverTime = 0;
    s.bursts = {{0, 10}};
    s.shape = engine::ParticleSystem::Shape::Cone;
    s.angle = 30;
    s.radius = 0.1f;
    s.sprite = "Star";
    s.additive = true;
    s.endSizeMultiplier = 0.4f;
}

}  // namespace game::particles
