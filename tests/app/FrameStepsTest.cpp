#include "app/FrameSteps.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The logic steps of a run of frames of one length.
struct StepsOverSeconds {
    long frames = 0;
    long steps = 0;
    int mostInOneFrame = 0;
};

StepsOverSeconds runFor(float frameSeconds, double seconds) {
    FrameSteps clock;
    StepsOverSeconds run;
    for (double t = 0; t < seconds; t += frameSeconds) {
        const FramePlan plan = clock.advance(frameSeconds);
        EXPECT_EQ(plan.stepSeconds, LOGIC_STEP_SECONDS);
        EXPECT_EQ(plan.frameSeconds, frameSeconds);
        ++run.frames;
        run.steps += plan.steps;
        run.mostInOneFrame = std::max(run.mostInOneFrame, plan.steps);
    }
    return run;
}

struct RateCase {
    float frameSeconds;
    int mostInOneFrame;
};

// At any display rate the same game time makes the same steps: a fast display steps on some
// frames only, a slow one several times a frame.
const RateCase kRates[] = {
    {0.004f, 1},    // 250 frames a second
    {1.0f / 60, 1}, // the display keeps pace with the logic
    {0.033f, 2},    // 30 frames a second
    {0.05f, 3},     // 20
};

TEST(FrameSteps, TenSecondsMakeSixHundredStepsAtAnyFrameRate) {
    const double seconds = 10.0;
    const long wanted = std::lround(seconds / LOGIC_STEP_SECONDS);
    for (const RateCase& rate : kRates) {
        SCOPED_TRACE(rate.frameSeconds);
        const StepsOverSeconds run = runFor(rate.frameSeconds, seconds);
        EXPECT_NEAR(run.steps, wanted, 1);
        EXPECT_EQ(run.mostInOneFrame, rate.mostInOneFrame);
    }
}

TEST(FrameSteps, AStallRunsAFewStepsAndLetsTheRestOfItsTimeGo) {
    FrameSteps clock;
    EXPECT_EQ(clock.advance(2.0f).steps, MAX_STEPS_PER_FRAME);
    // Nothing of the stall is still owed: the next frame steps as usual.
    EXPECT_EQ(clock.advance(LOGIC_STEP_SECONDS).steps, 1);
    EXPECT_EQ(clock.advance(0.001f).steps, 0);
}

TEST(FrameSteps, ForgottenTimeIsNeverStepped) {
    FrameSteps clock;
    EXPECT_EQ(clock.advance(LOGIC_STEP_SECONDS * 0.9f).steps, 0);
    clock.forgetTime();
    EXPECT_EQ(clock.advance(LOGIC_STEP_SECONDS * 0.9f).steps, 0);
    EXPECT_EQ(clock.advance(LOGIC_STEP_SECONDS * 0.2f).steps, 1);
}

TEST(FrameSteps, AFixedFrameIsOneStepOfItsOwnLength) {
    const FramePlan plan = FrameSteps::fixed(0.04f);
    EXPECT_EQ(plan.steps, 1);
    EXPECT_EQ(plan.stepSeconds, 0.04f);
    EXPECT_EQ(plan.frameSeconds, 0.04f);
}

} // namespace
