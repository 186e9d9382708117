#pragma once
// A floating-point RGB picture with anti-aliased shape filling. Shapes are given in unit
// coordinates, x and y from 0 to 1 across the picture (y down, both in picture widths), so one
// drawing routine serves every picture size.
//
// A transparent canvas starts empty and keeps a coverage per pixel; its colours are then stored
// premultiplied by that coverage, which keeps every blend a plain sum (at() and the shaders see
// them so). An opaque canvas has full coverage everywhere and draws exactly as if there were none.
#include "Colour.h"

#include <functional>
#include <vector>

using Paint = std::function<Colour(Vec2 point)>;
using Distance = std::function<float(Vec2 point)>;

// Erase cuts a hole: it takes colour and coverage away.
enum class Blend { Normal, Add, Multiply, Erase };

// How a transparent canvas is written: straight colours for alpha blending, or premultiplied for
// materials that add light and hide what is behind in one blend.
enum class AlphaOutput { Straight, Premultiplied };

class Canvas {
public:
    Canvas(int pixelWidth, int pixelHeight, bool transparentCanvas = false);

    int width;
    int height;
    std::vector<Colour> pixels;
    bool transparent;
    std::vector<float> coverage;
    AlphaOutput alphaOutput = AlphaOutput::Straight;

    Colour& at(int x, int y) { return pixels[y * width + x]; }
    const Colour& at(int x, int y) const { return pixels[y * width + x]; }
    float pixelSize() const { return 1.0f / width; }

    // Runs over every pixel; the function gets the pixel centre in unit coordinates.
    void shade(const std::function<Colour(Vec2 point, Colour current)>& shader);
    // The same over the pixels of a box only.
    void shadeBox(Vec2 boxMin, Vec2 boxMax, const std::function<Colour(Vec2 point, Colour current)>& shader);

    // The core of every shape: paints where the signed distance (negative inside) is below zero,
    // with an edge that fades over `softness` units (at least one pixel).
    void fillDistance(Vec2 boxMin, Vec2 boxMax, const Distance& distance, const Paint& paint, float alpha,
                      float softness, Blend blend);

    void fillEllipse(Vec2 centre, Vec2 radii, float angle, const Paint& paint, float alpha = 1,
                     float softness = 0, Blend blend = Blend::Normal);
    void fillCircle(Vec2 centre, float radius, const Paint& paint, float alpha = 1, float softness = 0,
                    Blend blend = Blend::Normal);
    void fillPolygon(const std::vector<Vec2>& points, const Paint& paint, float alpha = 1, float softness = 0,
                     Blend blend = Blend::Normal);
    void stroke(const std::vector<Vec2>& points, float thickness, const Paint& paint, float alpha = 1,
                float softness = 0, Blend blend = Blend::Normal);
    // An additive gaussian light.
    void glow(Vec2 centre, float radius, Colour colour, float intensity = 1);

    // Channels clipped to 0..1 and rounded to bytes, row by row, red-green-blue, and alpha after
    // them on a transparent canvas.
    std::vector<unsigned char> toBytes() const;
    int channels() const { return transparent ? 4 : 3; }

private:
    // Lays `colour` over one pixel with the given coverage.
    void blendPixel(int index, const Colour& colour, float amount, Blend blend);
};

// Plain colour as a paint.
inline Paint solid(Colour colour) {
    return [colour](Vec2) { return colour; };
}

// A linear ramp from `from` (colour a) to `to` (colour b).
Paint linearGradient(Vec2 from, Vec2 to, Colour a, Colour b);
// A ramp from the centre (colour a) out to `radius` (colour b).
Paint radialGradient(Vec2 centre, float radius, Colour a, Colour b);

// Points of a quadratic curve, for strokes and polygon outlines.
std::vector<Vec2> curve(Vec2 start, Vec2 control, Vec2 end, int segments = 16);
// Points of a regular star or polygon: `points` tips at `outer`, notches at `inner`.
std::vector<Vec2> starPoints(Vec2 centre, float outer, float inner, int points, float rotation);
// Signed distance from p to the polygon (negative inside).
float polygonDistance(const std::vector<Vec2>& points, Vec2 p);
// Distance from p to the segment a-b.
float segmentDistance(Vec2 a, Vec2 b, Vec2 p);
