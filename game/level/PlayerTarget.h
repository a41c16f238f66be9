#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Anything in a level that the defender may shoot at: the level keeps the list of them (LevelView), the
// course and the fight supply the kinds.
class PlayerTarget : public engine::Behaviour {
public:
    ENGINE_COMPONENT(PlayerTarget)

    engine::Ref<engine::GameObject> deathParticles;  // effect template, optional
    engine::Ref<engine::GameObject> scoreParticles;  // effect template, optional
    int32_t hitsToDestroy = 1;
    engine::Event<> OnPlayerTargetHit;  // invoked on every hit
    // Invoked once, on the hit that takes the last of `hitsToDestroy`: what a level's end hook waits for.
    engine::Event<> OnPlayerTargetDestroyed;

    // Leaves the current level's list of targets.
    void RemoveFromTargets();
    void DestroySelf();
    // However the target goes (a blast, the level's own end), it leaves the list.
    void OnDestroy() override { RemoveFromTargets(); }
};

}  // namespace game
