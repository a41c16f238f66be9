#pragma once

namespace engine {
class Scene;
}

namespace game {

// The invisible walls around the course, one set per level kind, switched on by a GlobalCollidersManager.
void BuildLevelBounds(engine::Scene& scene);

}  // namespace game
