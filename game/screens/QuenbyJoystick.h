#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"

namespace engine {
class Camera;
class Image;
class Joystick;
}  // namespace engine

namespace game {

// Makes the joystick float: a finger going down anywhere but on a widget, an enemy or a destroyable object
// brings the joystick's container under it and drags the joystick widget, whose value steers the creature.
// A finger that went down on an enemy is left to tap-to-target until it has been held still for `holdTime`.
class QuenbyJoystick : public engine::Behaviour {
public:
    ENGINE_COMPONENT(QuenbyJoystick)

    static constexpr float kRayLength = 30;  // world units of the ray that looks for enemies under a finger

    engine::Ref<engine::Image> jsContainer;    // wired in the scene
    engine::Ref<engine::Joystick> joystick;    // wired in the scene
    engine::Ref<engine::Camera> camera;        // the main camera; the game manager's when not wired
    bool dragging = false;
    float holdTime = 0.2f;          // seconds a finger must stay still to count as a long press, >= 0
    float defaultPosHeight = 5.2f;  // the resting position is at screen height ÷ this, > 0
    bool isOverObject = false;
    // A finger began steering.
    engine::Event<> OnDragBegan;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // Shows the container at its resting position.
    void InitJoystick();
    void SetDefaultPos();
    float GetHoldTime() const { return holdTime; }
    void SetHoldTime(float seconds) { holdTime = seconds; }
    bool CheckTouchHold(float holdSeconds);

private:
    bool FingerOnTarget() const;
    void EndDrag();
    engine::Routine SetDefaultPosNextFrame();

    // Run-time state.
    float touchTime = 0;            // engine time of the last touch start or movement
    engine::Touch touch;
    bool newTouch = false;
    bool longPress = false;
};

}  // namespace game
