/*
 * Paints one face of a cube-map sky, one pixel at a time. Each pixel's direction comes from
 * cubeFaceDirection. backgroundAt fills that direction with nebula and galaxy-band colour from 3D
 * noise, drawSkyStars adds star splats, and a second pass adds the sun's glow and composites the
 * planet through PlanetShader and DiscFrame. skyBoxes holds the fixed table of skies. skyFaceFile
 * names the six images in kFaceSuffixes order, and that order must match the case order in
 * cubeFaceDirection. Every value depends only on direction and seed, so the same point of sky gets
 * the same colour on whichever face shows it.
 */
#include "SkyBox.h"

#include "Noise.h"

#include <cmath>

namespace {

// Indexed by face number with no bounds check, so face must be 0 to 5. The order lines up with the
// cases of cubeFaceDirection: 0 is +z, 1 is -z, 2 is -x, 3 is +x, 4 is +y, 5 is -y.
const char* const kFaceSuffixes[kCubeFaces] = {"_fr", "_bk", "_lf", "_rt", "_up", "_dn"};

// Planet presets shared by the sky table, given positionally in PlanetLook's member order. The
// example sky and ely3 both use the ice look.
const PlanetLook kIcePlanet = {rgb(0x406a9a),
                               rgb(0x80c0e0),
                               rgb(0xc8e0f0),
                               rgb(0xffffff),
                               rgb(0xffffff),
                               rgb(0xe8f4ff),
                               rgb(0x80d0ff),
                               -0.1f,
                               0.3f,
                               2.1f,
                               Colour(),
                               Colour(),
                               0};
const PlanetLook kRedPlanet = {rgb(0x5a1a10),
                               rgb(0x8a3020),
                               rgb(0xa04a2a),
                               rgb(0xd8905a),
                               rgb(0xf0d0c0),
                               rgb(0xe0a080),
                               rgb(0xff6040),
                               -2.0f,
                               0.15f,
                               4.4f,
                               Colour(),
                               Colour(),
                               6};
const PlanetLook kGasGiant = {rgb(0xc08040),
                              rgb(0xe0b070),
                              rgb(0xa06030),
                              rgb(0xf0d0a0),
                              rgb(0xf0d0a0),
                              rgb(0xfff0d0),
                              rgb(0xffb060),
                              -2.0f,
                              0.5f,
                              8.8f,
                              Colour(),
                              Colour(),
                              0};
const PlanetLook kJungleWorld = {rgb(0x0a3a3a),
                                 rgb(0x1a6a5a),
                                 rgb(0x4a8a2a),
                                 rgb(0x8aa040),
                                 rgb(0xe0f0e0),
                                 rgb(0xf0f8f0),
                                 rgb(0x80ff9a),
                                 0.0f,
                                 0.4f,
                                 5.7f,
                                 Colour(),
                                 Colour(),
                                 0};
const PlanetLook kDeadWorld = {rgb(0x201818),
                               rgb(0x201818),
                               rgb(0x302420),
                               rgb(0x5a4038),
                               rgb(0x4a3a34),
                               rgb(0x302828),
                               rgb(0xff4020),
                               -2.0f,
                               0.1f,
                               9.9f,
                               Colour(),
                               rgb(0xff5010),
                               8};
// All-zero look for the planetless sky. drawSkyFace still builds a PlanetShader from it, but never
// calls shade, because that sky's planetSize is 0.
const PlanetLook kNone = {};

// Normalises so table directions can be written with rough components: v3(0.3f, 1, 0.2f) becomes a
// unit vector.
Vec3 v3(float x, float y, float z) {
    return Vec3(x, y, z).normalised();
}

// Right-handed cross product. DiscFrame relies on its handedness to get `right` and `down` the way
// round the viewer sees them.
Vec3 cross(Vec3 a, Vec3 b) {
    return Vec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// The picture plane of a disc seen at `centre`: right and down as the viewer sees them.
struct DiscFrame {
    Vec3 centre, right, down;
    // Requires a unit-length centre. The y axis serves as up unless the centre lies within about
    // 26 degrees of it (|y| >= 0.9), where the cross product would shrink towards zero, so the x
    // axis is used instead. down = centre × right is already unit length, because both inputs are
    // unit and perpendicular.
    explicit DiscFrame(Vec3 at) : centre(at) {
        const Vec3 up = std::fabs(centre.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
        right = cross(up, centre).normalised();
        down = cross(centre, right);
    }
    // -1..1 across a disc of angular radius `size`.
    Vec2 coordinates(Vec3 direction, float size) const {
        // Gnomonic projection onto the plane touching the sky at the disc centre, scaled so the
        // disc's angular radius maps to 1. With size 0.12, scale ≈ 8.29, and a direction 0.12 rad
        // to the right gives 0.1197 / 0.9928 × 8.29 ≈ 1. The depth floor avoids dividing by zero
        // for directions 90 degrees or more from the centre.
        const float scale = 1.0f / std::tan(size);
        const float depth = std::max(1e-4f, direction.dot(centre));
        return Vec2(direction.dot(right) / depth * scale, direction.dot(down) / depth * scale);
    }
    // A direction in space as the disc's own light vector (z towards the viewer).
    Vec3 local(Vec3 direction) const {
        // Negating the centre component makes z point back at the viewer, matching the hemisphere
        // normal PlanetShader builds. A sun straight behind the viewer gives z = 1 and lights the
        // whole face.
        return Vec3(direction.dot(right), direction.dot(down), -direction.dot(centre));
    }
};

// Seed-offset noise builds the nebula, and the band term concentrates it around the great circle
// perpendicular to galaxyPole.
Colour backgroundAt(const SkyBox& sky, Vec3 d) {
    const float s = static_cast<float>(sky.seed);
    // Gaussian in the cosine from the pole: 1 on the band's centre line, and exp(-0.09 / 0.06) ≈
    // 0.22 where the dot with the pole is 0.3.
    const float band = std::exp(-std::pow(d.dot(sky.galaxyPole.normalised()), 2.0f) / 0.06f);
    const float warpX = fbm3(d.x * 2 + 5.2f, d.y * 2, d.z * 2 + s, 3);
    const float warpY = fbm3(d.x * 2, d.y * 2 + 9.1f, d.z * 2 - s, 3);
    // Domain warp: two noise fields nudge the lookup point in x and y, so the density field below
    // turns blobs into streaks.
    const Vec3 w = d * 2.2f + Vec3(warpX, warpY, 0) * 0.9f;
    const float density = fbm3(w.x + s, w.y, w.z, 5);
    // Off the band, clouds keep 12% of their strength, so nebulae still show faintly across the
    // whole sky.
    const float cloud = smoothstep(-0.2f, 0.9f, density) * (0.12f + 0.88f * band);
    const float core = smoothstep(0.3f, 1.0f, density);
    const float hue = fbm3(d.x * 1.3f - s, d.y * 1.3f, d.z * 1.3f, 3) * 0.5f + 0.5f;
    Colour colour = sky.deep + mix(sky.nebulaA, sky.nebulaB, hue) * (cloud * sky.nebulaStrength) +
                    sky.nebulaA * (core * band * sky.nebulaStrength * 0.6f);
    // A faint glow of unresolved stars along the band.
    colour = colour + Colour(0.5f, 0.5f, 0.55f) * (band * 0.05f);
    // Dust only darkens, by multiplication, and only inside the band. With dust 0.5, lanes 1 and
    // band 1 the colour is halved.
    if (sky.dust > 0) {
        const float lanes = smoothstep(0.15f, 0.55f, fbm3(d.x * 4 + 2, d.y * 4, d.z * 4 + s, 5));
        colour = colour * (1 - sky.dust * lanes * band);
    }
    return colour;
}

// Star splats, drawn face by face: a star near an edge lands on both faces at the same place.
void drawSkyStars(Canvas& canvas, const SkyBox& sky, int face) {
    static const Colour tints[] = {rgb(0xffffff), rgb(0xcfe0ff), rgb(0xfff1c8), rgb(0xffd2a8), rgb(0xaec8ff)};
    // Same seed on every face; this is what keeps star i identical everywhere.
    Random random(sky.seed * 7919u + 1);
    const Vec3 pole = sky.galaxyPole.normalised();
    const int n = canvas.width;
    const Vec3 axis = cubeFaceDirection(face, 0, 0);
    const Vec3 across = cubeFaceDirection(face, 1, 0) - axis;
    const Vec3 down = cubeFaceDirection(face, 0, 1) - axis;
    for (int i = 0; i < sky.stars; ++i) {
        // All four random draws come before any `continue`, so the generator stays in step however
        // many stars a face rejects. Moving a draw below a skip would scatter stars differently on
        // each face.
        const Vec3 d = Vec3(random.range(-1, 1), random.range(-1, 1), random.range(-1, 1));
        const float magnitude = std::pow(random.unit(), 7.0f);
        const Colour tint = tints[random.next() % 5];
        const float keep = random.unit();
        // Rejection sampling inside a unit ball gives directions spread evenly over the sphere.
        // The inner 0.1 cutoff keeps near-zero vectors out of normalisation.
        if (d.length() > 1 || d.length() < 0.1f)
            continue;
        const Vec3 direction = d.normalised();
        // Half the stars crowd into the band.
        const float band = std::exp(-std::pow(direction.dot(pole), 2.0f) / 0.05f);
        // Even-indexed stars survive with probability `band`; odd ones stay wherever they fall.
        if (i % 2 == 0 && keep > band)
            continue;
        const float depth = direction.dot(axis);
        // Face pixels all have depth of at least 1/√3 ≈ 0.58, so 0.3 keeps a margin of stars just
        // beyond the face whose splats can still reach its edge pixels.
        if (depth < 0.3f)
            continue;
        // Projects onto the face plane at distance 1 along axis. across and down are the face's
        // unit a and b axes, so a and b match the -1..1 coordinates drawSkyFace uses.
        const Vec3 onPlane = direction * (1.0f / depth) - axis;
        const float a = onPlane.dot(across), b = onPlane.dot(down);
        // Inverse of drawSkyFace's a = 2(x + 0.5)/n - 1: with n = 512, a = 0 lands at px = 256.
        const float px = (a + 1) * 0.5f * n, py = (b + 1) * 0.5f * n;
        const float radius = 0.55f + 1.3f * magnitude;
        const float brightness = 0.3f + 1.6f * magnitude;
        // Bright stars get a wider footprint because their second, broad exp(-r2 / 12) halo would
        // be cut off at 3 pixels.
        const int reach = magnitude > 0.4f ? 8 : 3;
        for (int y = static_cast<int>(py) - reach; y <= static_cast<int>(py) + reach; ++y)
            for (int x = static_cast<int>(px) - reach; x <= static_cast<int>(px) + reach; ++x) {
                if (x < 0 || y < 0 || x >= n || y >= n)
                    continue;
                // Measured from the pixel centre, so a star at px = 10.5 peaks on pixel 10.
                const float dx = x + 0.5f - px, dy = y + 0.5f - py;
                const float r2 = (dx * dx + dy * dy) / (radius * radius);
                float light = brightness * std::exp(-r2);
                if (magnitude > 0.4f)
                    light += 0.1f * brightness * std::exp(-r2 / 12);
                canvas.at(x, y) = canvas.at(x, y) + tint * light;
            }
    }
}

} // namespace

// Built once on first call and returned by reference. Entries are positional in SkyBox's member
// order, as the column comment lists. ely6 has planetSize 0 and so no planet.
const std::vector<SkyBox>& skyBoxes() {
    static const std::vector<SkyBox> table = {
        // material, texture, deep, nebula A, nebula B, strength, dust, stars, galaxy pole,
        // sun direction, sun colour, sun size, planet direction, planet size, planet, seed
        {"Examples/SpaceSkyBox", "spacesky.png", rgb(0x010208), rgb(0x2a4ab0), rgb(0x5a2a90), 0.9f, 0.3f,
         9000, v3(0.3f, 1, 0.2f), v3(0.6f, 0.3f, -0.7f), rgb(0xfff4e0), 0.02f, v3(-0.5f, -0.3f, -0.8f), 0.12f,
         kIcePlanet, 1},
        {"THOLM/ely2", "ely2.png", rgb(0x060103), rgb(0xb02020), rgb(0x903010), 1.0f, 0.5f, 8000,
         v3(1, 0.4f, 0), v3(-0.4f, 0.2f, -1), rgb(0xffa080), 0.025f, v3(0.7f, -0.2f, -0.6f), 0.16f,
         kRedPlanet, 2},
        {"THOLM/ely3", "ely3.png", rgb(0x010408), rgb(0x20a0c0), rgb(0x2050a0), 0.9f, 0.2f, 10000,
         v3(0.2f, 0.3f, 1), v3(0.8f, 0.4f, 0.3f), rgb(0xe0f4ff), 0.018f, v3(-0.3f, 0.1f, -1), 0.2f,
         kIcePlanet, 3},
        {"THOLM/ely4", "ely4.png", rgb(0x030502), rgb(0x4a9a30), rgb(0xb09020), 0.9f, 0.4f, 8000,
         v3(-0.6f, 1, 0.3f), v3(0.2f, 0.5f, -1), rgb(0xfff0c0), 0.02f, v3(-0.8f, -0.1f, -0.3f), 0.18f,
         kJungleWorld, 4},
        {"THOLM/ely5", "ely5.png", rgb(0x060302), rgb(0xd06020), rgb(0x902050), 1.0f, 0.35f, 9000,
         v3(0.5f, 0.2f, 1), v3(-0.7f, 0.3f, -0.6f), rgb(0xffe0a0), 0.03f, v3(0.4f, 0.25f, -1), 0.28f,
         kGasGiant, 5},
        {"THOLM/ely6", "ely6.png", rgb(0x030208), rgb(0x6040e0), rgb(0x2050c0), 1.0f, 0.3f, 10000,
         v3(1, 0.8f, 0.2f), v3(0.5f, -0.2f, -1), rgb(0xd0d8ff), 0.02f, v3(0, 0, 0), 0, kNone, 6},
        {"THOLM/ely7", "ely7.png", rgb(0x040108), rgb(0xc040a0), rgb(0x3050d0), 1.1f, 0.35f, 11000,
         v3(0.4f, 1, -0.3f), v3(-0.6f, 0.35f, -0.7f), rgb(0xfff0d0), 0.025f, v3(0.7f, -0.3f, 0.65f), 0.3f,
         homeWorldLook(), 7},
        {"THOLM/ely8", "ely8.png", rgb(0x050101), rgb(0xd03010), rgb(0x500a30), 1.0f, 0.6f, 7000,
         v3(0.8f, 1, 0.5f), v3(0, 0.1f, -1), rgb(0xff8040), 0.04f, v3(-0.7f, -0.3f, -0.5f), 0.22f, kDeadWorld,
         8},
    };
    return table;
}

// Drops everything from the last '.', so "ely2.png" with face 3 gives "ely2_rt.png". A name with
// no '.' makes rfind return npos, and substr then keeps the whole name.
std::string skyFaceFile(const SkyBox& sky, int face) {
    const std::string base = sky.texture.substr(0, sky.texture.rfind('.'));
    return base + kFaceSuffixes[face] + ".png";
}

// The layout of a cube-map face image as the GL texture unit reads it.
Vec3 cubeFaceDirection(int face, float a, float b) {
    switch (face) {
    case 0: // _fr, +z
        return Vec3(a, -b, 1);
    case 1: // _bk, -z
        return Vec3(-a, -b, -1);
    case 2: // _lf, -x
        return Vec3(-1, -b, a);
    case 3: // _rt, +x
        return Vec3(1, -b, -a);
    case 4: // _up, +y
        return Vec3(a, 1, b);
    default: // _dn, -y
        return Vec3(a, -1, -b);
    }
}

// Assumes a square canvas, using its width for both axes. Order matters: background first, then
// stars added on top, then sun and planet. The planet replaces the pixel through shade's coverage
// blend, so it has to come after the stars to hide the ones behind it.
void drawSkyFace(Canvas& canvas, const SkyBox& sky, int face) {
    const int n = canvas.width;
    const Vec3 sunDirection = sky.sunDirection.normalised();
    const DiscFrame disc(sky.planetDirection.normalised());
    const PlanetShader planet(sky.planet, disc.local(sunDirection), 0.3f);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float a = 2 * (x + 0.5f) / n - 1, b = 2 * (y + 0.5f) / n - 1;
            const Vec3 d = cubeFaceDirection(face, a, b).normalised();
            canvas.at(x, y) = backgroundAt(sky, d);
        }
    drawSkyStars(canvas, sky, face);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float a = 2 * (x + 0.5f) / n - 1, b = 2 * (y + 0.5f) / n - 1;
            const Vec3 d = cubeFaceDirection(face, a, b).normalised();
            Colour& pixel = canvas.at(x, y);
            if (sky.sunSize > 0) {
                // The min keeps rounding from pushing the dot product past 1, where acos is
                // undefined.
                const float angle = std::acos(std::min(1.0f, d.dot(sunDirection)));
                // t is the angle in sun radii. The disc term is full below 0.9 and half at t = 1
                // (0.02 rad when sunSize is 0.02). Two wider exponentials add a corona and a faint
                // halo.
                const float t = angle / sky.sunSize;
                pixel =
                    pixel + sky.sunColour * (1.5f * smoothstep(1.1f, 0.9f, t) + 0.6f * std::exp(-t * t / 9) +
                                             0.15f * std::exp(-t * t / 120));
            }
            // A cheap cone test: only directions within 1.3 planet radii reach the shader, enough
            // for the air halo, which shade fades as exp(-(r - 1) × 14), about 0.015 at r = 1.3.
            // The face spans 2 units over n pixels and the disc radius is tan(planetSize), so the
            // edge width is about one pixel in disc units.
            if (sky.planetSize > 0 && d.dot(disc.centre) > std::cos(sky.planetSize * 1.3f))
                pixel = planet.shade(disc.coordinates(d, sky.planetSize),
                                     2.0f / (n * std::tan(sky.planetSize)), pixel);
        }
}
