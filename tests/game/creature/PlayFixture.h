#pragma once
#include "content/scenes/CreatureStage.h"
#include "content/ui/PlayHud.h"
#include "engine/core/Math.h"
#include "game/level/LevelCycleFixture.h"

namespace engine {
class Camera;
class GameObject;
class VirtualCamera;
}  // namespace engine

namespace game {
class CameraController;
class CharacterManager;
class StickmanDefender;
}  // namespace game

// A game scene for play: the main camera on the camera rig with the camera controller, its back wall, a
// floor 8 wide (x in -4 … 4) from z = -10 to z = 50 with its top at y = 0, the creature stage with the
// spawn point at the origin, and the play HUD wired to the character manager. Input goes through the real
// pointer, one frame per event.
class PlayTest : public LevelCycleTest {
protected:
    void SetUp() override;

    // Sends the drawn-on template (no strokes) and waits until it has landed.
    game::StickmanDefender& SendAndLand();
    // A solid box standing on the floor.
    engine::GameObject& Block(engine::Vector3 centre, engine::Vector3 size, const char* name = "Wall");

    void Press(engine::Vector2 screen);
    void DragTo(engine::Vector2 screen);
    void Release(engine::Vector2 screen);
    // Holds the pointer `offset` pixels from where it went down for `seconds`, then lets go.
    void Steer(engine::Vector2 offset, float seconds);

    game::CharacterManager& characters() { return *stage.characterManager; }
    game::StickmanDefender& creature();
    engine::Vector3 creaturePosition();

    static constexpr engine::Vector2 kCentre{540, 700};  // a point of the course, clear of the HUD

    game::CreatureStage stage;
    game::PlayHud hud;
    engine::Camera* camera = nullptr;
    game::CameraController* cameraController = nullptr;
    engine::VirtualCamera* playgroundCamera = nullptr;
    engine::GameObject* backWall = nullptr;
};
