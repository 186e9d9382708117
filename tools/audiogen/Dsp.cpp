#include "Dsp.h"

#include <algorithm>

void normalizePeak(Sound& sound, float peak) {
    float loudest = 1e-9f;
    for (float v : sound.left)
        loudest = std::max(loudest, std::fabs(v));
    for (float v : sound.right)
        loudest = std::max(loudest, std::fabs(v));
    const float gain = peak / loudest;
    for (float& v : sound.left)
        v *= gain;
    for (float& v : sound.right)
        v *= gain;
}

namespace {

const int kSineTableSize = 4096;

struct SineTable {
    float values[kSineTableSize + 1];

    SineTable() {
        for (int i = 0; i <= kSineTableSize; ++i)
            values[i] = (float)std::sin(kTwoPi * i / kSineTableSize);
    }
};

const SineTable kSineTable;

} // namespace

float sineOf(double turns) {
    // A cast, not std::floor: without SSE4.1 floor is a library call, and this runs per sample.
    double fraction = turns - (double)(long long)turns;
    if (fraction < 0.0)
        fraction += 1.0;
    const double position = fraction * kSineTableSize;
    const int index = (int)position;
    const float between = (float)(position - index);
    const float* v = kSineTable.values + index;
    return v[0] + between * (v[1] - v[0]);
}
