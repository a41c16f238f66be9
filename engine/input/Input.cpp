/*
 * Answers each static query from the InputSystem of whichever world is current at the moment of
 * the call, so nothing is cached here and results follow a change of world.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace engine {
namespace {
InputSystem& System() { return World::Current().GetSystem<InputSystem>(); }
}  // namespace

int Input::touchCount() { return static_cast<int>(System().touches().size()); }

// Returns a copy, which keeps its values when the system updates its list next frame.
Touch Input::GetTouch(int index) {
    const auto& touches = System().touches();
    // With two touches, indexes -1 and 2 both stop here.
    if (index < 0 || index >= static_cast<int>(touches.size())) return {};
    return touches[index];
}

Vector2 Input::mousePosition() { return System().mousePosition(); }
bool Input::GetMouseButton(int button) { return System().button(button); }
bool Input::GetMouseButtonDown(int button) { return System().buttonDown(button); }
bool Input::GetMouseButtonUp(int button) { return System().buttonUp(button); }
bool Input::GetKey(KeyCode key) { return System().key(key); }
bool Input::GetKeyDown(KeyCode key) { return System().keyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return System().keyUp(key); }
bool Input::anyKeyDown() { return System().anyKeyDown(); }
InputQueue& Input::queue() { return System().queue(); }

}  // namespace engine
