/*
 * Adds one frame's length to the frame's start to get its deadline: at 50 frames a second, start
 * plus about 20 ms.
 */
#include "app/FramePacing.h"

namespace game {

std::optional<FrameClock::time_point> FrameDeadline(FrameClock::time_point frameStart, int targetFrameRate,
                                                    bool swapWaits) {
    if (swapWaits || targetFrameRate <= 0) return std::nullopt;
    return frameStart + std::chrono::duration_cast<FrameClock::duration>(
                            std::chrono::duration<double>(1.0 / targetFrameRate));
}

}  // namespace game
