#pragma once

namespace engine {

struct WindowSize {
    int width = 0;
    int height = 0;
};

// `wanted` when it fits inside `area`, else the largest size of the same shape that does (sides >= 1).
// An empty area (no display to ask) fits anything.
WindowSize FitWindow(WindowSize wanted, WindowSize area);

}  // namespace engine
