#pragma once

namespace engine {
class Scene;
}

namespace game {

class StickmanDefender;

// The defender template the player draws on: the stick-figure skeleton (idle at rest) with its six attach
// points as DrawPoints, in rigging order, and the skeleton's own meshes named for centring the drawing
// (hidden: the drawn strokes are the creature's body).
class DefenderTemplate {
public:
    // Built in `scene`, by default the world's template store.
    static StickmanDefender* Build();
    static StickmanDefender* Build(engine::Scene& scene);
};

}  // namespace game
