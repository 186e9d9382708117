/*
 * Paints the story's full-frame pictures (the intro sequence, home world, enemy fleet, star map,
 * alarm, defeat, victory, title card and three fighter pictures) onto a Canvas whose positions run
 * from 0 to 1 across the picture, with y growing downwards. Each public function builds its
 * picture in painter's order: sky or backdrop first, then nebula and stars, then planets, ships
 * and effects, and usually a vignette last. Later calls cover earlier ones, so reordering calls
 * changes what hides what. The helpers in the anonymous namespace (emblem, station arc, traffic,
 * fighter layout) are shared by several scenes. Every Random, noise and scatter call takes a fixed
 * seed written here, so the layout depends only on these constants.
 */
#include "Scenes.h"

#include "Noise.h"
#include "Portrait.h"
#include "Ships.h"
#include "SpaceArt.h"

#include <cmath>
#include <vector>

namespace {

// Planet look shared by the home-system and home-world scenes; its fields are positional, so their
// order must follow PlanetLook's declaration.
const PlanetLook kGreyMoon = {rgb(0x7a7874),
                              rgb(0x7a7874),
                              rgb(0x7a7874),
                              rgb(0xb8b4aa),
                              rgb(0xc8c4bc),
                              rgb(0xffffff),
                              Colour(),
                              -2.0f,
                              0.0f,
                              7.5f,
                              Colour(),
                              Colour(),
                              14};
// Only the home-system scene uses this look.
const PlanetLook kRustMoon = {rgb(0x8a5a48),
                              rgb(0x8a5a48),
                              rgb(0x8a5a48),
                              rgb(0xc89a78),
                              rgb(0xd8b8a0),
                              rgb(0xffffff),
                              rgb(0x401810),
                              -2.0f,
                              0.0f,
                              12.1f,
                              Colour(),
                              Colour(),
                              9};
// Only the burning-moon scene uses this look.
const PlanetLook kBurningMoon = {rgb(0x2a2220),
                                 rgb(0x2a2220),
                                 rgb(0x3a2e28),
                                 rgb(0x6a5a50),
                                 rgb(0x5a4a40),
                                 rgb(0x3a3430),
                                 rgb(0xff6a20),
                                 -2.0f,
                                 0.25f,
                                 5.3f,
                                 Colour(),
                                 rgb(0xff7a20),
                                 10};

// Bolt colour for the alliance side in the battle scene.
const Colour kFriendlyLaser = rgb(0x40ff80);
// Bolt colour for the enemy side, shared by the first-attack and battle scenes.
const Colour kEnemyLaser = rgb(0xff3030);

// The alliance's sign: a golden five-pointed star on wings, inside a ring.
void drawEmblem(Canvas& canvas, Vec2 centre, float size) {
    // All emblem sizes scale with `size`, so the emblem can be placed at any scale: 0.3 fills the
    // emblem scene, 0.12 sits above the title.
    const Colour lightGold = rgb(0xfff0a8), gold = rgb(0xe0a830), darkGold = rgb(0x7a4a08);
    canvas.glow(centre, size * 1.3f, rgb(0xffc850), 0.35f);
    for (int side = -1; side <= 1; side += 2)
        for (int feather = 0; feather < 6; ++feather) {
            // `angle * side` below cancels the sign, so every feather rises at 0.25 + 0.2·feather
            // radians (0.25 to 1.25), and `side` only mirrors x. Feather 0 is long (1.25·size) and
            // nearly level; feather 5 is short (0.65·size) and steep.
            const float angle = side * (0.25f + 0.2f * feather);
            const float length = size * (1.25f - 0.12f * feather);
            const Vec2 root = centre + Vec2(side * size * 0.35f, size * 0.1f);
            const Vec2 tip =
                root + Vec2(side * std::cos(angle * side) * length, -std::sin(angle * side) * length * 0.9f);
            const Vec2 middle = lerp(root, tip, 0.5f);
            const float tilt = std::atan2(tip.y - root.y, tip.x - root.x);
            // The ellipse's half length is half the root-to-tip distance and it is centred on the
            // midpoint and turned by the same angle, so it spans exactly from root to tip.
            canvas.fillEllipse(middle, Vec2(length * 0.5f, size * 0.09f), tilt,
                               linearGradient(root, tip, gold, lightGold));
            canvas.stroke({root, tip}, size * 0.012f, solid(darkGold), 0.6f);
        }
    // 65 points from angle 0 to 2π, so the last point repeats the first and the stroked ring
    // closes.
    std::vector<Vec2> ring;
    for (int i = 0; i <= 64; ++i)
        ring.push_back(centre + Vec2(std::cos(i * kPi / 32), std::sin(i * kPi / 32)) * (size * 0.62f));
    // The disc (radius 0.6·size) sits just inside the ring's path (0.62·size), so the ring's
    // stroke covers the disc's edge.
    canvas.fillCircle(centre, size * 0.6f, radialGradient(centre, size * 0.6f, rgb(0x1a3a8a), rgb(0x06102a)));
    canvas.stroke(ring, size * 0.07f,
                  linearGradient(centre - Vec2(size, size), centre + Vec2(size, size), lightGold, darkGold));
    // Each arm of the star in two halves, lit and shaded, for a cut-metal look.
    const std::vector<Vec2> star = starPoints(centre, size * 0.52f, size * 0.21f, 5, 0);
    // Fans a triangle from the centre to each consecutive pair of star points, wrapping the last
    // back to the first. Alternating two shades by index parity gives the lit and shaded halves.
    for (size_t i = 0; i < star.size(); ++i) {
        const Vec2& a = star[i];
        const Vec2& b = star[(i + 1) % star.size()];
        canvas.fillPolygon({centre, a, b}, solid(i % 2 == 0 ? lightGold : gold));
    }
    // Drawn last so the hot spot sits over the star.
    canvas.glow(centre, size * 0.15f, Colour(1, 1, 0.9f), 0.5f);
}

// Point at parameter t on an ellipse with semi-axes `radii`, turned by `tilt` about `centre`. With
// y downwards, t in (π, 2π) gives the upper, far side of the ring and t in (0, π) the lower, near
// side.
Vec2 ringPoint(Vec2 centre, Vec2 radii, float tilt, float t) {
    return centre + rotated(Vec2(std::cos(t) * radii.x, std::sin(t) * radii.y), tilt);
}

// Draws a station ring segment from parameter `from` to `to` as a shaded band with modules along
// it. The seed fixes only the light colours and jitter.
void drawStationArc(Canvas& canvas, Vec2 centre, Vec2 radii, float tilt, float from, float to,
                    uint32_t seed) {
    std::vector<Vec2> arc;
    // 81 samples, so the arc's ends land exactly on `from` and `to`.
    for (int i = 0; i <= 80; ++i)
        arc.push_back(ringPoint(centre, radii, tilt, from + (to - from) * i / 80.0f));
    canvas.stroke(
        arc, 0.03f,
        linearGradient(centre - Vec2(0, radii.y), centre + Vec2(0, radii.y), rgb(0x9aa4b4), rgb(0x3a4250)));
    // A thin dark line over the wide band marks the ring's centre seam.
    canvas.stroke(arc, 0.006f, solid(rgb(0x20252e)), 0.8f);
    Random random(seed);
    for (int i = 0; i < 26; ++i) {
        // Modules sit at the middles of 26 equal slices, (i + 0.5)/26, so none sits exactly on an
        // arc end. The rectangles are not turned with the tilt.
        const Vec2 at = ringPoint(centre, radii, tilt, from + (to - from) * (i + 0.5f) / 26);
        canvas.fillPolygon({at + Vec2(-0.012f, -0.02f), at + Vec2(0.012f, -0.02f), at + Vec2(0.012f, 0.02f),
                            at + Vec2(-0.012f, 0.02f)},
                           solid(rgb(0x6a7484)));
        // Each module draws one range() and one next() from the same generator, so changing the
        // number of calls changes every later light.
        static const unsigned lights[] = {0xffe080, 0x80c0ff, 0xff6060, 0xffffff};
        canvas.glow(at + Vec2(random.range(-0.01f, 0.01f), -0.016f), 0.004f, rgb(lights[random.next() % 4]),
                    1.2f);
    }
}

// Scatters `count` small craft along the path from `from` to `to`, each with a short trail
// pointing back towards `from`, so they read as heading for `to`.
void drawTraffic(Canvas& canvas, uint32_t seed, Vec2 from, Vec2 to, int count) {
    Random random(seed);
    for (int i = 0; i < count; ++i) {
        const float t = random.unit();
        // The jitter is wider across x (±0.08) than y (±0.05), so the stream is a loose band, not
        // a line.
        const Vec2 at = lerp(from, to, t) + Vec2(random.range(-0.08f, 0.08f), random.range(-0.05f, 0.05f));
        // The trail is 4% of the path vector. For the first stream of the station scene, (from −
        // to)·0.04 = (−0.01, 0.0108).
        const Vec2 trail = at + (from - to) * 0.04f;
        const Colour colour = random.unit() < 0.5f ? rgb(0xffd080) : rgb(0x80d0ff);
        // Stroke and glow are drawn per craft, so each trail stays under its own light point.
        canvas.stroke({trail, at}, 0.003f, solid(colour * 0.6f), 1, 0.002f, Blend::Add);
        canvas.glow(at, 0.003f, colour, 1.5f);
    }
}

// A fighter picture: the ship large over its own coloured sky.
void drawFighterPicture(Canvas& canvas, ShipKind kind, Colour top, Colour bottom, Colour nebula,
                        uint32_t seed) {
    // Shared layout for the three fighter pictures: sky, nebula, stars, a faint grid, a soft
    // shadow disc, then the ship large near the centre.
    drawBackdrop(canvas, top, bottom);
    drawNebula(canvas, seed, nebula, nebula * 0.5f, 0.5f, 0.45f);
    drawStars(canvas, seed, 300, 0.9f);
    // Grid lines every 0.1 in both directions, drawn additively and scaled from the nebula colour,
    // so they tint with each picture.
    for (float v = 0.1f; v < 1.0f; v += 0.1f) {
        canvas.stroke({Vec2(v, 0), Vec2(v, 1)}, 0.0015f, solid(nebula * 0.25f), 1, 0, Blend::Add);
        canvas.stroke({Vec2(0, v), Vec2(1, v)}, 0.0015f, solid(nebula * 0.25f), 1, 0, Blend::Add);
    }
    // The shadow disc is offset 0.02 down and right of the ship's centre, so the ship appears
    // lifted off the grid.
    canvas.fillCircle(Vec2(0.52f, 0.54f), 0.38f, solid(Colour(0, 0, 0)), 0.35f, 0.1f);
    drawShip(canvas, kind, Vec2(0.5f, 0.52f), 0.4f, 0.6f, 1.5f);
    drawVignette(canvas, 0.5f);
}

} // namespace

void drawIntroHomeSystem(Canvas& canvas) {
    // Light and sun share a corner: the sun sits top left, and the light vector below has negative
    // x and y.
    drawBackdrop(canvas, rgb(0x050a1a), rgb(0x01030a));
    drawNebula(canvas, 5, rgb(0x1a4a5a), rgb(0x0a2040), 0.5f, 0.6f);
    drawStars(canvas, 5, 420, 1.0f);
    drawSun(canvas, Vec2(0.02f, 0.04f), 0.05f, rgb(0xfff0c0));
    // One light vector for the planet and both moons keeps their shading consistent.
    const Vec3 light(-0.65f, -0.55f, 0.5f);
    drawPlanet(canvas, Vec2(0.56f, 0.6f), 0.27f, homeWorldLook(), light, 0.4f);
    drawPlanet(canvas, Vec2(0.17f, 0.34f), 0.05f, kGreyMoon, light);
    drawPlanet(canvas, Vec2(0.86f, 0.2f), 0.034f, kRustMoon, light);
    drawVignette(canvas, 0.4f);
}

// Station ring around the home world, split in two arcs so the planet passes between them.
void drawIntroStationRing(Canvas& canvas) {
    drawBackdrop(canvas, rgb(0x02050e), rgb(0x050a18));
    drawStars(canvas, 9, 380, 0.9f);
    const Vec2 centre(0.5f, 0.55f);
    const Vec2 radii(0.45f, 0.13f);
    const float tilt = -0.18f;
    drawStationArc(canvas, centre, radii, tilt, kPi, 2 * kPi, 1);
    drawPlanet(canvas, centre, 0.25f, homeWorldLook(), Vec3(0.7f, -0.3f, 0.45f), 2.0f);
    drawStationArc(canvas, centre, radii, tilt, 0, kPi, 2);
    // Spokes and docking arms to the ring, and ships coming and going.
    for (float t : {0.6f, 2.5f})
        canvas.stroke({ringPoint(centre, radii, tilt, t), ringPoint(centre, radii * 0.6f, tilt, t)}, 0.006f,
                      solid(rgb(0x7a8494)));
    // Three streams, each with its own seed, so their craft don't share positions.
    drawTraffic(canvas, 3, Vec2(0.15f, 0.62f), Vec2(0.4f, 0.35f), 18);
    drawTraffic(canvas, 4, Vec2(0.9f, 0.45f), Vec2(0.7f, 0.8f), 16);
    drawTraffic(canvas, 5, Vec2(0.5f, 0.7f), Vec2(0.55f, 0.95f), 10);
    drawVignette(canvas, 0.4f);
}

void drawIntroRift(Canvas& canvas) {
    drawBackdrop(canvas, rgb(0x140205), rgb(0x050002));
    drawNebula(canvas, 21, rgb(0x8a1020), rgb(0x400818), 0.7f, 0.4f);
    drawStars(canvas, 21, 200, 0.7f);
    // The rift: a ragged tear of white-hot light edged in red.
    const Vec2 top(0.3f, 0.08f), bottom(0.24f, 0.92f);
    // Builds the tear's outline from two edges sampled down one spine.
    std::vector<Vec2> left, right;
    for (int i = 0; i <= 40; ++i) {
        const float t = i / 40.0f;
        // The spine wanders sideways by up to 0.04 with sin(7t), so the tear is not a straight
        // slash.
        const Vec2 spine = lerp(top, bottom, t) + Vec2(0.04f * std::sin(t * 7), 0);
        // sin(tπ) is 0 at both ends, so the tear narrows to points at `top` and `bottom`. Noise
        // varies the width between 0.7 and at most 1.2 of the base. At t = 0.5 the base is 0.07,
        // so the left edge is 0.049 to 0.084 from the spine.
        const float width = 0.07f * std::sin(t * kPi) * (0.7f + 0.5f * std::fabs(noise2(t * 9, 0.5f, 3)));
        left.push_back(spine - Vec2(width, 0));
        // The right edge uses 80% of the width, so the tear is lopsided.
        right.push_back(spine + Vec2(width * 0.8f, 0));
    }
    std::vector<Vec2> tear = left;
    // Left edge top to bottom, then right edge bottom to top, gives one closed outline for
    // fillPolygon.
    tear.insert(tear.end(), right.rbegin(), right.rend());
    for (int i = 0; i <= 8; ++i)
        canvas.glow(lerp(top, bottom, i / 8.0f), 0.12f, rgb(0xff2040), 0.35f);
    canvas.fillPolygon(tear, solid(rgb(0xff3050)), 1, 0.025f, Blend::Add);
    // The second fill has components above 1 (1.4, 1.3, 1.3) at its centre, so the core goes
    // brighter than white before the gradient falls off.
    canvas.fillPolygon(
        tear, radialGradient(Vec2(0.28f, 0.5f), 0.45f, Colour(1.4f, 1.3f, 1.3f), rgb(0xff6080)), 1, 0.004f);
    // Ships pouring out, small near the rift and growing as they come.
    Random random(22);
    for (int i = 0; i < 17; ++i) {
        // sqrt of a uniform value favours values near 1, so more ships lie far from the rift
        // (large) than close to it. Distance runs from 0.1 to 0.95.
        const float distance = 0.1f + 0.85f * std::sqrt(random.unit());
        const float spread = random.range(-0.9f, 0.9f);
        // Origins spread along the rift's height: y = 0.5 + spread·0.35, so from 0.185 to 0.815.
        const Vec2 origin(0.28f, 0.5f + spread * 0.35f);
        // Normalises (1, spread·0.5), so every ship moves rightwards, fanning up or down with its
        // origin.
        const Vec2 direction = Vec2(1.0f, spread * 0.5f) * (1.0f / Vec2(1.0f, spread * 0.5f).length());
        const Vec2 at = origin + direction * (distance * 0.8f);
        // Ships whose centres land more than 0.05 outside the picture are skipped. x needs only
        // the right bound, since direction.x is always positive.
        if (at.x > 1.05f || at.y < -0.05f || at.y > 1.05f)
            continue;
        // atan2(x, −y) gives heading 0 for a direction of (0, −1), upwards. For (1, 0) it gives
        // π/2.
        const float heading = std::atan2(direction.x, -direction.y);
        // Size grows with distance: 0.021 at distance 0.1, 0.072 at 0.95.
        drawShip(canvas, ShipKind::Enemy, at, 0.015f + 0.06f * distance, heading, 0.8f);
    }
    drawVignette(canvas, 0.45f);
}

void drawIntroFirstAttack(Canvas& canvas) {
    drawBackdrop(canvas, rgb(0x03040c), rgb(0x10060a));
    drawStars(canvas, 31, 260, 0.8f);
    // Centre at y 1.45 with radius 0.8 puts the planet's top at y 0.65, so only its upper cap
    // shows.
    drawPlanet(canvas, Vec2(0.5f, 1.45f), 0.8f, homeWorldLook(), Vec3(0.2f, -0.8f, 0.4f), 1.1f);
    // Parameters 1.05π to 1.6π lie on the upper side of the ring, crossing from left of centre to
    // right.
    drawStationArc(canvas, Vec2(0.5f, 0.95f), Vec2(0.7f, 0.12f), 0.05f, kPi * 1.05f, kPi * 1.6f, 7);
    // Burning trails of wreckage falling towards the planet.
    Random random(33);
    for (int i = 0; i < 6; ++i) {
        const Vec2 start(random.range(0.1f, 0.9f), random.range(0.15f, 0.55f));
        const Vec2 end = start + Vec2(random.range(-0.1f, 0.1f), random.range(0.15f, 0.3f));
        // The middle control point is pushed 0.04 right of the midpoint, so each falling trail
        // bows sideways.
        canvas.stroke(curve(start, lerp(start, end, 0.5f) + Vec2(0.04f, 0), end), 0.012f,
                      solid(rgb(0xff6a1a) * 0.7f), 1, 0.01f, Blend::Add);
        canvas.glow(end, 0.01f, rgb(0xffd080), 1.2f);
    }
    // These bolts draw from the same generator after the wreckage loop, so changing the wreckage
    // count moves every bolt.
    for (int i = 0; i < 8; ++i)
        drawLaserBolt(canvas, Vec2(random.range(0.6f, 1.0f), random.range(0.0f, 0.3f)),
                      Vec2(random.range(0.2f, 0.7f), random.range(0.3f, 0.7f)), kEnemyLaser, 0.003f);
    drawExplosion(canvas, Vec2(0.32f, 0.42f), 0.13f, 4);
    drawExplosion(canvas, Vec2(0.7f, 0.55f), 0.08f, 5);
    drawExplosion(canvas, Vec2(0.58f, 0.22f), 0.05f, 6);
    drawDebris(canvas, 34, Vec2(0.45f, 0.45f), 0.35f, 30, 0.016f, true);
    drawVignette(canvas, 0.45f);
}

void drawIntroWarlord(Canvas& canvas) {
    // The same framing is passed to drawPortrait and portraitEye below, so the eye glows land on
    // the painted eyes. Changing one without the other would misplace them.
    PortraitFraming framing;
    framing.zoom = 1.6f;
    framing.focus = Vec2(0.5f, 0.46f);
    framing.plainBackdrop = true;
    // A plain backdrop leaves the shading below to set the mood.
    drawPortrait(canvas, character("Demine"), false, framing);
    // Cold light from one side only: the far half of the face sinks into red darkness.
    canvas.shade([](Vec2 p, Colour current) {
        // side is 0 left of x 0.15 and 1 right of x 0.85, with a smooth ramp between.
        const float side = smoothstep(0.15f, 0.85f, p.x);
        const Colour tint = mix(Colour(0.35f, 0.05f, 0.05f), Colour(1.2f, 0.35f, 0.3f), side);
        // At side 0 the picture is multiplied by (0.35, 0.05, 0.05) and a constant tint scaled by
        // 0.4 is added. At side 1 it is multiplied by (1.2, 0.35, 0.3), with components above 1,
        // and nothing is added.
        return current * tint + rgb(0x300000) * (1 - side) * 0.4f;
    });
    canvas.glow(Vec2(0.9f, 0.8f), 0.35f, rgb(0xff1a0a), 0.25f);
    // The eyes burn through the dark.
    for (int side = -1; side <= 1; side += 2) {
        const Vec2 eye = portraitEye(character("Demine"), framing, side);
        canvas.glow(eye, 0.012f, rgb(0xffd0a0), 1.0f);
        canvas.glow(eye, 0.04f, rgb(0xff2010), 0.6f);
    }
}

void drawIntroEmblem(Canvas& canvas) {
    // Ignores the current colour and paints the whole background.
    canvas.shade([](Vec2 p, Colour) {
        const Vec2 d = p - Vec2(0.5f, 0.5f);
        // sin of 16 times the angle gives 16 bright spokes around the centre.
        const float rays = 0.5f + 0.5f * std::sin(std::atan2(d.y, d.x) * 16);
        // fall is 1 at the centre and 0 from distance 0.75. The corners, about 0.71 away, get
        // almost nothing.
        const float fall = 1 - smoothstep(0.0f, 0.75f, d.length());
        return mix(rgb(0x010418), rgb(0x0a2a7a), fall) + rgb(0x1a3a8a) * (rays * fall * 0.35f);
    });
    drawStars(canvas, 44, 150, 0.6f);
    drawEmblem(canvas, Vec2(0.5f, 0.5f), 0.3f);
    drawVignette(canvas, 0.5f);
}

void drawIntroHangar(Canvas& canvas) {
    // All perspective on the deck and the ship rows converges on this point.
    const Vec2 vanish(0.5f, 0.22f);
    canvas.shade([vanish](Vec2 p, Colour) {
        // Above y 0.26 (vanish.y + 0.04) the wall gradient runs from 0 at the top to 1 at y 0.26.
        if (p.y < vanish.y + 0.04f)
            return mix(rgb(0x0a0e16), rgb(0x161c28), p.y / (vanish.y + 0.04f));
        // The deck: steel plates running towards the far wall.
        const float depth = (p.y - vanish.y) / (1 - vanish.y);
        // Dividing by depth makes lines of constant `along` converge on the vanishing point.
        const float along = (p.x - vanish.x) / depth;
        // Zero where along·4 is a whole number, so seams fall at every quarter of `along`. The
        // +100.5 keeps fmod's argument positive for |along| under 25, since fmod keeps a negative
        // sign. Near the horizon, x = 0 gives along ≈ −9.8, well inside that range.
        const float seam = std::fabs(std::fmod(along * 4 + 100.5f, 1.0f) - 0.5f);
        // Plate rows are spaced evenly in 1/depth, so they crowd together towards the far wall.
        const float row = std::fabs(std::fmod(1.0f / depth * 1.5f, 1.0f) - 0.5f);
        // The seam threshold 0.01/depth in along·4 units comes to a half width of 0.0025 on screen
        // at every depth. Seams darken to 0.6, row lines to 0.7, and crossings to 0.42.
        const float line = (seam < 0.02f / depth * 0.5f ? 0.6f : 1.0f) * (row < 0.04f ? 0.7f : 1.0f);
        return mix(rgb(0x1a2028), rgb(0x4a5460), depth) * line;
    });
    // The far wall with its launch door.
    canvas.fillPolygon({Vec2(0.3f, 0.1f), Vec2(0.7f, 0.1f), Vec2(0.7f, 0.26f), Vec2(0.3f, 0.26f)},
                       solid(rgb(0x20283a)));
    // The door opening is inset inside the wall panel and shares its bottom edge at y 0.26.
    canvas.fillPolygon({Vec2(0.38f, 0.13f), Vec2(0.62f, 0.13f), Vec2(0.62f, 0.26f), Vec2(0.38f, 0.26f)},
                       solid(rgb(0x02040a)));
    canvas.glow(Vec2(0.5f, 0.2f), 0.06f, rgb(0x3a6aff), 0.3f);
    // Two rows of raptors, each in a pool of floodlight.
    for (int row = 0; row < 4; ++row)
        for (int side = -1; side <= 1; side += 2) {
            // Rows sit at depth 0.3, 0.55, 0.8 and 1.05. Row 0, the far one, is drawn first so
            // nearer ships cover it.
            const float depth = 0.3f + 0.25f * row;
            // x spreads and size grows in proportion to depth. Row 0 sits at about (0.5 ± 0.096,
            // 0.44) with size 0.033. Row 3 sits at (0.5 ± 0.336, 0.998) with size 0.116.
            const Vec2 at(vanish.x + side * 0.32f * depth, vanish.y + (1 - vanish.y) * depth * 0.95f);
            const float size = 0.11f * depth;
            canvas.fillEllipse(at, Vec2(size * 1.4f, size * 0.7f), 0, solid(rgb(0xfff4d0)), 0.25f,
                               size * 0.6f, Blend::Add);
            // The light cone runs from a 0.02-wide point at the top edge to 1.2·size either side
            // of the ship.
            std::vector<Vec2> cone = {Vec2(at.x - 0.01f, 0.0f), Vec2(at.x + 0.01f, 0.0f),
                                      Vec2(at.x + size * 1.2f, at.y), Vec2(at.x - size * 1.2f, at.y)};
            canvas.fillPolygon(cone, solid(rgb(0xfff0c0) * 0.12f), 1, 0.02f, Blend::Add);
            // Heading π turns the raptors to face down the picture, towards the viewer.
            drawShip(canvas, ShipKind::Raptor, at, size, kPi, 0);
        }
    // Lamps at x 0.08, 0.36, 0.64 and 0.92 along the top edge.
    for (int lamp = 0; lamp < 4; ++lamp)
        canvas.glow(Vec2(0.5f + (lamp - 1.5f) * 0.28f, 0.02f), 0.02f, rgb(0xfff4d0), 1.2f);
    drawVignette(canvas, 0.5f);
}

void drawIntroLaunch(Canvas& canvas) {
    const Vec2 exit(0.5f, 0.3f);
    drawBackdrop(canvas, rgb(0x0c1018), rgb(0x040608));
    // The launch tube: frames rushing past towards the opening.
    for (int i = 9; i >= 0; --i) {
        // Size grows with i², so frames bunch near the exit and rush apart towards the viewer: i =
        // 0 gives 0.08, i = 9 gives about 1.25, far beyond the picture.
        const float scale = 0.08f + 0.12f * i * i * 0.12f;
        const Vec2 half(scale * 1.2f, scale);
        // Five points, the first repeated, so the stroked rectangle closes.
        std::vector<Vec2> frame = {exit + Vec2(-half.x, -half.y), exit + Vec2(half.x, -half.y),
                                   exit + Vec2(half.x, half.y), exit + Vec2(-half.x, half.y),
                                   exit + Vec2(-half.x, -half.y)};
        canvas.stroke(frame, 0.004f + 0.004f * i, solid(rgb(0x3a4458) * (0.4f + 0.08f * i)));
        for (const Vec2& corner : frame)
            canvas.glow(corner, 0.004f + 0.002f * i, rgb(0x60a0ff), 0.8f);
    }
    // The opening (±0.09 by ±0.075) sits just inside the innermost frame, whose half size is 0.096
    // by 0.08.
    canvas.fillPolygon({exit + Vec2(-0.09f, -0.075f), exit + Vec2(0.09f, -0.075f), exit + Vec2(0.09f, 0.075f),
                        exit + Vec2(-0.09f, 0.075f)},
                       solid(rgb(0x01020a)));
    // Stars in the opening and the streaks share this generator in order, so adding stars shifts
    // every streak.
    Random random(81);
    for (int i = 0; i < 20; ++i)
        canvas.glow(exit + Vec2(random.range(-0.08f, 0.08f), random.range(-0.07f, 0.07f)), 0.0015f,
                    Colour(1, 1, 1), 1);
    // Speed streaks from the centre outwards.
    for (int i = 0; i < 60; ++i) {
        const float angle = random.range(0, 2 * kPi);
        const Vec2 direction(std::cos(angle), std::sin(angle));
        // Streaks begin 0.12 to 0.4 from the exit, leaving its neighbourhood clear, and run 0.1 to
        // 0.3 outwards.
        const float start = random.range(0.12f, 0.4f);
        canvas.stroke({exit + direction * start, exit + direction * (start + random.range(0.1f, 0.3f))},
                      0.002f, solid(rgb(0x8ab0ff) * 0.5f), 1, 0.001f, Blend::Add);
    }
    // Heading 0 points the raptor upwards, at the exit above it.
    drawShip(canvas, ShipKind::Raptor, Vec2(0.5f, 0.64f), 0.25f, 0, 3.0f);
    canvas.glow(Vec2(0.5f, 0.9f), 0.1f, rgb(0x5ab4ff), 0.9f);
    canvas.glow(Vec2(0.5f, 0.9f), 0.03f, Colour(1, 1, 1), 1.0f);
    drawVignette(canvas, 0.45f);
}

void drawIntroBattle(Canvas& canvas) {
    drawBackdrop(canvas, rgb(0x0a0620), rgb(0x020208));
    drawNebula(canvas, 91, rgb(0x5a2a9a), rgb(0x1a2a6a), 0.55f, 0.5f);
    drawStars(canvas, 91, 300, 0.9f);
    // Alliance ships are on the left, enemies on the right, and each side's bolts cross the middle
    // towards the other.
    drawShip(canvas, ShipKind::Raptor, Vec2(0.24f, 0.7f), 0.09f, 0.8f, 1.5f);
    drawShip(canvas, ShipKind::Raptor, Vec2(0.12f, 0.45f), 0.06f, 1.0f, 1.5f);
    drawShip(canvas, ShipKind::Dominion, Vec2(0.45f, 0.85f), 0.07f, 0.3f, 1.5f);
    drawShip(canvas, ShipKind::Enemy, Vec2(0.8f, 0.25f), 0.08f, -2.4f, 1);
    drawShip(canvas, ShipKind::Enemy, Vec2(0.85f, 0.6f), 0.06f, -2.0f, 1);
    drawLaserBolt(canvas, Vec2(0.3f, 0.64f), Vec2(0.55f, 0.45f), kFriendlyLaser);
    drawLaserBolt(canvas, Vec2(0.17f, 0.41f), Vec2(0.42f, 0.3f), kFriendlyLaser);
    drawLaserBolt(canvas, Vec2(0.48f, 0.78f), Vec2(0.6f, 0.5f), kFriendlyLaser);
    drawLaserBolt(canvas, Vec2(0.76f, 0.3f), Vec2(0.45f, 0.58f), kEnemyLaser);
    drawLaserBolt(canvas, Vec2(0.8f, 0.62f), Vec2(0.5f, 0.75f), kEnemyLaser);
    drawLaserBolt(canvas, Vec2(0.9f, 0.1f), Vec2(0.68f, 0.2f), kEnemyLaser);
    // The explosion and debris share a centre, so the fragments scatter from the blast.
    drawExplosion(canvas, Vec2(0.62f, 0.4f), 0.1f, 9);
    drawDebris(canvas, 92, Vec2(0.62f, 0.4f), 0.2f, 18, 0.012f, true);
    drawVignette(canvas, 0.4f);
}

void drawIntroBurningMoon(Canvas& canvas) {
    drawBackdrop(canvas, rgb(0x120404), rgb(0x020000));
    drawNebula(canvas, 101, rgb(0x6a1a08), rgb(0x301008), 0.5f, 0.5f);
    drawStars(canvas, 101, 220, 0.7f);
    // The glow's radius (0.42) exceeds the moon's (0.33), leaving a halo around the limb.
    canvas.glow(Vec2(0.5f, 0.52f), 0.42f, rgb(0xff4a10), 0.35f);
    drawPlanet(canvas, Vec2(0.5f, 0.52f), 0.33f, kBurningMoon, Vec3(0.6f, -0.4f, 0.6f), 0.3f);
    drawExplosion(canvas, Vec2(0.38f, 0.4f), 0.05f, 11);
    drawExplosion(canvas, Vec2(0.62f, 0.62f), 0.07f, 12);
    drawExplosion(canvas, Vec2(0.7f, 0.38f), 0.035f, 13);
    // Smoke rising off the limb.
    canvas.shade([](Vec2 p, Colour current) {
        // Noise is mapped by ·0.5 + 0.5 and thresholded so smoke comes in patches. Reversed edges
        // in the second factor make it fall from 1 at y 0.1 to 0 at y 0.6, keeping smoke high. The
        // last two confine it to x 0.2–0.9.
        const float plume = smoothstep(0.3f, 0.9f, fbm2(p.x * 5, p.y * 3, 17, 5) * 0.5f + 0.5f) *
                            smoothstep(0.6f, 0.1f, p.y) * smoothstep(0.2f, 0.5f, p.x) *
                            smoothstep(0.9f, 0.6f, p.x);
        // At most 70% of the smoke colour replaces the picture.
        return mix(current, rgb(0x1a1412), plume * 0.7f);
    });
    // Drawn after the smoke so the distant home world stays clear.
    drawPlanet(canvas, Vec2(0.1f, 0.12f), 0.05f, homeWorldLook(), Vec3(0.6f, 0.3f, 0.5f), 1.0f);
    drawVignette(canvas, 0.4f);
}

void drawIntroHelmet(Canvas& canvas) {
    const Vec2 centre(0.5f, 0.54f);
    const float helmet = 0.44f;
    const Vec2 visorCentre(0.5f, 0.56f);
    const Vec2 visor(0.34f, 0.25f);
    // What the visor reflects: deep space, a nebula, the home world.
    drawBackdrop(canvas, rgb(0x020616), rgb(0x01020a));
    drawNebula(canvas, 111, rgb(0x2a5aaa), rgb(0x1a2a6a), 0.5f, 0.3f);
    drawStars(canvas, 111, 500, 1.1f);
    drawPlanet(canvas, Vec2(0.68f, 0.66f), 0.1f, homeWorldLook(), Vec3(-0.7f, -0.4f, 0.5f), 0.7f);
    // Rough signed distance to the visor ellipse: the normalised radius minus 1, scaled by the
    // smaller semi-axis (0.25). It is negative inside, −0.25 at the centre and 0 on the rim.
    auto visorDistance = [=](Vec2 p) {
        const Vec2 q((p.x - visorCentre.x) / visor.x, (p.y - visorCentre.y) / visor.y);
        return (q.length() - 1) * std::min(visor.x, visor.y);
    };
    // Curved glass: darker towards its rim.
    canvas.shadeBox(visorCentre - visor, visorCentre + visor, [=](Vec2 p, Colour current) {
        const Vec2 q((p.x - visorCentre.x) / visor.x, (p.y - visorCentre.y) / visor.y);
        // Darkening starts halfway to the rim and reaches 60% at it. A faint constant tint is
        // added everywhere in the box.
        return current * (1 - 0.6f * smoothstep(0.5f, 1.0f, q.length())) + rgb(0x201008) * 0.3f;
    });
    // Outside the visor: the cockpit's dark, then the helmet shell around the glass.
    canvas.fillDistance(
        Vec2(0, 0), Vec2(1, 1), [=](Vec2 p) { return -visorDistance(p); },
        linearGradient(Vec2(0, 0), Vec2(0, 1), rgb(0x101420), rgb(0x04060a)), 1, 0, Blend::Normal);
    canvas.fillDistance(
        centre - Vec2(helmet, helmet), centre + Vec2(helmet, helmet),
        [=](Vec2 p) { return std::max((p - centre).length() - helmet, -visorDistance(p) - 0.004f); },
        radialGradient(centre + Vec2(-0.2f, -0.25f), 0.75f, rgb(0xf4f6fa), rgb(0x3a4048)), 1, 0,
        Blend::Normal);
    // A stripe down the shell's centre line, from the helmet's top (y 0.1) to the visor's top (y
    // 0.31).
    canvas.stroke({centre + Vec2(0, -helmet), visorCentre + Vec2(0, -visor.y)}, 0.05f, solid(rgb(0x2f7bff)),
                  0.9f);
    std::vector<Vec2> rim;
    // 81 points round the full ellipse, the last equal to the first, so the rim closes.
    for (int i = 0; i <= 80; ++i)
        rim.push_back(visorCentre + Vec2(std::cos(i * kPi / 40) * visor.x, std::sin(i * kPi / 40) * visor.y));
    canvas.stroke(rim, 0.018f, solid(rgb(0x22262e)));
    // A long highlight across the glass.
    canvas.stroke(curve(visorCentre + Vec2(-0.27f, -0.08f), visorCentre + Vec2(-0.15f, -0.24f),
                        visorCentre + Vec2(0.1f, -0.22f), 20),
                  0.012f, solid(Colour(1, 1, 1)), 0.6f, 0.01f, Blend::Add);
    // Side fittings at x 0.1 and 0.9, each with its gradient's bright spot shifted up and to the
    // side.
    for (int side = -1; side <= 1; side += 2)
        canvas.fillCircle(
            centre + Vec2(side * 0.4f, 0.12f), 0.06f,
            radialGradient(centre + Vec2(side * 0.4f - 0.02f, 0.1f), 0.07f, rgb(0xb0b6c0), rgb(0x30343c)));
    drawVignette(canvas, 0.4f);
}

void drawIntroFleetSunrise(Canvas& canvas) {
    canvas.shade([](Vec2 p, Colour) {
        // The sky brightens from y 0.2 to 0.7. A warm band is added below y 0.5, reaching full
        // strength at 0.75.
        const float dawn = smoothstep(0.2f, 0.7f, p.y);
        return mix(rgb(0x020414), rgb(0x2a2a5a), dawn) +
               rgb(0xff8a30) * (0.4f * smoothstep(0.5f, 0.75f, p.y));
    });
    drawStars(canvas, 121, 250, 0.8f);
    // Centre y 1.3 and radius 0.66 put the planet's top at y 0.64.
    drawPlanet(canvas, Vec2(0.5f, 1.3f), 0.66f, homeWorldLook(), Vec3(0.3f, -0.9f, 0.2f), 0.5f);
    // At x 0.62 the limb lies at y ≈ 0.651 (1.3 − √(0.66² − 0.12²)). The sun centred at 0.655 sits
    // just below it and is drawn after the planet.
    drawSun(canvas, Vec2(0.62f, 0.655f), 0.03f, rgb(0xffd890));
    canvas.stroke({Vec2(0.0f, 0.655f), Vec2(1.0f, 0.655f)}, 0.004f, solid(rgb(0xffd890)), 0.5f, 0.01f,
                  Blend::Add);
    // The fleet in a wide wedge, its ships black against the dawn.
    const ShipKind kinds[] = {ShipKind::Jemcruiser, ShipKind::Dominion, ShipKind::Raptor};
    for (int i = 0; i < 9; ++i) {
        // rank is 0 for the lead ship, then 1, 1, 2, 2, 3, 3, 4, 4. Even i goes right, odd i left.
        // For example, i = 7 is (0.1, 0.58) and i = 8 is (0.9, 0.58).
        const int rank = (i + 1) / 2;
        const int side = i % 2 == 0 ? 1 : -1;
        const Vec2 at(0.5f + side * rank * 0.1f, 0.3f + rank * 0.07f);
        // Kinds cycle by rank: Jemcruiser, Dominion, Raptor, Jemcruiser, Dominion. Size shrinks
        // from 0.06 at the lead to 0.036 at rank 4.
        drawShipSilhouette(canvas, kinds[rank % 3], at, 0.06f - rank * 0.006f, 0, rgb(0xffa050));
    }
    drawVignette(canvas, 0.4f);
}

void drawHomeWorld(Canvas& canvas) {
    drawBackdrop(canvas, rgb(0x01030c), rgb(0x020612));
    drawStars(canvas, 131, 300, 0.9f);
    drawPlanet(canvas, Vec2(0.4f, 0.78f), 0.62f, homeWorldLook(), Vec3(0.85f, -0.35f, 0.3f), 2.6f);
    // The moon reuses the planet's light vector so both are lit from the same side.
    drawPlanet(canvas, Vec2(0.85f, 0.15f), 0.045f, kGreyMoon, Vec3(0.85f, -0.35f, 0.3f));
    // The sun's centre is outside the picture at x 1.02.
    drawSun(canvas, Vec2(1.02f, 0.3f), 0.03f, rgb(0xfff0c0));
    drawVignette(canvas, 0.35f);
}

void drawEnemyFleet(Canvas& canvas) {
    drawBackdrop(canvas, rgb(0x1a0206), rgb(0x040002));
    drawNebula(canvas, 141, rgb(0xcc2a1a), rgb(0x6a0a2a), 0.9f, 0.35f);
    drawSun(canvas, Vec2(0.08f, 0.9f), 0.02f, rgb(0xff8060));
    drawStars(canvas, 141, 200, 0.7f);
    const struct {
        Vec2 at;
        float size;
    } ships[] = {{{0.2f, 0.2f}, 0.05f},   {{0.4f, 0.14f}, 0.045f}, {{0.65f, 0.18f}, 0.05f},
                 {{0.86f, 0.28f}, 0.06f}, {{0.3f, 0.45f}, 0.09f},  {{0.7f, 0.48f}, 0.1f},
                 {{0.5f, 0.75f}, 0.17f}};
    for (const auto& ship : ships) {
        // The glow is drawn before each ship so it sits behind the hull.
        canvas.glow(ship.at, ship.size * 1.4f, rgb(0xff3010), 0.3f);
        drawShip(canvas, ShipKind::Enemy, ship.at, ship.size, kPi, 1.2f);
    }
    drawVignette(canvas, 0.5f);
}

void drawStarMap(Canvas& canvas) {
    const Colour ink = rgb(0x40e0c0);
    drawBackdrop(canvas, rgb(0x02161a), rgb(0x010a0c));
    // Grid lines every 0.05, drawn additively in a fraction of the ink colour.
    for (float v = 0.05f; v < 1.0f; v += 0.05f) {
        canvas.stroke({Vec2(v, 0), Vec2(v, 1)}, 0.0015f, solid(ink * 0.18f), 1, 0, Blend::Add);
        canvas.stroke({Vec2(0, v), Vec2(1, v)}, 0.0015f, solid(ink * 0.18f), 1, 0, Blend::Add);
    }
    const Vec2 sun(0.42f, 0.52f);
    canvas.glow(sun, 0.03f, rgb(0xffd060), 1.0f);
    const float orbits[] = {0.1f, 0.18f, 0.27f, 0.38f};
    const float phases[] = {0.5f, 2.2f, 4.0f, 5.5f};
    for (int i = 0; i < 4; ++i) {
        std::vector<Vec2> ring;
        for (int k = 0; k <= 90; ++k)
            ring.push_back(sun + Vec2(std::cos(k * kPi / 45), std::sin(k * kPi / 45) * 0.8f) * orbits[i]);
        canvas.stroke(ring, 0.003f, solid(ink * 0.6f), 1, 0, Blend::Add);
        // Uses the same flattened formula as the orbit, so each planet sits on its ring.
        const Vec2 planet = sun + Vec2(std::cos(phases[i]), std::sin(phases[i]) * 0.8f) * orbits[i];
        canvas.fillCircle(planet, 0.012f, solid(ink));
    }
    // Home: a blue ring. The enemy: red wedges massing at the edge.
    const Vec2 home = sun + Vec2(std::cos(phases[1]), std::sin(phases[1]) * 0.8f) * orbits[1];
    // Two bowed halves, top then bottom, together ring the home planet.
    canvas.stroke(curve(home + Vec2(-0.03f, 0), home + Vec2(0, -0.045f), home + Vec2(0.03f, 0)), 0.004f,
                  solid(rgb(0x60a0ff)));
    canvas.stroke(curve(home + Vec2(0.03f, 0), home + Vec2(0, 0.045f), home + Vec2(-0.03f, 0)), 0.004f,
                  solid(rgb(0x60a0ff)));
    Random random(151);
    // Nine enemy markers are scattered in the band x 0.78–0.95, y 0.15–0.5.
    for (int i = 0; i < 9; ++i) {
        const Vec2 at(random.range(0.78f, 0.95f), random.range(0.15f, 0.5f));
        canvas.fillPolygon({at + Vec2(0.015f, 0), at + Vec2(-0.01f, -0.012f), at + Vec2(-0.01f, 0.012f)},
                           solid(rgb(0xff3030)));
        canvas.glow(at, 0.015f, rgb(0xff2020), 0.4f);
    }
    for (int i = 0; i < 3; ++i) {
        // Three markers step up and to the right from home.
        const Vec2 at = home + Vec2(0.05f + 0.03f * i, -0.03f - 0.02f * i);
        canvas.fillPolygon(
            {at + Vec2(0.012f, -0.01f), at + Vec2(-0.008f, -0.006f), at + Vec2(-0.004f, 0.012f)},
            solid(rgb(0x60a0ff)));
    }
    // The planned route, dashed, with its arrow head.
    const std::vector<Vec2> route = curve(home, Vec2(0.6f, 0.1f), Vec2(0.8f, 0.3f), 24);
    // Strokes segments (0,1), (2,3) and so on, skipping every other segment for dashes. The i + 1
    // guard keeps an odd last point from being read past the end.
    for (size_t i = 0; i + 1 < route.size(); i += 2)
        canvas.stroke({route[i], route[i + 1]}, 0.005f, solid(rgb(0xffd040)));
    // Arrow head near the route's end at (0.8, 0.3).
    canvas.fillPolygon({Vec2(0.81f, 0.31f), Vec2(0.77f, 0.31f), Vec2(0.80f, 0.27f)}, solid(rgb(0xffd040)));
    // The scanner's sweep.
    canvas.fillPolygon({sun, sun + Vec2(0.6f, -0.25f), sun + Vec2(0.6f, 0.05f)}, solid(ink * 0.12f), 1, 0.05f,
                       Blend::Add);
    for (int corner = 0; corner < 4; ++corner) {
        // Bit 0 picks the right side and bit 1 the bottom. The offsets point inwards, so each
        // bracket opens towards the picture's middle.
        const Vec2 at((corner & 1) ? 0.96f : 0.04f, (corner & 2) ? 0.96f : 0.04f);
        const float dx = (corner & 1) ? -0.08f : 0.08f, dy = (corner & 2) ? -0.08f : 0.08f;
        canvas.stroke({at + Vec2(dx, 0), at, at + Vec2(0, dy)}, 0.006f, solid(ink));
    }
    drawVignette(canvas, 0.3f);
}

void drawAlarm(Canvas& canvas) {
    canvas.shade([](Vec2 p, Colour) {
        const float d = (p - Vec2(0.5f, 0.5f)).length();
        // The cosine gives concentric rings about 0.165 apart (2π/38).
        const float pulse = 0.5f + 0.5f * std::cos(d * 38);
        return mix(rgb(0x8a0808), rgb(0x200000), smoothstep(0.0f, 0.7f, d)) * (0.75f + 0.25f * pulse);
    });
    // Hazard stripes top and bottom.
    for (int band = 0; band < 2; ++band) {
        // Band 0 covers y 0–0.12, band 1 covers y 0.88–1.0.
        const float top = band == 0 ? 0.0f : 0.88f;
        canvas.fillPolygon({Vec2(0, top), Vec2(1, top), Vec2(1, top + 0.12f), Vec2(0, top + 0.12f)},
                           solid(rgb(0xffc400)));
        // Each stripe is 0.05 wide in a 0.1 step, so light and dark split evenly. It leans 0.12
        // left over the band's height, which is why x starts at −0.2 and runs to 1.2, keeping both
        // ends covered.
        for (float x = -0.2f; x < 1.2f; x += 0.1f)
            canvas.fillPolygon({Vec2(x, top), Vec2(x + 0.05f, top), Vec2(x + 0.05f - 0.12f, top + 0.12f),
                                Vec2(x - 0.12f, top + 0.12f)},
                               solid(rgb(0x141008)));
    }
    canvas.glow(Vec2(0.5f, 0.5f), 0.25f, rgb(0xff3010), 0.6f);
    const std::vector<Vec2> triangle = {Vec2(0.5f, 0.2f), Vec2(0.8f, 0.74f), Vec2(0.2f, 0.74f)};
    // The outline triangle is filled first. The inner gradient triangle is inset within it, so a
    // dark border remains.
    canvas.fillPolygon(triangle, solid(rgb(0x1a0800)), 1, 0.02f);
    canvas.fillPolygon({Vec2(0.5f, 0.26f), Vec2(0.75f, 0.71f), Vec2(0.25f, 0.71f)},
                       linearGradient(Vec2(0.5f, 0.26f), Vec2(0.5f, 0.71f), rgb(0xffe040), rgb(0xff8a00)));
    // The bar and the dot below it form the exclamation mark. Both are drawn last, over the
    // gradient.
    canvas.fillPolygon({Vec2(0.48f, 0.38f), Vec2(0.52f, 0.38f), Vec2(0.51f, 0.58f), Vec2(0.49f, 0.58f)},
                       solid(rgb(0x1a0800)));
    canvas.fillCircle(Vec2(0.5f, 0.64f), 0.022f, solid(rgb(0x1a0800)));
    for (int corner = 0; corner < 4; ++corner)
        canvas.glow(Vec2((corner & 1) ? 0.92f : 0.08f, (corner & 2) ? 0.78f : 0.22f), 0.04f, rgb(0xff2a10),
                    1.0f);
    drawVignette(canvas, 0.35f);
}

void drawDefeat(Canvas& canvas) {
    drawBackdrop(canvas, rgb(0x06080c), rgb(0x020203));
    drawNebula(canvas, 161, rgb(0x2a3038), rgb(0x14181e), 0.5f, 0.5f);
    drawStars(canvas, 161, 200, 0.5f);
    drawSun(canvas, Vec2(0.88f, 0.12f), 0.012f, rgb(0xb0c0d0));
    const Vec2 wreck(0.46f, 0.52f);
    drawShip(canvas, ShipKind::Raptor, wreck, 0.3f, 2.3f, 0);
    // Scorched, broken across the middle, one wing torn away.
    canvas.shadeBox(wreck - Vec2(0.35f, 0.35f), wreck + Vec2(0.35f, 0.35f), [wreck](Vec2 p, Colour current) {
        const float burn = smoothstep(0.1f, 0.6f, fbm2(p.x * 9, p.y * 9, 23, 4) * 0.5f + 0.5f);
        const float near = smoothstep(0.34f, 0.2f, (p - wreck).length());
        return mix(current, current * (0.55f - 0.35f * burn) * Colour(0.9f, 0.9f, 1.0f), near);
    });
    Random random(162);
    std::vector<Vec2> gap;
    // The crack runs at angle 2.3, the same value as the ship's heading, through the wreck's
    // centre for 0.35 each way.
    const Vec2 across = rotated(Vec2(1, 0), 2.3f);
    const Vec2 normal(-across.y, across.x);
    // One edge runs forwards with ±0.012 jitter about the centre line. The other, 0.035 to the
    // side, runs backwards, closing the 26-point polygon.
    for (int i = 0; i <= 12; ++i)
        gap.push_back(wreck + across * (-0.35f + 0.7f * i / 12) + normal * random.range(-0.012f, 0.012f));
    for (int i = 12; i >= 0; --i)
        gap.push_back(wreck + across * (-0.35f + 0.7f * i / 12) +
                      normal * (0.035f + random.range(-0.012f, 0.012f)));
    canvas.fillPolygon(gap, solid(rgb(0x040506)));
    // Embers sit 0.02 along the normal, inside the 0–0.035 gap. They share the generator with the
    // gap, so editing the gap moves them.
    for (int i = 0; i < 7; ++i) {
        const Vec2 at = wreck + across * random.range(-0.12f, 0.12f) + normal * 0.02f;
        canvas.glow(at, 0.008f, rgb(0xff7a20), 1.0f);
    }
    // A separate torn plate lies at the lower right, away from the wreck.
    canvas.fillPolygon({Vec2(0.78f, 0.72f), Vec2(0.9f, 0.78f), Vec2(0.86f, 0.84f), Vec2(0.75f, 0.8f)},
                       linearGradient(Vec2(0.75f, 0.72f), Vec2(0.9f, 0.84f), rgb(0x6a7480), rgb(0x1a1c20)));
    drawDebris(canvas, 163, wreck, 0.42f, 26, 0.014f, false);
    drawVignette(canvas, 0.55f);
}

void drawVictory(Canvas& canvas) {
    const Vec2 sun(0.5f, 0.6f);
    canvas.shade([sun](Vec2 p, Colour) {
        const Vec2 d = p - sun;
        // Cubing the 0–1 sine narrows each of the 22 rays into a sharp spoke. The +1 turns the
        // whole pattern.
        const float rays = std::pow(0.5f + 0.5f * std::sin(std::atan2(d.y, d.x) * 22 + 1), 3.0f);
        // Squaring `near` below keeps the warm colour close to the sun.
        const float near = 1 - smoothstep(0.0f, 0.9f, d.length());
        return mix(rgb(0x1a0a20), rgb(0xc05a18), near * near) + rgb(0xffc060) * (rays * near * 0.25f);
    });
    drawNebula(canvas, 171, rgb(0xffa040), rgb(0x803060), 0.35f, 0.5f);
    drawStars(canvas, 171, 120, 0.6f);
    drawSun(canvas, sun, 0.15f, rgb(0xffc860));
    const struct {
        ShipKind kind;
        Vec2 at;
        float size;
    } fleet[] = {{ShipKind::Jemcruiser, {0.5f, 0.58f}, 0.14f}, {ShipKind::Dominion, {0.3f, 0.66f}, 0.09f},
                 {ShipKind::Dominion, {0.7f, 0.66f}, 0.09f},   {ShipKind::Raptor, {0.16f, 0.76f}, 0.06f},
                 {ShipKind::Raptor, {0.84f, 0.76f}, 0.06f},    {ShipKind::Raptor, {0.38f, 0.86f}, 0.05f},
                 {ShipKind::Raptor, {0.62f, 0.86f}, 0.05f}};
    for (const auto& ship : fleet)
        drawShipSilhouette(canvas, ship.kind, ship.at, ship.size, 0, rgb(0xffe0a0));
    drawVignette(canvas, 0.35f);
}

void drawTitleCard(Canvas& canvas) {
    drawBackdrop(canvas, rgb(0x01020a), rgb(0x040a20));
    drawStars(canvas, 181, 350, 0.8f);
    // Centre y 1.62 with radius 0.85 leaves only a sliver above the bottom edge, from y 0.77.
    drawPlanet(canvas, Vec2(0.5f, 1.62f), 0.85f, homeWorldLook(), Vec3(0.0f, -1.0f, 0.15f), 0.8f);
    drawEmblem(canvas, Vec2(0.5f, 0.24f), 0.12f);
    const Paint metal = linearGradient(Vec2(0, 0.43f), Vec2(0, 0.53f), rgb(0xfff4c0), rgb(0xb07820));
    const float titleHeight = 0.09f;
    const float titleWidth = letteringWidth("T.H.O.L.M.", titleHeight);
    // Starts at the centre minus half the measured width, plus 0.02, so the title sits 0.02 right
    // of true centre.
    drawLettering(canvas, "T.H.O.L.M.", Vec2(0.5f - titleWidth / 2 + 0.02f, 0.43f), titleHeight, 0.012f,
                  metal, rgb(0xff9a30));
    const float nameHeight = 0.05f;
    // Subtracts 0.32 of the height before halving: 0.016 at height 0.05, which moves the start
    // 0.008 right.
    const float nameWidth = letteringWidth("ZEDODOVEZ", nameHeight) - 0.32f * nameHeight;
    drawLettering(canvas, "ZEDODOVEZ", Vec2(0.5f - nameWidth / 2, 0.6f), nameHeight, 0.007f,
                  solid(rgb(0xd0e8ff)), rgb(0x3a8aff));
    // The rules sit under each line of lettering, the wider one under the title.
    canvas.stroke({Vec2(0.2f, 0.565f), Vec2(0.8f, 0.565f)}, 0.003f, solid(rgb(0xe0b040)), 0.8f);
    canvas.stroke({Vec2(0.28f, 0.69f), Vec2(0.72f, 0.69f)}, 0.002f, solid(rgb(0x6aa0ff)), 0.8f);
    drawVignette(canvas, 0.35f);
}

void drawRaptorPicture(Canvas& canvas) {
    // The three fighter pictures differ only in ship kind, colours and seed.
    drawFighterPicture(canvas, ShipKind::Raptor, rgb(0x06183a), rgb(0x010510), rgb(0x3a7aff), 191);
}

void drawDominionPicture(Canvas& canvas) {
    drawFighterPicture(canvas, ShipKind::Dominion, rgb(0x2a1e06), rgb(0x080500), rgb(0xffa030), 193);
}

void drawJemcruiserPicture(Canvas& canvas) {
    drawFighterPicture(canvas, ShipKind::Jemcruiser, rgb(0x042420), rgb(0x000806), rgb(0x30ffd0), 197);
}
