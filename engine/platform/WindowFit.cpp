/*
 * Scales both sides of a window by the same factor to fit an area, and never enlarges it.
 */
#include "engine/platform/WindowFit.h"

#include <algorithm>

namespace engine {

WindowSize FitWindow(WindowSize wanted, WindowSize area) {
    if (area.width <= 0 || area.height <= 0) return wanted;
    if (wanted.width <= area.width && wanted.height <= area.height) return wanted;
    // The tighter side decides: 800x1600 in 1000x800 gives min(1.25, 0.5) = 0.5, so 400x800. The
    // clamp keeps a very thin side from being cut to 0.
    const double scale = std::min(static_cast<double>(area.width) / wanted.width,
                                  static_cast<double>(area.height) / wanted.height);
    return {std::clamp(static_cast<int>(wanted.width * scale), 1, area.width),
            std::clamp(static_cast<int>(wanted.height * scale), 1, area.height)};
}

}  // namespace engine
