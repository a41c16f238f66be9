#pragma once
#include "engine/core/Math.h"

namespace engine {

// Scene-wide look of the current world: ambient fill and the sky gradient behind cameras that clear to sky.
struct RenderSettings {
    Color ambientLight{0.55f, 0.58f, 0.65f, 1.0f};
    Color skyTop{0.56f, 0.80f, 0.98f, 1.0f};
    Color skyBottom{0.90f, 0.96f, 1.0f, 1.0f};

    // What a graphics quality setting trades for speed. Cosmetic only: nothing here changes play.
    bool antialiasing = true;  // multisampled edges, where the window has them
    bool shadows = true;       // blob shadows under characters
    float particleShare = 1;   // share of the particles each burst and each steady rate makes, 0..1
    // Draws of one mesh and look go to the backend as one call (the same picture); off, each renderer
    // and effect is a call of its own, in registration order: the picture to compare with.
    bool batchDraws = true;

    static RenderSettings& current();
};

}  // namespace engine
