#pragma once
#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen this frame. Positions are screen pixels, (0,0) at the bottom left.
struct Touch {
    int fingerId = 0;
    Vector2 position{0};
    Vector2 deltaPosition{0};  // pixels moved since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// Keys the game and its development shortcuts read. Letters and digits keep their ASCII codes.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = '0', Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 'A', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    LeftArrow = 256,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    LeftControl,
    F1,
    F2,
    F3,
    F4,
    F5,
    F12,
};

}  // namespace engine
