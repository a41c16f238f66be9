/*
 * Checks when a frame's deadline falls: a positive rate gives the start plus one interval, while a
 * swap that waits for the display, or a rate of zero or less, gives no deadline.
 */
#include <gtest/gtest.h>

#include "app/FramePacing.h"

namespace game {
namespace {

using std::chrono::microseconds;

TEST(FramePacing, AFrameWithoutAWaitingSwapEndsOneTargetIntervalAfterItBegan) {
    const FrameClock::time_point start{std::chrono::seconds(100)};
    const auto deadline = FrameDeadline(start, 60, false);
    ASSERT_TRUE(deadline);
    // A sixtieth of a second is 16666.67 microseconds, and duration_cast cuts off the fraction.
    EXPECT_EQ(std::chrono::duration_cast<microseconds>(*deadline - start).count(), 16666);
    EXPECT_EQ(std::chrono::duration_cast<microseconds>(*FrameDeadline(start, 30, false) - start).count(),
              33333);
}

TEST(FramePacing, TheDisplayOrNoTargetLeavesTheLoopUnslowed) {
    const FrameClock::time_point start{std::chrono::seconds(100)};
    EXPECT_FALSE(FrameDeadline(start, 60, true)) << "a swap that waits for the display paces the loop";
    EXPECT_FALSE(FrameDeadline(start, 0, false));
    EXPECT_FALSE(FrameDeadline(start, -1, false)) << "the engine's 'no target'";
}

}  // namespace
}  // namespace game
