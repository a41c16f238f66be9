#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

// Drops copies of an effect where it stands, one every period, for a while: a trail behind whatever
// carries it.
class ParticleTrail : public engine::Behaviour {
public:
    ENGINE_COMPONENT(ParticleTrail)

    float particleTrailTime = 1.0f;   // seconds of dropping
    float particleDropPeriod = 0.1f;  // seconds between drops; 0 or less drops once
    engine::Ref<engine::GameObject> particlePrefab;

    void SetParticleTrail();

private:
    engine::Routine Drop();
};

}  // namespace game
