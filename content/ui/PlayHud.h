#pragma once

namespace engine {
class GameObject;
}

namespace game {

class CharacterManager;
class PauseControl;
class PlayHints;
class QuenbyJoystick;

// The HUD of play, built on the given canvas: the floating joystick (hidden until play starts), the pause
// control with the restart button it shows while paused (hidden until the creature is sent), the finger
// hint and the movement hint. The joystick's value walks `characters`' creature.
struct PlayHud {
    QuenbyJoystick* joystick = nullptr;
    PauseControl* pause = nullptr;
    PlayHints* hints = nullptr;

    static PlayHud Build(engine::GameObject& canvas, CharacterManager* characters);
};

}  // namespace game
