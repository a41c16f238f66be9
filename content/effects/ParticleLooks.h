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
}  // namespace game::particles
