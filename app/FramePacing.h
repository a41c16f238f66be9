#pragma once
#include <chrono>
#include <optional>

namespace game {

using FrameClock = std::chrono::steady_clock;

// When a window frame that began at `frameStart` may end, to keep to `targetFrameRate` (frames per second;
// 0 or less: no target). None when the swap waits for the display: it paces the loop already, and a sleep
// beside it would beat against the display's refresh. Without such a swap (no vertical sync, as under a
// virtual display) an unpaced loop would draw as fast as the machine allows.
std::optional<FrameClock::time_point> FrameDeadline(FrameClock::time_point frameStart, int targetFrameRate,
                                                    bool swapWaits);

}  // namespace game
