/*
 * Defines the colour and 2D and 3D vector value types with component-wise arithmetic, plus free
 * helpers for mixing, easing, rotating and clamping that the drawing code builds on. Every
 * operator returns a new value and none clamps, so colours may exceed 1 until they are written
 * out.
 */
#pragma once
// Linear RGB in 0..1 (values above 1 are allowed while drawing and clipped when written) and a
// 2D point, the two value types every drawing routine shares.
#include <algorithm>
#include <cmath>

struct Colour {
    float r = 0, g = 0, b = 0;

    Colour() = default;
    Colour(float red, float green, float blue) : r(red), g(green), b(blue) {}

    Colour operator+(const Colour& o) const { return {r + o.r, g + o.g, b + o.b}; }
    Colour operator-(const Colour& o) const { return {r - o.r, g - o.g, b - o.b}; }
    Colour operator*(float s) const { return {r * s, g * s, b * s}; }
    Colour operator*(const Colour& o) const { return {r * o.r, g * o.g, b * o.b}; }
    // The weights sum to 1, so white has luminance 1.
    float luminance() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

// t is not clamped: 0 gives a, 1 gives b, and values outside that range extrapolate.
inline Colour mix(const Colour& a, const Colour& b, float t) {
    return a + (b - a) * t;
}

// Hex colours read like a palette: rgb(0x1a3c6e).
inline Colour rgb(unsigned hex) {
    // Each byte becomes a channel divided by 255: rgb(0xff8000) gives (1, 128/255 or about 0.502,
    // 0).
    return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f};
}

struct Vec2 {
    float x = 0, y = 0;

    Vec2() = default;
    Vec2(float px, float py) : x(px), y(py) {}

    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    float length() const { return std::sqrt(x * x + y * y); }
};

inline Vec2 lerp(const Vec2& a, const Vec2& b, float t) {
    return a + (b - a) * t;
}

// Turns counterclockwise in y-up axes, which appears clockwise in the pictures' y-down space. (1,
// 0) turned by pi/2 gives (0, 1), which points straight down on the picture.
inline Vec2 rotated(const Vec2& v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

inline float clamp01(float v) {
    return std::min(1.0f, std::max(0.0f, v));
}

// A Hermite ease that is 0 below edge0 and 1 above edge1, with zero slope at both ends.
inline float smoothstep(float edge0, float edge1, float v) {
    const float t = clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

constexpr float kPi = 3.14159265f;

struct Vec3 {
    float x = 0, y = 0, z = 0;

    Vec3() = default;
    Vec3(float px, float py, float pz) : x(px), y(py), z(pz) {}

    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    float dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 normalised() const {
        const float l = length();
        // A zero vector has no direction, so it falls back to +z.
        return l > 0 ? Vec3(x / l, y / l, z / l) : Vec3(0, 0, 1);
    }
};
