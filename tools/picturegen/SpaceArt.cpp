/*
 * Paints space scenes onto a Canvas in layers. Full-canvas shade passes draw gradients, noise
 * nebulae and vignettes; seeded loops scatter stars and debris; suns, explosions and laser bolts
 * are composed from Canvas glow, stroke and fill calls. PlanetShader turns a point on a unit disc
 * into a sphere normal, colours it from noise terrain, craters and clouds, and lights it from a
 * sun vector. drawPlanet and the sky box faces both rely on it. Lettering comes from a small
 * stroke font drawn in unit glyph space and scaled by height. The random elements take a
 * caller-given seed, so the same seed repeats the same picture.
 */
#include "SpaceArt.h"

#include "Noise.h"

#include <algorithm>
#include <cmath>
#include <vector>

void drawBackdrop(Canvas& canvas, Colour top, Colour bottom) {
    // Blends linearly from `top` at p.y = 0 to `bottom` at p.y = 1, replacing whatever was there.
    canvas.shade([&](Vec2 p, Colour) { return mix(top, bottom, p.y); });
}

void drawNebula(Canvas& canvas, uint32_t seed, Colour inner, Colour outer, float strength, float scale) {
    // The seed becomes a noise offset from 0 to 96, so seeds that differ by 97 give the same
    // nebula.
    const float s = static_cast<float>(seed % 97);
    canvas.shade([&](Vec2 p, Colour current) {
        // A larger scale lowers the frequency and enlarges the cloud features.
        const float frequency = 1.0f / scale;
        // Warping the lookup by a second noise turns round blobs into wisps.
        const float warpX = fbm2(p.x * frequency + 3.1f, p.y * frequency, s + 1, 3);
        const float warpY = fbm2(p.x * frequency, p.y * frequency + 7.7f, s + 2, 3);
        const float density = fbm2(p.x * frequency + warpX * 0.8f, p.y * frequency + warpY * 0.8f, s, 5);
        const float cloud = smoothstep(-0.2f, 0.9f, density);
        const float core = smoothstep(0.35f, 1.0f, density);
        // Purely additive: a nebula can only brighten what lies beneath it. The core term fires on
        // the densest parts only.
        return current + outer * (cloud * strength) + inner * (core * strength);
    });
}

void drawStars(Canvas& canvas, uint32_t seed, int count, float brightness) {
    static const Colour tints[] = {rgb(0xffffff), rgb(0xcfe0ff), rgb(0xfff1c8), rgb(0xffd2a8), rgb(0xaec8ff)};
    Random random(seed);
    const float pixel = canvas.pixelSize();
    for (int i = 0; i < count; ++i) {
        const Vec2 at(random.unit(), random.unit());
        const Colour tint = tints[random.next() % 5];
        // With u = 0.9, magnitude is 0.53, which earns the halo below. Only u above about 0.891
        // (roughly 11% of stars) gets one. Star size runs from 0.6 to 2.2 pixels.
        const float magnitude = std::pow(random.unit(), 6.0f); // most stars faint, a few bright
        const float size = pixel * (0.6f + 1.6f * magnitude);
        canvas.glow(at, size, tint, brightness * (0.35f + 1.4f * magnitude));
        if (magnitude > 0.5f)
            canvas.glow(at, pixel * 6, tint, brightness * 0.12f * magnitude);
    }
}

namespace {

// Turns a normal about the y axis by `spin` radians, so the surface pattern shifts as a spinning
// globe would.
Vec3 spun(Vec3 n, float spin) {
    const float c = std::cos(spin), s = std::sin(spin);
    return {n.x * c + n.z * s, n.y, -n.x * s + n.z * c};
}

Colour surfaceColour(const PlanetLook& look, Vec3 n) {
    // The seed offsets the noise so looks with equal settings still differ.
    const float height = fbm3(n.x * 2.2f + look.seed, n.y * 2.2f, n.z * 2.2f, 6);
    Colour ground;
    if (height < look.seaLevel)
        ground = mix(look.deepSea, look.shallowSea, smoothstep(look.seaLevel - 0.5f, look.seaLevel, height));
    else
        ground = mix(look.lowland, look.highland, smoothstep(look.seaLevel, look.seaLevel + 0.8f, height));
    // Ice caps start where |y| plus a little noise passes about 0.78 to 0.84, which makes the cap
    // edge ragged.
    const float polar = std::fabs(n.y) + 0.15f * fbm3(n.x * 5, n.y * 5, n.z * 5 + look.seed, 3);
    ground = mix(ground, look.ice, smoothstep(0.78f, 0.84f, polar));
    return ground;
}

} // namespace

PlanetShader::PlanetShader(const PlanetLook& planet, Vec3 light, float turn)
    : look(planet), sun(light.normalised()), spin(turn) {
    // The float seed is scaled before truncation, so seed 2.1 seeds the generator with 2100. A
    // look with 0 craters leaves both lists empty.
    Random random(static_cast<uint32_t>(look.seed * 1000));
    for (int i = 0; i < look.craters; ++i) {
        craterCentres.push_back(
            Vec3(random.range(-1, 1), random.range(-1, 1), random.range(-0.2f, 1)).normalised());
        craterSizes.push_back(random.range(0.04f, 0.22f));
    }
}

// q is in disc units, with the limb at r = 1. edgeWidth is one pixel in those units.
Colour PlanetShader::shade(Vec2 q, float edgeWidth, Colour background) const {
    const float r2 = q.dot(q);
    const float r = std::sqrt(r2);
    const Vec2 flat = r > 0 ? q * (1.0f / r) : Vec2(0, 0);
    // A flat, 2D estimate of how much the limb at this angle faces the sun. The +0.4 keeps some
    // halo on the dim side.
    const float facing = clamp01(flat.x * sun.x + flat.y * sun.y + 0.4f);
    if (r > 1) {
        // The thin lit air beyond the limb.
        const float air = std::exp(-(r - 1) * 14.0f) * facing;
        return background + look.atmosphere * (air * 0.9f);
    }
    // Visible hemisphere, facing the viewer along +z. The max guards against 1 - r2 rounding below
    // zero right at the limb.
    const Vec3 normal(q.x, q.y, std::sqrt(std::max(0.0f, 1 - r2)));
    const Vec3 local = spun(normal, spin);
    Colour ground = surfaceColour(look, local);
    float shade = 1;
    for (size_t i = 0; i < craterCentres.size(); ++i) {
        const float d = (local - craterCentres[i]).length() / craterSizes[i];
        // Inside a crater the surface darkens by up to 35% at d ≤ 0.3. A raised rim peaks at d =
        // 1, where the shade is 1.25, and fades out by 1.2.
        if (d < 1.2f)
            shade *= 1 - 0.35f * smoothstep(1.0f, 0.3f, d) +
                     0.25f * smoothstep(0.8f, 1.0f, d) * smoothstep(1.2f, 1.0f, d);
    }
    ground = ground * shade;
    // Noise remapped to about 0..1, with the threshold set by cover. With cloudCover 0.45, clouds
    // ramp in between 0.55 and 0.93.
    const float cloud =
        smoothstep(1 - look.cloudCover, 1.2f - look.cloudCover * 0.6f,
                   fbm3(local.x * 3 + 11, local.y * 7 + look.seed, local.z * 3, 5) * 0.5f + 0.5f);
    ground = mix(ground, look.cloud, cloud);
    const float lambert = normal.dot(sun);
    // The terminator is soft from lambert -0.15 to 0.35. The 0.02 floor keeps the night side
    // barely visible.
    const float day = smoothstep(-0.15f, 0.35f, lambert);
    Colour lit = ground * (0.02f + 1.15f * std::max(0.0f, lambert) * day);
    // Same call and arguments as in surfaceColour, so this sea test agrees with the ground colour
    // already chosen.
    const float height = fbm3(local.x * 2.2f + look.seed, local.y * 2.2f, local.z * 2.2f, 6);
    if (height < look.seaLevel) {
        // Blinn highlight on water with the viewer at +z; exponent 40 keeps it tight, and clouds
        // mask it.
        const Vec3 halfway = (sun + Vec3(0, 0, 1)).normalised();
        lit = lit + Colour(1, 0.95f, 0.85f) *
                        (std::pow(std::max(0.0f, normal.dot(halfway)), 40.0f) * 0.6f * (1 - cloud));
    }
    const float night = 1 - day;
    // A zero red-plus-green light colour, such as Colour(), turns lights off. Towns appear on land
    // only and show through the night side.
    if (look.cityLights.r + look.cityLights.g > 0 && height >= look.seaLevel) {
        const float towns = smoothstep(0.25f, 0.6f, fbm3(local.x * 16, local.y * 16, local.z * 16, 3));
        lit = lit + look.cityLights * (towns * night * (1 - cloud * 0.7f));
    }
    if (look.lava.r > 0) {
        // Cracks glow where the noise passes near zero, within 0.07. They are brighter at night.
        const float crack =
            1 - smoothstep(0.0f, 0.07f, std::fabs(fbm3(local.x * 4, local.y * 4, local.z * 4, 5)));
        lit = lit + look.lava * (crack * (0.6f + 0.6f * night));
    }
    // Grows steeply toward the limb, where normal.z falls to 0, and only on the sunward side.
    const float rim = std::pow(1 - normal.z, 3.0f);
    lit = lit + look.atmosphere * (rim * 0.8f * smoothstep(-0.3f, 0.4f, lambert));
    // Antialiased limb: at r = 1 - edgeWidth/2 the coverage is 0.5. At r = 1 the outer colour
    // matches the air halo's exp(0) value, so the limb shows no seam.
    const float coverage = clamp01((1 - r) / edgeWidth);
    return mix(background + look.atmosphere * (0.9f * facing), lit, coverage);
}

// centre and radius are in canvas units, and the shader works in radius units. The box reaches
// 1.25 radii, where the halo has faded to about exp(-3.5) ≈ 0.03.
void drawPlanet(Canvas& canvas, Vec2 centre, float radius, const PlanetLook& look, Vec3 light, float spin) {
    const PlanetShader planet(look, light, spin);
    const float halo = radius * 1.25f;
    const float edgeWidth = canvas.pixelSize() / radius;
    canvas.shadeBox(centre - Vec2(halo, halo), centre + Vec2(halo, halo), [&](Vec2 p, Colour current) {
        return planet.shade((p - centre) * (1.0f / radius), edgeWidth, current);
    });
}

// Drawn wide to narrow: two glows, then the gradient disc, then a white glow laid over it. The
// disc uses Normal blend and covers the glows inside it, so the last glow must come after it.
void drawSun(Canvas& canvas, Vec2 centre, float radius, Colour colour) {
    canvas.glow(centre, radius * 8, colour, 0.35f);
    canvas.glow(centre, radius * 3, colour, 0.7f);
    canvas.fillCircle(centre, radius, radialGradient(centre, radius, Colour(1.3f, 1.3f, 1.2f), colour * 1.4f),
                      1, radius * 0.3f, Blend::Normal);
    canvas.glow(centre, radius * 1.2f, Colour(1, 1, 1), 0.8f);
}

void drawExplosion(Canvas& canvas, Vec2 centre, float radius, uint32_t seed) {
    // As in drawNebula, the seed becomes a small noise offset; Random below uses the full seed.
    const float s = static_cast<float>(seed % 89);
    canvas.glow(centre, radius * 2.2f, rgb(0xff7a1a), 0.5f);
    const float reach = radius * 1.6f;
    canvas.shadeBox(centre - Vec2(reach, reach), centre + Vec2(reach, reach), [&](Vec2 p, Colour current) {
        const Vec2 q = (p - centre) * (1.0f / radius);
        const float d = q.length();
        const float turbulence = fbm2(q.x * 2.5f + s, q.y * 2.5f, s, 5);
        // Turbulence makes the fireball's edge ragged, and the second noise term gives the
        // interior uneven heat.
        const float edge = 1 + 0.35f * turbulence;
        const float heat = 1 - d / edge + 0.25f * fbm2(q.x * 6, q.y * 6 + s, s + 3, 4);
        if (heat <= 0)
            return current;
        Colour fire;
        // Three colour ramps by heat, split at 0.35 and 0.7. The blend over heat 0 to 0.12 fades
        // the fire into the background rather than cutting it off.
        if (heat > 0.7f)
            fire = mix(rgb(0xffd25a), Colour(1.2f, 1.15f, 1.0f), smoothstep(0.7f, 0.95f, heat));
        else if (heat > 0.35f)
            fire = mix(rgb(0xe8500f), rgb(0xffd25a), smoothstep(0.35f, 0.7f, heat));
        else
            fire = mix(rgb(0x2a1510), rgb(0xe8500f), smoothstep(0.05f, 0.35f, heat));
        return mix(current, fire, smoothstep(0.0f, 0.12f, heat));
    });
    Random random(seed);
    // 14 sparks from the same seeded sequence: additive streaks from 0.8 radius out to between 1.4
    // and 2.4 radii, each tipped with a small glow.
    for (int i = 0; i < 14; ++i) {
        const float angle = random.range(0, 2 * kPi);
        const Vec2 direction(std::cos(angle), std::sin(angle));
        const Vec2 start = centre + direction * (radius * 0.8f);
        const Vec2 end = centre + direction * (radius * random.range(1.4f, 2.4f));
        canvas.stroke({start, end}, canvas.pixelSize() * 2, solid(rgb(0xffb347)), 0.8f, 0, Blend::Add);
        canvas.glow(end, canvas.pixelSize() * 3, rgb(0xffd27a), 0.8f);
    }
}

void drawLaserBolt(Canvas& canvas, Vec2 from, Vec2 to, Colour colour, float thickness) {
    // Three additive strokes, from a wide half-strength glow down to a thin white core, build a
    // bright centre line. The glow sits on the `to` end.
    canvas.stroke({from, to}, thickness * 4, solid(colour * 0.5f), 1, thickness * 2, Blend::Add);
    canvas.stroke({from, to}, thickness * 1.5f, solid(colour), 1, thickness, Blend::Add);
    canvas.stroke({from, to}, thickness * 0.6f, solid(Colour(1, 1, 1)), 1, 0, Blend::Add);
    canvas.glow(to, thickness * 3, colour, 0.8f);
}

void drawDebris(Canvas& canvas, uint32_t seed, Vec2 centre, float spread, int count, float size, bool hot) {
    Random random(seed);
    for (int i = 0; i < count; ++i) {
        const float angle = random.range(0, 2 * kPi);
        // Taking the square root of a uniform number spreads fragments evenly by area across the
        // disc, instead of bunching them at the centre.
        const float distance = spread * std::sqrt(random.unit());
        const Vec2 at = centre + Vec2(std::cos(angle), std::sin(angle)) * distance;
        const float chunk = size * random.range(0.3f, 1.0f);
        const float spin = random.range(0, 2 * kPi);
        std::vector<Vec2> shard;
        // Each shard has 3 to 5 corners at even angles, with radii jittered from 0.5 to 1 of
        // chunk.
        const int corners = 3 + static_cast<int>(random.next() % 3);
        for (int k = 0; k < corners; ++k)
            shard.push_back(at +
                            rotated(Vec2(chunk * random.range(0.5f, 1.0f), 0), spin + 2 * kPi * k / corners));
        canvas.fillPolygon(shard, linearGradient(at - Vec2(chunk, chunk), at + Vec2(chunk, chunk),
                                                 rgb(0x8a8f99), rgb(0x1c1e24)));
        if (hot)
            canvas.glow(shard[0], chunk * 0.5f, rgb(0xff8a2a), 0.7f);
    }
}

namespace {

// Strokes are polylines in a unit box, x 0..1 across and y 0..1 downward, scaled by height at draw
// time.
struct Glyph {
    char letter;
    std::vector<std::vector<Vec2>> strokes;
};

// Only these letters exist. Any other character draws nothing but still advances.
const std::vector<Glyph>& glyphs() {
    static const std::vector<Glyph> table = {
        {'T', {{{0, 0}, {1, 0}}, {{0.5f, 0}, {0.5f, 1}}}},
        {'H', {{{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}, {{0, 0.5f}, {1, 0.5f}}}},
        {'O',
         {{{0.25f, 0},
           {0.75f, 0},
           {1, 0.25f},
           {1, 0.75f},
           {0.75f, 1},
           {0.25f, 1},
           {0, 0.75f},
           {0, 0.25f},
           {0.25f, 0}}}},
        {'L', {{{0, 0}, {0, 1}, {1, 1}}}},
        {'M', {{{0, 1}, {0, 0}, {0.5f, 0.55f}, {1, 0}, {1, 1}}}},
        {'Z', {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}}},
        {'E', {{{1, 0}, {0, 0}, {0, 1}, {1, 1}}, {{0, 0.5f}, {0.75f, 0.5f}}}},
        {'D', {{{0, 0}, {0.6f, 0}, {1, 0.3f}, {1, 0.7f}, {0.6f, 1}, {0, 1}, {0, 0}}}},
        {'V', {{{0, 0}, {0.5f, 1}, {1, 0}}}},
    };
    return table;
}

// Widths are fractions of height. "THE." at height 10 needs 3 × 0.94 × 10 + 0.3 × 10 = 31.2.
const float kGlyphAspect = 0.62f;
const float kGlyphGap = 0.32f;
const float kStopWidth = 0.3f;

} // namespace

// Uses the same advances as drawLettering, so text can be measured and centred before drawing. The
// last glyph's gap is counted.
float letteringWidth(const std::string& text, float height) {
    float width = 0;
    for (char c : text)
        width += (c == '.' ? kStopWidth : kGlyphAspect + kGlyphGap) * height;
    return width;
}

// Returns the same width letteringWidth gives. The glow stroke goes down before the core stroke so
// the core stays on top.
float drawLettering(Canvas& canvas, const std::string& text, Vec2 origin, float height, float thickness,
                    const Paint& paint, Colour glowColour) {
    float x = origin.x;
    for (char c : text) {
        if (c == '.') {
            // The stop sits on the baseline, at origin.y + height.
            const Vec2 dot(x + thickness * 0.6f, origin.y + height - thickness * 0.5f);
            canvas.fillCircle(dot, thickness * 1.6f, solid(glowColour), 0.35f, thickness * 1.5f, Blend::Add);
            canvas.fillCircle(dot, thickness * 0.65f, paint);
            x += kStopWidth * height;
            continue;
        }
        // The glyph table is searched linearly for each character, and every glyph matching the
        // character is drawn.
        for (const Glyph& glyph : glyphs()) {
            if (glyph.letter != c)
                continue;
            for (const auto& line : glyph.strokes) {
                std::vector<Vec2> points;
                for (const Vec2& v : line)
                    points.push_back(Vec2(x + v.x * height * kGlyphAspect, origin.y + v.y * height));
                canvas.stroke(points, thickness * 2.8f, solid(glowColour), 0.35f, thickness * 1.5f,
                              Blend::Add);
                canvas.stroke(points, thickness, paint);
            }
        }
        x += (kGlyphAspect + kGlyphGap) * height;
    }
    return x - origin.x;
}

void drawVignette(Canvas& canvas, float strength) {
    canvas.shade([strength](Vec2 p, Colour current) {
        // 0.7071 is half the unit square's diagonal, so the corners sit at d = 1. Darkening starts
        // at d = 0.55, and strength 1 turns the corners black.
        const float d = (p - Vec2(0.5f, 0.5f)).length() / 0.7071f;
        return current * (1 - strength * smoothstep(0.55f, 1.0f, d));
    });
}

// Built on first call and returned by reference. The sky table stores a copy, taken when that
// table is built.
const PlanetLook& homeWorldLook() {
    static const PlanetLook look = {rgb(0x0a2a6a),
                                    rgb(0x1a8aa0),
                                    rgb(0x2f8a3a),
                                    rgb(0x9a9060),
                                    rgb(0xf4f8ff),
                                    rgb(0xf0f4f8),
                                    rgb(0x4aa0ff),
                                    0.05f,
                                    0.45f,
                                    3.2f,
                                    rgb(0xffc870) * 0.7f,
                                    Colour(),
                                    0};
    return look;
}
