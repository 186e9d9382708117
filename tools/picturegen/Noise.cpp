/*
 * Gradient noise over a lattice that repeats every 256 units: each integer corner is hashed
 * through a fixed shuffled table to a gradient, and the eight corners' contributions are blended
 * with a smooth fade curve. fbm3 stacks several octaves of it.
 */
#include "Noise.h"

#include <array>
#include <cmath>

namespace {

// A fixed permutation, shuffled once by the generator so every run gives the same noise.
std::array<int, 512> makePermutation() {
    std::array<int, 512> table{};
    // Each swap draws j from 0..i, so every value 0..255 appears exactly once.
    for (int i = 0; i < 256; ++i)
        table[i] = i;
    Random random(1234);
    for (int i = 255; i > 0; --i) {
        const int j = static_cast<int>(random.next() % (i + 1));
        const int swap = table[i];
        table[i] = table[j];
        table[j] = swap;
    }
    // The copy in the upper half lets indices up to 511 be read without wrapping.
    for (int i = 0; i < 256; ++i)
        table[256 + i] = table[i];
    return table;
}

const std::array<int, 512> permutation = makePermutation();

float fade(float t) {
    // This is 6t^5 - 15t^4 + 10t^3: it gives 0 at 0 and 1 at 1, with a flat slope at both ends.
    return t * t * t * (t * (t * 6 - 15) + 10);
}
float lerpf(float a, float b, float t) {
    return a + t * (b - a);
}

float gradient(int hash, float x, float y, float z) {
    const int h = hash & 15;
    const float u = h < 8 ? x : y;
    const float v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
    return ((h & 1) ? -u : u) + ((h & 2) ? -v : v);
}

} // namespace

float noise3(float x, float y, float z) {
    const float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    // Masking wraps the lattice every 256 units. For x = -0.3, floor gives -1, X becomes 255 and x
    // becomes 0.7.
    const int X = static_cast<int>(fx) & 255, Y = static_cast<int>(fy) & 255, Z = static_cast<int>(fz) & 255;
    x -= fx;
    y -= fy;
    z -= fz;
    const float u = fade(x), v = fade(y), w = fade(z);
    const auto& p = permutation;
    const int A = p[X] + Y, AA = p[A] + Z, AB = p[A + 1] + Z;
    const int B = p[X + 1] + Y, BA = p[B] + Z, BB = p[B + 1] + Z;
    return lerpf(
        lerpf(lerpf(gradient(p[AA], x, y, z), gradient(p[BA], x - 1, y, z), u),
              lerpf(gradient(p[AB], x, y - 1, z), gradient(p[BB], x - 1, y - 1, z), u), v),
        lerpf(lerpf(gradient(p[AA + 1], x, y, z - 1), gradient(p[BA + 1], x - 1, y, z - 1), u),
              lerpf(gradient(p[AB + 1], x, y - 1, z - 1), gradient(p[BB + 1], x - 1, y - 1, z - 1), u), v),
        w);
}

float fbm3(float x, float y, float z, int octaves) {
    float sum = 0, amplitude = 0.5f, frequency = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * noise3(x * frequency, y * frequency, z * frequency);
        norm += amplitude;
        amplitude *= 0.5f;
        frequency *= 2.03f;
    }
    // Dividing by the summed amplitudes rescales the total; three octaves give norm 0.875.
    return sum / norm * 1.6f;
}
