#pragma once
// Small signal-processing pieces shared by the effects and the instruments.

#include <cmath>
#include <cstdint>
#include <vector>

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// One channel, or two when `right` is filled: what the WAV writer and the encoder take.
struct Sound {
    std::vector<float> left;
    std::vector<float> right;

    bool stereo() const { return !right.empty(); }
    size_t frames() const { return left.size(); }
};

inline int secondsToFrames(double seconds) {
    return (int)std::lround(seconds * kSampleRate);
}
inline double midiToHz(double pitch) {
    return 440.0 * std::pow(2.0, (pitch - 69.0) / 12.0);
}
inline double centsToRatio(double cents) {
    return std::pow(2.0, cents / 1200.0);
}

// xorshift: cheap, and every generated file comes out the same on every build.
struct Noise {
    uint32_t state;

    explicit Noise(uint32_t seed = 0x9e3779b9u) : state(seed ? seed : 1u) {}
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (float)(state / 2147483648.0 - 1.0);
    }
    float uniform() { return 0.5f * (next() + 1.0f); }
};

struct OnePole {
    float y = 0.0f;
    float coefficient = 1.0f;

    void setCutoff(double hz) { coefficient = (float)(1.0 - std::exp(-kTwoPi * hz / kSampleRate)); }
    float lowPass(float x) { return y += coefficient * (x - y); }
    float highPass(float x) { return x - lowPass(x); }
};

// Trapezoidal state-variable filter: stays stable while its cutoff sweeps fast.
struct Svf {
    float ic1 = 0.0f, ic2 = 0.0f;
    float a1 = 1.0f, a2 = 0.0f, a3 = 0.0f, k = 1.0f;
    float low = 0.0f, band = 0.0f, high = 0.0f;

    void set(double cutoffHz, double q) {
        const double maxCutoff = 0.4 * kSampleRate;
        const double minCutoff = 10.0;
        cutoffHz = cutoffHz < minCutoff ? minCutoff : (cutoffHz > maxCutoff ? maxCutoff : cutoffHz);
        const double g = std::tan(kPi * cutoffHz / kSampleRate);
        k = (float)(1.0 / q);
        a1 = (float)(1.0 / (1.0 + g * (g + k)));
        a2 = (float)(g * a1);
        a3 = (float)(g * a2);
    }
    void run(float x) {
        const float v3 = x - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        low = v2;
        band = v1;
        high = x - k * v1 - v2;
    }
    float lowPass(float x) { return run(x), low; }
    float bandPass(float x) { return run(x), band; }
    float highPass(float x) { return run(x), high; }
};

// Band-limited step correction, so saws and squares do not alias into whistles.
inline float polyBlep(double phase, double increment) {
    if (phase < increment) {
        const double t = phase / increment;
        return (float)(t + t - t * t - 1.0);
    }
    if (phase > 1.0 - increment) {
        const double t = (phase - 1.0) / increment;
        return (float)(t * t + t + t + 1.0);
    }
    return 0.0f;
}

inline float sawWave(double phase, double increment) {
    return (float)(2.0 * phase - 1.0) - polyBlep(phase, increment);
}

inline float pulseWave(double phase, double increment, double width) {
    double shifted = phase + 1.0 - width;
    if (shifted >= 1.0)
        shifted -= 1.0;
    const float naive = phase < width ? 1.0f : -1.0f;
    return naive + polyBlep(phase, increment) - polyBlep(shifted, increment);
}

// Sine from a table: the music runs millions of sine oscillators, and std::sin is slow.
// `turns` is the phase in whole cycles.
float sineOf(double turns);

// exp(-rate * t) sampled at the audio rate, by multiplication instead of exp calls.
struct Decay {
    double level = 1.0;
    double factor;

    explicit Decay(double ratePerSecond) : factor(std::exp(-ratePerSecond / kSampleRate)) {}
    float next() {
        const double v = level;
        level *= factor;
        return (float)v;
    }
};

inline float triangleWave(double phase) {
    return (float)(4.0 * std::fabs(phase - 0.5) - 1.0);
}

// Increments stay below one cycle a sample, so one wrap is enough.
inline void advancePhase(double& phase, double increment) {
    phase += increment;
    if (phase >= 1.0)
        phase -= 1.0;
}

// Fades that avoid clicks at the edges of a synthesized sound.
inline float fadeIn(double t, double duration) {
    return t >= duration ? 1.0f : (float)(t / duration);
}
inline float fadeOut(double t, double end, double duration) {
    const double left = end - t;
    if (left <= 0.0)
        return 0.0f;
    return left >= duration ? 1.0f : (float)(left / duration);
}

// tanh's shape at a fraction of its cost: soft enough for a master bus.
inline float softClip(float x) {
    if (x > 3.0f)
        return 1.0f;
    if (x < -3.0f)
        return -1.0f;
    const float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

void normalizePeak(Sound& sound, float peak);

// Takes out what lies below hearing, a constant offset above all: asymmetric waves and
// shapers leave one, and it costs headroom and clicks where a sound starts and stops. A loop
// is filtered as if it had been playing round already, so its seam stays clean.
void removeDc(Sound& sound, bool loops);
// A second-order high-pass over both channels, a loop again filtered as if already going round.
void highPass(Sound& sound, double cutoffHz, bool loops);
