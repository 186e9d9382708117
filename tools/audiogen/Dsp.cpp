/*
 * Whole-sound processing and the table-driven sine used by the effects and instruments.
 * Normalizing scales both channels by one shared gain, so their balance is kept. DC removal and
 * the high-pass run each channel through its own fresh filter. For a loop, the filter first runs
 * over the whole channel once with its output thrown away, so its state matches a sound that has
 * already gone round.
 */
#include "Dsp.h"

#include <algorithm>

void normalizePeak(Sound& sound, float peak) {
    // Starting at a tiny positive value keeps the division finite for an all-silent sound, whose
    // zeros stay zero under the huge gain.
    float loudest = 1e-9f;
    for (float v : sound.left)
        loudest = std::max(loudest, std::fabs(v));
    for (float v : sound.right)
        loudest = std::max(loudest, std::fabs(v));
    // One gain for both channels, e.g. a peak of 0.9 with the loudest sample at 0.45 doubles every
    // sample.
    const float gain = peak / loudest;
    for (float& v : sound.left)
        v *= gain;
    for (float& v : sound.right)
        v *= gain;
}

namespace {

const double kDcCutoffHz = 12.0;

// First-order high-pass: the difference of the input, leaking back to zero.
struct DcBlocker {
    float previousIn = 0.0f, previousOut = 0.0f;
    // About 1 - 2π·12/44100 ≈ 0.9983; the nearer to one, the lower the frequencies that pass.
    float leak = (float)(1.0 - kTwoPi * kDcCutoffHz / kSampleRate);

    float run(float x) {
        previousOut = x - previousIn + leak * previousOut;
        previousIn = x;
        return previousOut;
    }
};

void blockDc(std::vector<float>& samples, bool loops) {
    DcBlocker blocker;
    // The warm-up pass leaves the state as if the end had just played, so the start of the loop
    // joins its end without a step.
    if (loops) {
        for (float v : samples)
            blocker.run(v);
    }
    for (float& v : samples)
        v = blocker.run(v);
}

const double kButterworthQ = 0.7071;

void highPass(std::vector<float>& samples, double cutoffHz, bool loops) {
    Svf filter;
    filter.set(cutoffHz, kButterworthQ);
    // Same warm-up as blockDc, so the filter state at the start matches the end of the loop.
    if (loops) {
        for (float v : samples)
            filter.highPass(v);
    }
    for (float& v : samples)
        v = filter.highPass(v);
}

const int kSineTableSize = 4096;

struct SineTable {
    // One extra entry, sin(2π), lets sineOf read v[1] at the last index without wrapping.
    float values[kSineTableSize + 1];

    SineTable() {
        for (int i = 0; i <= kSineTableSize; ++i)
            values[i] = (float)std::sin(kTwoPi * i / kSineTableSize);
    }
};

const SineTable kSineTable;

} // namespace

void removeDc(Sound& sound, bool loops) {
    blockDc(sound.left, loops);
    blockDc(sound.right, loops);
}

void highPass(Sound& sound, double cutoffHz, bool loops) {
    highPass(sound.left, cutoffHz, loops);
    highPass(sound.right, cutoffHz, loops);
}

float sineOf(double turns) {
    // A cast, not std::floor: without SSE4.1 floor is a library call, and this runs per sample.
    double fraction = turns - (double)(long long)turns;
    // The cast truncates toward zero, so a negative phase such as -0.25 gives -0.25 here, raised
    // to 0.75.
    if (fraction < 0.0)
        fraction += 1.0;
    // For example, turns 0.3 gives position 1228.8, so index 1228 and a value 0.8 of the way to
    // entry 1229.
    const double position = fraction * kSineTableSize;
    const int index = (int)position;
    const float between = (float)(position - index);
    const float* v = kSineTable.values + index;
    return v[0] + between * (v[1] - v[0]);
}
