/*
 * Runs a coroutine that places copies of the effect at the object's current position. Each
 * SetParticleTrail call starts its own run.
 */
#include "game/screens/ParticleTrail.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"

namespace game {

void ParticleTrail::SetParticleTrail() {
    if (!particlePrefab || !gameObject().activeInHierarchy()) return;
    StartCoroutine(Drop());
}

engine::Routine ParticleTrail::Drop() {
    float elapsed = 0;
    while (elapsed < particleTrailTime) {
        // Looked up again each round, since the template may be destroyed during the wait.
        const engine::GameObject* original = particlePrefab.get();
        if (!original) co_return;
        engine::GameObject* drop = engine::Instantiate(*original, transform().position(), engine::kIdentity);
        drop->SetActive(true);
        // A period that never adds up would drop once a frame for ever.
        if (particleDropPeriod <= 0) co_return;
        co_await engine::WaitForSeconds{particleDropPeriod};
        // Counts nominal periods: a time of 1 and a period of 0.25 give drops at 0, 0.25, 0.5 and
        // 0.75.
        elapsed += particleDropPeriod;
    }
}

}  // namespace game
