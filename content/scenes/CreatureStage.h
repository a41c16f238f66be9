#pragma once
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Scene;
class Transform;
}  // namespace engine

namespace game {

class CharacterManager;
class CharacterMaker;
class RiggingManager;

// Where the creature is drawn and where it lands: the character manager with its defender template, the
// modelling zone in front of the camera (the skeleton sized to the draw zone), the spawn point, and the
// tube builder and the rigging manager with its marker template. The draw manager takes `characterMaker`
// and `riggingManager`, and puts its strokes under `bodyMakingContainer`.
struct CreatureStage {
    CharacterManager* characterManager = nullptr;
    CharacterMaker* characterMaker = nullptr;
    RiggingManager* riggingManager = nullptr;
    engine::Transform* modelingZone = nullptr;
    engine::Transform* bodyMakingContainer = nullptr;
    engine::Transform* spawnZone = nullptr;

    // Depth of the drawing in front of the camera (world units): the draw manager's default stroke depth.
    static constexpr float kDrawDepth = 2.2f;
    // Scale of the skeleton while it is drawn on: 1.8 tall at 1, about 1.0 here, the height of the drawing.
    static constexpr float kDefenderScale = 0.55f;

    static CreatureStage Build(engine::Scene& scene, const engine::Camera& camera,
                               engine::Vector3 spawnPosition = engine::vec3::zero);
};

}  // namespace game
