#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Switches on the level-boundary colliders that fit the kind of level being played: the boss set for a
// boss level, the bonus set for a bonus level, the normal set otherwise. The sets wait inactive in the scene.
class GlobalCollidersManager : public engine::Behaviour {
public:
    ENGINE_COMPONENT(GlobalCollidersManager)

    std::vector<engine::Ref<engine::GameObject>> normalLevelColliders;
    std::vector<engine::Ref<engine::GameObject>> bonusLevelColliders;
    std::vector<engine::Ref<engine::GameObject>> bossLevelColliders;

    void Start() override;
};

}  // namespace game
