/*
 * Draws spacecraft from a fixed table of flat polygon designs, one per ShipKind, in three styles:
 * a lit, grained full render, a dark silhouette with an edge colour and engine glows, and a tinted
 * status display that gains breaches and loses a wing as integrity falls. Every outline is written
 * in ship space and placed on the canvas by ShipFrame, which scales by size, rotates by heading
 * and then moves to centre. Parts flagged mirrored are drawn a second time with x negated, and
 * each engine position is always drawn on both sides. Breach positions and breach shapes come from
 * Random generators seeded only from the kind.
 */
#include "Ships.h"

#include "Noise.h"

#include <cmath>
#include <vector>

namespace {

// One flat piece of a hull in ship space: x across (-1..1), y from nose (-1) to tail (1).
struct HullPart {
    // Polygon vertices in ship space. The first vertex also serves as the wing root in driftedWing
    // and in the lost-wing glow, so vertex order matters.
    std::vector<Vec2> outline;
    // Packed hex colour, converted with rgb when drawn.
    unsigned colour;
    bool mirrored; // drawn a second time on the other side
};

struct ShipDesign {
    ShipKind kind;
    std::vector<HullPart> parts;
    // Canopy centre in ship space; cockpitRadii are the ellipse half-axes in the same units,
    // multiplied by size when drawn.
    Vec2 cockpit;
    Vec2 cockpitRadii;
    std::vector<Vec2> engines; // right-hand side; mirrored to the left
    // Plume width and glow radius as a fraction of size.
    float engineRadius;
    unsigned engineColour;
    unsigned stripeColour;
    // Colour of the navigation light on the +x wing tip; the -x tip always gets a fixed green.
    unsigned lightColour;
};

const std::vector<ShipDesign>& designs() {
    // Built once on first use. Raptor is the first entry, so it is also the fallback in designOf.
    static const std::vector<ShipDesign> table = {
        {ShipKind::Raptor,
         {
             {{{0.10f, -0.05f}, {0.92f, 0.48f}, {0.92f, 0.62f}, {0.55f, 0.6f}, {0.12f, 0.55f}},
              0xa9b4c2,
              true},
             {{{0.07f, 0.35f}, {0.32f, 0.82f}, {0.3f, 0.95f}, {0.08f, 0.85f}}, 0x7d8896, true},
             {{{0, -1},
               {0.09f, -0.62f},
               {0.15f, -0.1f},
               {0.16f, 0.55f},
               {0.11f, 0.82f},
               {-0.11f, 0.82f},
               {-0.16f, 0.55f},
               {-0.15f, -0.1f},
               {-0.09f, -0.62f}},
              0xc7d0db,
              false},
             {{{0.1f, -0.45f}, {0.3f, -0.3f}, {0.3f, -0.22f}, {0.12f, -0.25f}}, 0x8a96a5, true},
         },
         {0, -0.42f},
         {0.055f, 0.17f},
         {{0.065f, 0.84f}},
         0.06f,
         0x5ab4ff,
         0xc8323c,
         0xff4040},
        {ShipKind::Dominion,
         {
             {{{0.14f, 0.05f},
               {0.55f, -0.35f},
               {0.95f, -0.38f},
               {0.95f, -0.25f},
               {0.45f, 0.3f},
               {0.15f, 0.42f}},
              0x9a8f6a,
              true},
             {{{0.16f, 0.35f}, {0.42f, 0.45f}, {0.42f, 0.92f}, {0.16f, 0.9f}}, 0x6f6a55, true},
             {{{0, -0.95f},
               {0.12f, -0.7f},
               {0.2f, -0.2f},
               {0.22f, 0.6f},
               {0.18f, 0.9f},
               {-0.18f, 0.9f},
               {-0.22f, 0.6f},
               {-0.2f, -0.2f},
               {-0.12f, -0.7f}},
              0xb8ad84,
              false},
             {{{0.8f, -0.5f}, {0.86f, -0.5f}, {0.86f, -0.2f}, {0.8f, -0.2f}}, 0x5a5648, true},
         },
         {0, -0.5f},
         {0.07f, 0.15f},
         {{0.1f, 0.92f}, {0.32f, 0.94f}},
         0.065f,
         0xffa03c,
         0x2f6b3a,
         0x40ff70},
        {ShipKind::Jemcruiser,
         {
             {{{0.12f, -0.3f}, {0.62f, -0.1f}, {0.66f, 0.5f}, {0.2f, 0.55f}}, 0x55606e, true},
             {{{0.55f, -0.55f}, {0.72f, -0.6f}, {0.78f, 0.85f}, {0.52f, 0.88f}}, 0x6c7886, true},
             {{{0, -1},
               {0.14f, -0.8f},
               {0.2f, -0.3f},
               {0.22f, 0.8f},
               {0.14f, 0.97f},
               {-0.14f, 0.97f},
               {-0.22f, 0.8f},
               {-0.2f, -0.3f},
               {-0.14f, -0.8f}},
              0x7d8a99,
              false},
             {{{0.22f, 0.1f}, {0.52f, 0.05f}, {0.52f, 0.15f}, {0.22f, 0.2f}}, 0x3c4450, true},
         },
         {0, -0.7f},
         {0.06f, 0.12f},
         {{0.08f, 0.98f}, {0.65f, 0.9f}},
         0.07f,
         0x4affd8,
         0x18a8a0,
         0x40ffe0},
        {ShipKind::Enemy,
         {
             {{{0, -0.35f}, {1, 0.55f}, {0.7f, 0.65f}, {0.45f, 0.45f}, {0.2f, 0.8f}}, 0x2b2530, true},
             {{{0, -1}, {0.22f, 0.1f}, {0.16f, 0.9f}, {-0.16f, 0.9f}, {-0.22f, 0.1f}}, 0x3a3240, false},
             {{{0.55f, 0.2f}, {0.95f, -0.15f}, {0.75f, 0.3f}}, 0x221c26, true},
         },
         {0, -0.25f},
         {0.05f, 0.1f},
         {{0.1f, 0.92f}},
         0.07f,
         0xff3020,
         0x9b1020,
         0xff2020},
    };
    return table;
}

// Linear search over four entries. A kind with no entry falls back to the first design rather than
// failing.
const ShipDesign& designOf(ShipKind kind) {
    for (const ShipDesign& design : designs())
        if (design.kind == kind)
            return design;
    return designs().front();
}

struct ShipFrame {
    Vec2 centre;
    float size;
    float heading;
    // Scale first, then rotate, then translate. With size 100 and heading 0, the nose at (0, -1)
    // lands 100 pixels above centre.
    Vec2 toCanvas(Vec2 local) const { return centre + rotated(local * size, heading); }
    std::vector<Vec2> toCanvas(const std::vector<Vec2>& local, bool mirror) const {
        std::vector<Vec2> result;
        for (const Vec2& v : local)
            result.push_back(toCanvas(Vec2(mirror ? -v.x : v.x, v.y)));
        return result;
    }
};

} // namespace

void drawShip(Canvas& canvas, ShipKind kind, Vec2 centre, float size, float heading, float flare) {
    const ShipDesign& design = designOf(kind);
    const ShipFrame frame{centre, size, heading};
    // Engine plumes go under the hull.
    for (const Vec2& engine : design.engines)
        for (int side = 0; side < 2; ++side) {
            const Vec2 nozzle(side ? -engine.x : engine.x, engine.y);
            const Vec2 at = frame.toCanvas(nozzle);
            // The plume runs toward the tail (+y) for 0.5 * flare ship units. At flare 1 that is a
            // quarter of the two-unit hull length; at flare 0 only the nozzle glow is left.
            const Vec2 tail = frame.toCanvas(nozzle + Vec2(0, 0.5f * flare));
            canvas.stroke({at, tail}, size * design.engineRadius * 1.6f,
                          solid(rgb(design.engineColour) * 0.6f), 1, size * design.engineRadius, Blend::Add);
            // The glow radius grows with flare, and its strength runs from 0.6 at flare 0 to 1.0
            // at flare 1.
            canvas.glow(at, size * design.engineRadius * (1 + flare), rgb(design.engineColour),
                        0.6f + 0.4f * flare);
        }
    // Light from the upper left; a little noise reads as worn plating.
    const Vec2 lightFrom = centre + Vec2(-size, -size);
    const Vec2 lightTo = centre + Vec2(size, size);
    for (const HullPart& part : design.parts)
        for (int side = 0; side < (part.mirrored ? 2 : 1); ++side) {
            const std::vector<Vec2> outline = frame.toCanvas(part.outline, side == 1);
            const Colour base = rgb(part.colour);
            Paint hull = [=](Vec2 p) {
                const Vec2 axis = lightTo - lightFrom;
                // Projects the pixel onto the diagonal and clamps it to 0..1. Brightness then
                // falls from 1.35 at the upper left to 0.55 at the lower right, before grain is
                // added.
                const float t = clamp01((p - lightFrom).dot(axis) / axis.dot(axis));
                // Grain is sampled in canvas coordinates at a scale of 90, so the texture does not
                // turn with the hull.
                const float grain = 0.06f * fbm2(p.x * 90, p.y * 90, 5, 2);
                return base * (1.35f - 0.8f * t + grain);
            };
            canvas.fillPolygon(outline, hull);
            std::vector<Vec2> closed = outline;
            // Repeating the first vertex makes the stroke include the edge from the last vertex
            // back to the first.
            closed.push_back(outline.front());
            canvas.stroke(closed, size * 0.012f, solid(base * 0.35f), 0.8f);
        }
    // A coloured stripe down the spine and panel lines across it.
    canvas.stroke({frame.toCanvas(Vec2(0, -0.2f)), frame.toCanvas(Vec2(0, 0.75f))}, size * 0.05f,
                  solid(rgb(design.stripeColour)), 0.9f);
    // Five panel lines, at y = -0.1, 0.12, 0.34, 0.56 and 0.78.
    for (float y = -0.1f; y < 0.8f; y += 0.22f)
        canvas.stroke({frame.toCanvas(Vec2(-0.13f, y)), frame.toCanvas(Vec2(0.13f, y))}, size * 0.008f,
                      solid(Colour(0.1f, 0.1f, 0.12f)), 0.6f);
    // Canopy: dark glass with a sky reflection.
    const Vec2 canopy = frame.toCanvas(design.cockpit);
    // The ellipse turns with heading, but the gradient endpoints do not, so the light-blue
    // reflection always sits toward the top of the canvas.
    canvas.fillEllipse(canopy, design.cockpitRadii * size, heading,
                       linearGradient(canopy - Vec2(size * 0.05f, size * 0.1f), canopy + Vec2(0, size * 0.1f),
                                      rgb(0x9fd8ff), rgb(0x0b1a30)));
    // Small highlight offset up and left in ship space; it is rotated so it stays on the same spot
    // of the canopy.
    canvas.fillEllipse(canopy + rotated(Vec2(-0.02f, -0.05f) * size, heading),
                       Vec2(design.cockpitRadii.x * 0.3f, design.cockpitRadii.y * 0.35f) * size, heading,
                       solid(Colour(1, 1, 1)), 0.6f, size * 0.01f);
    // Navigation lights on the wing tips.
    for (const HullPart& part : design.parts) {
        if (!part.mirrored)
            continue;
        // Only the first mirrored part in table order gets lights. The tip is its vertex with the
        // largest x, and the first one wins a tie; for the Raptor that is (0.92, 0.48).
        Vec2 tip = part.outline.front();
        for (const Vec2& v : part.outline)
            if (v.x > tip.x)
                tip = v;
        canvas.glow(frame.toCanvas(tip), size * 0.03f, rgb(design.lightColour), 0.9f);
        canvas.glow(frame.toCanvas(Vec2(-tip.x, tip.y)), size * 0.03f, rgb(0x40ff60), 0.9f);
        break;
    }
}

void drawShipSilhouette(Canvas& canvas, ShipKind kind, Vec2 centre, float size, float heading, Colour edge) {
    const ShipDesign& design = designOf(kind);
    const ShipFrame frame{centre, size, heading};
    for (const HullPart& part : design.parts)
        for (int side = 0; side < (part.mirrored ? 2 : 1); ++side) {
            const std::vector<Vec2> outline = frame.toCanvas(part.outline, side == 1);
            std::vector<Vec2> closed = outline;
            closed.push_back(outline.front());
            // The stroke is drawn before the fill, so the near-black fill covers whatever of the
            // wide edge stroke lies inside the outline.
            canvas.stroke(closed, size * 0.03f, solid(edge), 0.7f, size * 0.02f);
            canvas.fillPolygon(outline, solid(Colour(0.02f, 0.02f, 0.03f)));
        }
    for (const Vec2& engine : design.engines)
        for (int side = 0; side < 2; ++side)
            canvas.glow(frame.toCanvas(Vec2(side ? -engine.x : engine.x, engine.y)),
                        size * design.engineRadius * 1.5f, rgb(design.engineColour), 1.0f);
}

namespace {

// How many breach points are generated, and the most that are ever drawn.
const int kMaxBreaches = 8;
const float kWingLossDamage = 0.7f; // damage beyond which the left wing has broken off
// Near-black base mixed with the tint for the status panes and their rims.
const Colour kGlass(0.02f, 0.03f, 0.04f);
// Orange for breach rims, cracks, glows and the lost wing's edge.
const Colour kBurn = rgb(0xff7a2a);

// A point counts only when polygonDistance to at least one part, mirrored copies included, is
// below -0.04.
bool insideHull(const ShipDesign& design, Vec2 local) {
    for (const HullPart& part : design.parts)
        for (int side = 0; side < (part.mirrored ? 2 : 1); ++side) {
            std::vector<Vec2> outline;
            for (const Vec2& v : part.outline)
                outline.push_back(Vec2(side ? -v.x : v.x, v.y));
            if (polygonDistance(outline, local) < -0.04f)
                return true;
        }
    return false;
}

// Where the hits land, in ship space: the same places for every picture of one ship, so each
// step of damage keeps the breaches of the step before.
std::vector<Vec2> breachPoints(const ShipDesign& design) {
    // Seeded from the kind alone, so this sequence does not depend on damage or on other calls.
    Random random(static_cast<uint32_t>(design.kind) * 7919u + 17u);
    std::vector<Vec2> points;
    // Rejection sampling: candidates in the square from -0.9 to 0.9 are drawn until eight pass
    // insideHull.
    while (points.size() < static_cast<size_t>(kMaxBreaches)) {
        const Vec2 candidate(random.range(-0.9f, 0.9f), random.range(-0.9f, 0.9f));
        if (insideHull(design, candidate))
            points.push_back(candidate);
    }
    return points;
}

// The mirrored part reaching farthest out: the wing that breaks off.
size_t outermostPart(const ShipDesign& design) {
    // Scans only mirrored parts and keeps the index whose vertices reach the largest x; strict >
    // keeps the earlier part on a tie. For the Dominion, part 0 reaches 0.95 and beats part 3 at
    // 0.86. The result is 0 if no mirrored vertex has x above zero.
    size_t outermost = 0;
    float reach = 0;
    for (size_t index = 0; index < design.parts.size(); ++index) {
        if (!design.parts[index].mirrored)
            continue;
        for (const Vec2& v : design.parts[index].outline)
            if (v.x > reach) {
                reach = v.x;
                outermost = index;
            }
    }
    return outermost;
}

// The broken-off wing drifts away from the hull, turned about its root.
std::vector<Vec2> driftedWing(const std::vector<Vec2>& local) {
    const Vec2 root = local.front();
    std::vector<Vec2> moved;
    for (const Vec2& v : local)
        moved.push_back(root + rotated(v - root, -0.45f) + Vec2(-0.12f, 0.22f));
    return moved;
}

std::vector<Vec2> closedLoop(std::vector<Vec2> points) {
    points.push_back(points.front());
    return points;
}

// Cuts a ragged nine-corner hole whose corners sit at 0.55 to 1.1 times radius, then adds a burn
// rim, a glow and three bent cracks. Random is shared by reference, so each breach uses fifteen
// draws from the caller's stream.
void drawBreach(Canvas& canvas, const ShipFrame& frame, Vec2 at, float radius, Random& random) {
    std::vector<Vec2> hole;
    const int corners = 9;
    for (int k = 0; k < corners; ++k)
        hole.push_back(
            frame.toCanvas(at + rotated(Vec2(radius * random.range(0.55f, 1.1f), 0), 2 * kPi * k / corners)));
    // Erase blending removes what is already drawn, so the hole shows the background through the
    // hull.
    canvas.fillPolygon(hole, solid(Colour()), 1, 0, Blend::Erase);
    canvas.stroke(closedLoop(hole), frame.size * 0.03f, solid(kBurn), 0.9f, frame.size * 0.015f);
    canvas.glow(frame.toCanvas(at), frame.size * radius * 1.3f, kBurn, 0.35f);
    // Cracks run out from the hole.
    for (int k = 0; k < 3; ++k) {
        const float angle = random.range(0, 2 * kPi);
        const Vec2 out(std::cos(angle), std::sin(angle));
        const Vec2 bend = rotated(out, random.range(-0.5f, 0.5f));
        canvas.stroke({frame.toCanvas(at + out * radius), frame.toCanvas(at + out * (radius * 1.7f)),
                       frame.toCanvas(at + out * (radius * 1.7f) + bend * (radius * 0.8f))},
                      frame.size * 0.018f, solid(kBurn * 0.8f), 0.8f);
    }
}

} // namespace

void drawShipStatus(Canvas& canvas, ShipKind kind, Vec2 centre, float size, float integrity, Colour tint) {
    const ShipDesign& design = designOf(kind);
    // Heading is fixed at 0, so the status picture always has the nose pointing up.
    const ShipFrame frame{centre, size, 0};
    // For example, integrity 0.4 gives damage 0.6: round(4.8) is 5 breaches of radius 0.106, and
    // the wing stays on because 0.6 is not above 0.7. Integrity 0.2 gives 6 breaches and a lost
    // wing.
    const float damage = 1 - clamp01(integrity);
    const bool wingLost = damage > kWingLossDamage;
    const float edge = size * 0.035f;
    const size_t outermost = outermostPart(design);

    // Every part is its own pane, drawn over the ones before it so that their edges do not
    // show through; a dark rim round each keeps the picture readable on a bright sky.
    for (size_t index = 0; index < design.parts.size(); ++index) {
        const HullPart& part = design.parts[index];
        for (int side = 0; side < (part.mirrored ? 2 : 1); ++side) {
            std::vector<Vec2> local;
            for (const Vec2& v : part.outline)
                local.push_back(Vec2(side ? -v.x : v.x, v.y));
            // Only the -x copy of the outermost part breaks off; the +x copy stays in place.
            const bool lost = wingLost && index == outermost && side == 1;
            if (lost)
                local = driftedWing(local);
            const std::vector<Vec2> outline = frame.toCanvas(local, false);
            const Colour line = lost ? kBurn * 0.7f : tint;
            // A wide dark stroke at half opacity, drawn before the fill, forms the rim around each
            // pane.
            canvas.stroke(closedLoop(outline), edge * 3, solid(kGlass), 0.5f, edge);
            // The gradient spans the whole ship height rather than each part, so all panes shade
            // together from a brighter top to a darker bottom.
            canvas.fillPolygon(outline,
                               linearGradient(centre - Vec2(0, size), centre + Vec2(0, size),
                                              mix(kGlass, tint, 0.35f), mix(kGlass, tint, 0.12f)),
                               0.9f);
            canvas.stroke(closedLoop(outline), edge, solid(line), lost ? 0.6f : 1.0f);
        }
    }
    canvas.fillEllipse(frame.toCanvas(design.cockpit), design.cockpitRadii * size, 0, solid(tint), 0.8f);
    for (const Vec2& engine : design.engines)
        for (int side = 0; side < 2; ++side)
            canvas.glow(frame.toCanvas(Vec2(side ? -engine.x : engine.x, engine.y)),
                        size * design.engineRadius, tint, 0.6f);

    // Breaches take the first shown points of a fixed list, so more damage adds holes and keeps
    // the earlier ones in place.
    const std::vector<Vec2> breaches = breachPoints(design);
    const int shown = static_cast<int>(std::lround(damage * kMaxBreaches));
    // A separate fixed seed. Breach i always uses the same draws, so its outline and cracks keep
    // their proportions and only scale with damage.
    Random random(static_cast<uint32_t>(design.kind) + 101u);
    for (int i = 0; i < shown && i < kMaxBreaches; ++i)
        drawBreach(canvas, frame, breaches[i], 0.07f + 0.06f * damage, random);
    if (wingLost) {
        // The glow sits at the mirrored root (first vertex) of the outermost part, where the wing
        // broke away.
        const Vec2 root = design.parts[outermost].outline.front();
        canvas.glow(frame.toCanvas(Vec2(-root.x, root.y)), size * 0.08f, kBurn, 0.8f);
    }
}
