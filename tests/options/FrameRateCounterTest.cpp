// The frame-rate counter's arithmetic: frames counted into windows of a second, the rate and the
// worst frame of each window, and the caption a player reads.
#include "options/FrameRateCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Frames {
    int count;
    double seconds; // each
};

struct WindowCase {
    const char* name;
    std::vector<Frames> frames;
    int windowsClosed;
    const char* caption; // of the last window closed
    int framesCounting;  // in the window still open
};

// 1/64 s adds up to a second exactly.
const double TICK = 1.0 / 64;

// clang-format off
const WindowCase kWindows[] = {
    {"less than a second: nothing to show yet", {{63, TICK}}, 0, "0 fps \u00b7 0 ms", 63},
    {"a steady second", {{64, TICK}}, 1, "64 fps \u00b7 16 ms", 0},
    {"one slow frame: the window closes past the second, the slow frame is its worst",
     {{32, TICK}, {1, 0.05}, {31, TICK}}, 1, "62 fps \u00b7 50 ms", 2},
    {"a stall longer than a second closes a window by itself", {{1, 2.5}}, 1, "0 fps \u00b7 2500 ms", 0},
    {"the worst frame is the last window's, not an older one's", {{1, 0.5}, {32, TICK}, {64, TICK}}, 2,
     "64 fps \u00b7 16 ms", 0},
};
// clang-format on

TEST(FrameRateWindow, CountsTheFramesAndTheWorstFrameOfEachSecond) {
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(c.name);
        FrameRateWindow window;
        int closed = 0;
        for (const Frames& run : c.frames) {
            for (int frame = 0; frame < run.count; ++frame)
                closed += window.add(run.seconds);
        }
        EXPECT_EQ(closed, c.windowsClosed);
        EXPECT_EQ(frameRateCaption(window.framesPerSecond, window.worstFrameSeconds), c.caption);
        EXPECT_EQ(window.frames, c.framesCounting);
    }
}

} // namespace
