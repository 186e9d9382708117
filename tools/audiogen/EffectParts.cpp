/*
 * Small building blocks for the effects: seconds-to-frames conversion, an empty buffer, a mono
 * wrapper, an exponential glide, and crackle mixed into an existing buffer.
 */
#include "EffectParts.h"

#include <algorithm>
#include <cmath>

namespace {

const float kGrainFade = 0.993f; // each click dies within a few milliseconds

} // namespace

std::vector<float> silence(double seconds) {
    return std::vector<float>(secondsToFrames(seconds), 0.0f);
}

double timeOf(int frame) {
    return (double)frame / kSampleRate;
}

double glide(double from, double to, double t, double seconds) {
    // u is clamped to 0..1, so before t=0 the value is `from` and after `seconds` it is `to`.
    // Halfway gives the geometric mean, e.g. 100 to 400 passes 200. `from` must be nonzero and
    // share a sign with `to`.
    const double u = std::min(1.0, std::max(0.0, t / seconds));
    return from * std::pow(to / from, u);
}

Sound mono(std::vector<float> samples) {
    return Sound{std::move(samples), {}};
}

void addCrackle(std::vector<float>& out, double start, double seconds, double density, float level,
                uint32_t seed, double toneHz) {
    Noise noise(seed);
    Svf spark;
    spark.set(toneHz, 0.9);
    const int first = secondsToFrames(start);
    // Clipped so the clicks never write past the buffer's end; a start past the end gives a
    // negative count and writes nothing.
    const int count = std::min((int)out.size() - first, secondsToFrames(seconds));
    float grain = 0.0f;
    for (int i = 0; i < count; ++i) {
        const double u = timeOf(i) / seconds;
        // Clicks per second fall quadratically from `density` at the start to none at the end.
        const double chance = density * (1.0 - u) * (1.0 - u) / kSampleRate;
        if (noise.uniform() < chance)
            grain = level * (0.4f + 0.6f * noise.uniform());
        grain *= kGrainFade;
        out[first + i] += spark.highPass(noise.next() * grain);
    }
}
