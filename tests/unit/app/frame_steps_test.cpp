// How a displayed frame's time becomes game frames: game time keeps up with the clock on a
// slow device, no step grows past the longest the game takes, and a stall is not caught up.
#include <gtest/gtest.h>

#include "app/runner/runner.h"

namespace {

TEST(FrameSteps, SlowFramesAreCaughtUpInStepsTheGameTakes) {
    struct Case {
        double measured;
        int count;
        double gameTime;  // what the steps add up to
    };
    const Case cases[] = {
        {1.0 / 60, 1, 1.0 / 60},  // a phone that keeps up: one frame, as measured
        {0.05, 1, 0.05},          // the longest step is still one
        {0.067, 2, 0.067},        // four display frames at 60 Hz: two steps
        {0.2, 4, 0.2},
        {0.25, 5, 0.25},
        {3.0, 5, app::FrameSteps::kCatchUpSeconds},  // a stall: the rest is let go
        {0.0, 1, 0.0},
        {-1.0, 1, 0.0},  // a clock that went back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.measured);
        const app::FrameSteps s = app::frameSteps(c.measured);
        EXPECT_EQ(s.count, c.count);
        EXPECT_NEAR(s.count * s.seconds, c.gameTime, 1e-12);
        EXPECT_LE(s.seconds, app::clampFrameSeconds(1.0));
    }
}

}  // namespace
