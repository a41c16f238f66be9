/*
 * Tells whether an object belongs to the player's creature by climbing from it through its parents
 * until a fighter found there says it is the creature.
 */
#include "game/level/LevelCollaborators.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

bool IsCreature(const engine::GameObject& part) {
    std::vector<LevelFighter*> fighters;
    for (const engine::Transform* at = &part.transform(); at; at = at->parent()) {
        fighters.clear();
        at->gameObject().GetComponents(fighters);
        for (const LevelFighter* fighter : fighters)
            if (fighter->isCreature()) return true;
    }
    return false;
}

}  // namespace game
