#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game {

class LevelView;

// One placed object of a level file as the course checks see it.
struct PlacedObject {
    std::string type;  // the file's "type"
    std::string path;  // the field path of its entry, "objects[3]"
    engine::Bounds box;  // the world box of what it shows, over the whole way it moves
};

// Content placed where it cannot work: a turret inside a solid (its shots die on their first contact), a
// money block nobody can reach, a key off the course. Throws LevelFieldError naming the field at fault.
// Cheap: boxes only, no physics.
void CheckCourse(const LevelView& view, const std::vector<PlacedObject>& placed);

}  // namespace game
