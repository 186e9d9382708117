/*
 * Turns clock time into whole logic steps, carrying what is left over in owed between frames.
 */
#include "app/FrameSteps.h"

FramePlan FrameSteps::fixed(float stepSeconds) {
    return {1, stepSeconds, stepSeconds};
}

FramePlan FrameSteps::advance(float frameSeconds) {
    if (frameSeconds > 0)
        owed += frameSeconds;
    int steps = 0;
    while (owed >= LOGIC_STEP_SECONDS && steps < MAX_STEPS_PER_FRAME) {
        owed -= LOGIC_STEP_SECONDS;
        ++steps;
    }
    // A 0.2 s frame runs five steps and drops the 0.117 s still owed; less than a step is kept.
    if (steps == MAX_STEPS_PER_FRAME && owed >= LOGIC_STEP_SECONDS)
        owed = 0;
    return {steps, LOGIC_STEP_SECONDS, frameSeconds};
}
