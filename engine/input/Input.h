#pragma once
#include "engine/core/Math.h"
#include "engine/input/InputQueue.h"
#include "engine/input/Touch.h"

namespace engine {

// This frame's input of the current world (see InputSystem). Screen pixels, bottom-left origin.
class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);  // index in [0, touchCount); out of range gives a default touch
    static Vector2 mousePosition();    // follows the first touch when fingers are down
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);  // pressed this frame
    static bool GetMouseButtonUp(int button);    // released this frame
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();

    // Where backends, tests and the bot push events for the next frame.
    static InputQueue& queue();
};

}  // namespace engine
