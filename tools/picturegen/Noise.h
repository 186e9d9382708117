#pragma once
// Deterministic randomness: a small generator for placing things, and gradient noise for
// clouds, skin, rock and fire. The same seed always gives the same picture.
#include <cstdint>

class Random {
public:
    explicit Random(uint32_t seed) : state(seed * 2654435761u + 0x9e3779b9u) {}

    uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Uniform in [0, 1).
    float unit() { return (next() >> 8) * (1.0f / 16777216.0f); }
    float range(float low, float high) { return low + (high - low) * unit(); }

    uint32_t state;
};

// Gradient noise in about -1..1, smooth in all three coordinates.
float noise3(float x, float y, float z);
// Sums `octaves` layers of noise, each twice as fine and half as strong; about -1..1.
float fbm3(float x, float y, float z, int octaves);
// Two-dimensional helpers: the seed picks a slice through the 3D noise.
inline float noise2(float x, float y, float seed) {
    return noise3(x, y, seed * 17.31f);
}
inline float fbm2(float x, float y, float seed, int octaves) {
    return fbm3(x, y, seed * 17.31f, octaves);
}
