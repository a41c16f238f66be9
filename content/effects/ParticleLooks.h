#pragma once

namespace engine {
class ParticleSystem;
}

// The game's effect looks: each sets the tuning of a system on an effect template.
namespace game::particles {
void Confetti(engine::ParticleSystem& system);   // a shower of spinning coloured bits falling from above
void Explosion(engine::ParticleSystem& system);  // a fast orange-grey burst
void CoinBurst(engine::ParticleSystem& system);  // gold coins popping up and falling
void Sparkle(engine::ParticleSystem& system);    // a small glittering puff (pick-ups, hits)
void EnergyNova(engine::ParticleSystem& system);  // a flat ring of cold light bursting outward (the revive)
void ReviveBeam(engine::ParticleSystem& system);  // a column of warm light rising for a second
void Spin(engine::ParticleSystem& system);        // sparks whirling round a spinning fighter; played on demand
void InkSplash(engine::ParticleSystem& system);   // dark drops where a fighter falls
void HeartStream(engine::ParticleSystem& system); // pink hearts rising for a few seconds; played on demand
void Dust(engine::ParticleSystem& system);        // a grey-beige puff spreading low (stomps, dashes, drops)
void Alarm(engine::ParticleSystem& system);       // red stars bursting up: a fighter about to strike
}  // namespace game::particles
