#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/level/PlayerTarget.h"

namespace game {

class GameManager;

// A target placed in a level: hit by the defender's projectiles, and the place where first-time players
// are shown how to aim.
class TargetController : public PlayerTarget {
public:
    ENGINE_COMPONENT(TargetController)

    float waitTimeUntilDestroy = 0.0f;  // seconds of game time between the last hit and the object's end
    bool showsTutorial = true;
    float minDistanceToShowTutorial = 10.0f;  // metres from the defender
    engine::Ref<GameManager> gameManager;
    bool hittable = true;

    // Shows the aiming tutorial to first-time players standing near a target they can see.
    void Update() override;
    // A shot on the "Projectile" layer counts as a hit while the target is hittable.
    void OnCollisionEnter(const engine::Collision& collision) override;
    // A piercing shot counts as it passes through, once per shot.
    void OnTriggerEnter(engine::Collider& other) override;

private:
    // Counts `shot` as one hit unless it was counted already or the target is not hittable.
    bool CountHit(engine::GameObject& shot);
    engine::Routine EndSequence();
    bool ending_ = false;  // the end sequence runs once, however many shots land after the last counted one
    std::vector<engine::Ref<engine::GameObject>> spentShots_;  // counted, not yet gone
};

}  // namespace game
