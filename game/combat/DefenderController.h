#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Places ready defenders at a round of spawn points. Play sends the drawn creature instead; this serves
// scenes and tools that want defenders without drawing one.
class DefenderController : public engine::Behaviour {
public:
    ENGINE_COMPONENT(DefenderController)

    std::vector<engine::Ref<engine::GameObject>> defenderSpawners;
    std::vector<engine::Ref<engine::GameObject>> defenderPrefabs;  // the first is the one spawned

    // A copy of the first template at the next spawner, upright; the argument is not used. Null (and
    // logged) without a template or a spawner.
    engine::GameObject* SpawnDefender(engine::GameObject* newDefender);

private:
    friend struct ComponentCopies;  // the copies test sets run-time state to see that a copy keeps it

    // Run-time state.
    int32_t currentSpawnerIndex = 0;
};

}  // namespace game
