#pragma once

namespace engine {
class Scene;
}

namespace game {

class BodyMarker;

// The marker the player drags onto a stroke: a round badge tinted with its label's colour, with a white
// ring so it reads over any stroke colour. Instantiated under the markers canvas.
class BodyMarkerTemplate {
public:
    static constexpr float kSize = 110;  // canvas units across

    // Built in `scene`, by default the world's template store.
    static BodyMarker* Build();
    static BodyMarker* Build(engine::Scene& scene);
};

}  // namespace game
