/*
 * Implements the canvas's drawing. Each filled shape builds a signed-distance function and a
 * bounding box, and fillDistance turns the distance at each pixel centre into a coverage amount
 * that blendPixel lays down under the chosen blend. Pixel centres map to unit coordinates by
 * dividing both x and y by the width, so on a canvas taller than wide the bottom rows have y above
 * 1. The free functions build paints and point lists for those shapes, plus the distance helpers
 * that fillPolygon and stroke use. toBytes is the last step: it turns the float pixels and
 * coverage into bytes.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

// A transparent canvas starts with every coverage at 0 and an opaque one at 1; pixels start black
// because a Colour defaults to zero.
Canvas::Canvas(int pixelWidth, int pixelHeight, bool transparentCanvas)
    : width(pixelWidth), height(pixelHeight), pixels(static_cast<size_t>(pixelWidth) * pixelHeight),
      transparent(transparentCanvas), coverage(pixels.size(), transparentCanvas ? 0.0f : 1.0f) {}

static float brightest(const Colour& c) {
    return std::max(c.r, std::max(c.g, c.b));
}

// Colours are premultiplied on a transparent canvas, so each case keeps colour and coverage in
// step. Add sums light and raises coverage by the colour's brightest channel, capped at 1.
// Multiply tints without touching coverage. Erase scales both down. Normal moves colour toward the
// paint and coverage toward 1. On an opaque canvas coverage stays 1 under Normal and Add, since (1
// - 1) * amount and min(1, ...) leave it there.
void Canvas::blendPixel(int index, const Colour& colour, float amount, Blend blend) {
    Colour& pixel = pixels[index];
    float& covered = coverage[index];
    switch (blend) {
    case Blend::Add:
        pixel = pixel + colour * amount;
        covered = std::min(1.0f, covered + brightest(colour) * amount);
        break;
    case Blend::Multiply:
        pixel = mix(pixel, pixel * colour, amount);
        break;
    case Blend::Erase:
        pixel = pixel * (1 - amount);
        covered *= 1 - amount;
        break;
    case Blend::Normal:
        pixel = mix(pixel, colour, amount);
        covered += (1 - covered) * amount;
        break;
    }
}

void Canvas::shade(const std::function<Colour(Vec2 point, Colour current)>& shader) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Both axes divide by width so unit coordinates stay square: on a 64x128 canvas the
            // last row's centre is y = 127.5 / 64, about 1.99.
            const Vec2 point((x + 0.5f) / width, (y + 0.5f) / width);
            at(x, y) = shader(point, at(x, y));
        }
}

void Canvas::shadeBox(Vec2 boxMin, Vec2 boxMax,
                      const std::function<Colour(Vec2 point, Colour current)>& shader) {
    // The box becomes pixel indices clamped to the canvas, so a box partly or wholly outside draws
    // only what lies inside, or nothing.
    const int x0 = std::max(0, static_cast<int>(std::floor(boxMin.x * width)));
    const int y0 = std::max(0, static_cast<int>(std::floor(boxMin.y * width)));
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil(boxMax.x * width)));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(boxMax.y * width)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Vec2 point((x + 0.5f) / width, (y + 0.5f) / width);
            at(x, y) = shader(point, at(x, y));
        }
}

void Canvas::fillDistance(Vec2 boxMin, Vec2 boxMax, const Distance& distance, const Paint& paint, float alpha,
                          float softness, Blend blend) {
    // The edge is never thinner than one pixel, so softness 0 still gives an anti-aliased outline.
    const float edge = std::max(softness, pixelSize());
    // The box grows by the edge width so that pixels in the fading rim just outside the shape are
    // reached.
    const int x0 = std::max(0, static_cast<int>(std::floor((boxMin.x - edge) * width)));
    const int y0 = std::max(0, static_cast<int>(std::floor((boxMin.y - edge) * width)));
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil((boxMax.x + edge) * width)));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil((boxMax.y + edge) * width)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Vec2 point((x + 0.5f) / width, (y + 0.5f) / width);
            // Coverage falls linearly from full at distance -edge/2 to none at +edge/2, and is one
            // half on the outline itself. With width 256 and softness 0, edge is 1/256; a pixel
            // centre a quarter pixel outside gives 0.5 - 0.25 = 0.25, times alpha.
            const float amount = clamp01(0.5f - distance(point) / edge) * alpha;
            if (amount <= 0)
                continue;
            blendPixel(y * width + x, paint(point), amount, blend);
        }
}

void Canvas::fillEllipse(Vec2 centre, Vec2 radii, float angle, const Paint& paint, float alpha,
                         float softness, Blend blend) {
    // A square box sized by the larger radius holds the ellipse at any rotation.
    const float reach = std::max(radii.x, radii.y);
    auto distance = [=](Vec2 p) {
        // Works in the ellipse's own frame by undoing its rotation. k0 is the scaled radius, 1 on
        // the outline, and k0 * (k0 - 1) / k1 approximates the signed distance; for a circle of
        // radius r it reduces exactly to |p| - r.
        const Vec2 local = rotated(p - centre, -angle);
        const float k0 = Vec2(local.x / radii.x, local.y / radii.y).length();
        const float k1 = Vec2(local.x / (radii.x * radii.x), local.y / (radii.y * radii.y)).length();
        // k1 is zero only at the centre, where the formula would divide by zero, so the centre is
        // reported as the smaller radius deep inside.
        if (k1 <= 0)
            return -std::min(radii.x, radii.y);
        return k0 * (k0 - 1) / k1;
    };
    fillDistance(centre - Vec2(reach, reach), centre + Vec2(reach, reach), distance, paint, alpha, softness,
                 blend);
}

void Canvas::fillCircle(Vec2 centre, float radius, const Paint& paint, float alpha, float softness,
                        Blend blend) {
    auto distance = [=](Vec2 p) { return (p - centre).length() - radius; };
    fillDistance(centre - Vec2(radius, radius), centre + Vec2(radius, radius), distance, paint, alpha,
                 softness, blend);
}

void Canvas::fillPolygon(const std::vector<Vec2>& points, const Paint& paint, float alpha, float softness,
                         Blend blend) {
    // Fewer than three points enclose nothing, so nothing is drawn.
    if (points.size() < 3)
        return;
    Vec2 boxMin = points[0], boxMax = points[0];
    for (const Vec2& p : points) {
        boxMin = Vec2(std::min(boxMin.x, p.x), std::min(boxMin.y, p.y));
        boxMax = Vec2(std::max(boxMax.x, p.x), std::max(boxMax.y, p.y));
    }
    // The lambda holds a reference to points, which outlives it because fillDistance uses it only
    // before returning.
    auto distance = [&points](Vec2 p) { return polygonDistance(points, p); };
    fillDistance(boxMin, boxMax, distance, paint, alpha, softness, blend);
}

void Canvas::stroke(const std::vector<Vec2>& points, float thickness, const Paint& paint, float alpha,
                    float softness, Blend blend) {
    // A stroke needs at least one segment.
    if (points.size() < 2)
        return;
    const float half = thickness / 2;
    // Each point is padded by half the thickness, which covers the widest reach of the band.
    Vec2 boxMin = points[0], boxMax = points[0];
    for (const Vec2& p : points) {
        boxMin = Vec2(std::min(boxMin.x, p.x - half), std::min(boxMin.y, p.y - half));
        boxMax = Vec2(std::max(boxMax.x, p.x + half), std::max(boxMax.y, p.y + half));
    }
    // The distance is to the nearest segment of the open polyline minus half the thickness, which
    // makes a band of that width around the line; the last point is not joined back to the first.
    auto distance = [&points, half](Vec2 p) {
        float nearest = 1e9f;
        for (size_t i = 0; i + 1 < points.size(); ++i)
            nearest = std::min(nearest, segmentDistance(points[i], points[i + 1], p));
        return nearest - half;
    };
    fillDistance(boxMin, boxMax, distance, paint, alpha, softness, blend);
}

void Canvas::glow(Vec2 centre, float radius, Colour colour, float intensity) {
    // Beyond three radii the gaussian exp(-d*d) is below exp(-9), about 0.0001, so those pixels
    // are left out.
    const float reach = radius * 3;
    const int x0 = std::max(0, static_cast<int>((centre.x - reach) * width));
    const int y0 = std::max(0, static_cast<int>((centre.y - reach) * width));
    const int x1 = std::min(width - 1, static_cast<int>((centre.x + reach) * width) + 1);
    const int y1 = std::min(height - 1, static_cast<int>((centre.y + reach) * width) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Vec2 point((x + 0.5f) / width, (y + 0.5f) / width);
            const float d = (point - centre).length() / radius;
            // The light is always additive, so coverage rises by intensity times the falloff times
            // the colour's brightest channel.
            blendPixel(y * width + x, colour, intensity * std::exp(-d * d), Blend::Add);
        }
}

static unsigned char toByte(float value) {
    // Clips the value to 0..1 and rounds it to the nearest byte: 0.5 gives 128.
    return static_cast<unsigned char>(clamp01(value) * 255 + 0.5f);
}

std::vector<unsigned char> Canvas::toBytes() const {
    std::vector<unsigned char> bytes;
    bytes.reserve(pixels.size() * channels());
    for (size_t i = 0; i < pixels.size(); ++i) {
        Colour c = pixels[i];
        const float alpha = clamp01(coverage[i]);
        // Straight output divides the premultiplied colour back by the coverage, and a pixel with
        // no coverage becomes black. Premultiplied and opaque output keep the colour as stored.
        if (transparent && alphaOutput == AlphaOutput::Straight)
            c = alpha > 0 ? c * (1 / alpha) : Colour();
        bytes.push_back(toByte(c.r));
        bytes.push_back(toByte(c.g));
        bytes.push_back(toByte(c.b));
        if (transparent)
            bytes.push_back(toByte(alpha));
    }
    return bytes;
}

Paint linearGradient(Vec2 from, Vec2 to, Colour a, Colour b) {
    const Vec2 axis = to - from;
    // The parameter is the projection of p - from onto the axis, divided by the axis's squared
    // length: 0 at from, 1 at to, and clipped beyond both. The floor keeps from == to from
    // dividing by zero; that case gives colour a everywhere.
    const float lengthSquared = std::max(1e-9f, axis.dot(axis));
    return [=](Vec2 p) { return mix(a, b, clamp01((p - from).dot(axis) / lengthSquared)); };
}

Paint radialGradient(Vec2 centre, float radius, Colour a, Colour b) {
    return [=](Vec2 p) { return mix(a, b, clamp01((p - centre).length() / radius)); };
}

// Evaluates the quadratic Bezier by nested lerps at segments + 1 evenly spaced values of t. With 2
// segments the middle point is 0.25 start + 0.5 control + 0.25 end.
std::vector<Vec2> curve(Vec2 start, Vec2 control, Vec2 end, int segments) {
    std::vector<Vec2> points;
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / segments;
        points.push_back(lerp(lerp(start, control, t), lerp(control, end, t), t));
    }
    return points;
}

// Emits 2 * points vertices, alternating outer tips and inner notches, each pi / points apart.
// Angle 0 points straight up because y grows downward. A five-pointed star has ten vertices 36
// degrees apart.
std::vector<Vec2> starPoints(Vec2 centre, float outer, float inner, int points, float rotation) {
    std::vector<Vec2> result;
    for (int i = 0; i < points * 2; ++i) {
        const float angle = rotation + kPi * i / points;
        const float radius = (i % 2 == 0) ? outer : inner;
        result.push_back(centre + Vec2(std::sin(angle), -std::cos(angle)) * radius);
    }
    return result;
}

float segmentDistance(Vec2 a, Vec2 b, Vec2 p) {
    const Vec2 ab = b - a;
    const float lengthSquared = ab.dot(ab);
    // t is where p projects onto the segment, clipped to its ends; a zero-length segment gives the
    // distance to a.
    const float t = lengthSquared > 0 ? clamp01((p - a).dot(ab) / lengthSquared) : 0;
    return (p - (a + ab * t)).length();
}

// Distance to the nearest edge, negative when an even-odd crossing count puts p inside.
float polygonDistance(const std::vector<Vec2>& points, Vec2 p) {
    float nearest = 1e9f;
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge from the last point back
    // to the first is included.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2& a = points[i];
        const Vec2& b = points[j];
        nearest = std::min(nearest, segmentDistance(a, b, p));
        // Toggles for each edge crossed by a ray from p toward +x. The strict y test skips
        // horizontal edges, so the division never sees b.y equal to a.y.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside ? -nearest : nearest;
}
