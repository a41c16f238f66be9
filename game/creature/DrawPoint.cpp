/*
 * Looks up an attach point by index; a negative or too large index gives null.
 */
#include "game/creature/DrawPoint.h"

#include "game/combat/StickmanDefender.h"

namespace game {

DrawPoint* AttachPointOf(const StickmanDefender& defender, int index) {
    if (index < 0 || index >= static_cast<int>(defender.attachPoints.size())) return nullptr;
    return defender.attachPoints[index].get();
}

}  // namespace game
