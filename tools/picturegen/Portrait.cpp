/*
 * Paints a character portrait onto a canvas back to front, each layer covering earlier ones, with
 * shape, colours and extras taken from a PortraitLook and its feature bits. PortraitPainter holds
 * the canvas, the look, the smile flag and the framing. layout() derives the head size and the
 * eye, brow, nose and mouth positions that the drawing steps read, so it runs first. Face shapes
 * are built in portrait space around a head centred at (0.5, 0.42), then mapped through P and S,
 * which apply the framing's focus and zoom. portraitEye runs only the layout; drawPortrait runs
 * the full paint.
 */
#include "Portrait.h"

#include "Noise.h"
#include "SpaceArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Portrait-space point the head is built around. Y grows downward, so features below it have
// larger y.
const Vec2 kHeadCentre(0.5f, 0.42f);
// Head height over width: a headWidth of 0.2 gives h = 0.276.
const float kHeadAspect = 1.38f;
const Colour kEyeWhite(0.93f, 0.9f, 0.88f);
const Colour kMouthInside = rgb(0x3a0f14);
const Colour kTeeth(0.95f, 0.93f, 0.88f);
const Colour kLip = rgb(0xb0505a);
const Colour kGold = rgb(0xf2c14e);

// A stroke whose width runs from `startWidth` to `endWidth`, as one polygon.
std::vector<Vec2> taperedOutline(const std::vector<Vec2>& points, float startWidth, float endWidth) {
    // Builds two rails offset to either side of the points, then joins them into one outline. It
    // expects at least two points, since t divides by the count minus one.
    std::vector<Vec2> left, right;
    for (size_t i = 0; i < points.size(); ++i) {
        // The direction at each point comes from its two neighbours. At the ends the index is
        // clamped, so the first and last points use a one-sided difference.
        const Vec2 ahead = points[std::min(i + 1, points.size() - 1)];
        const Vec2 behind = points[i > 0 ? i - 1 : 0];
        Vec2 along = ahead - behind;
        // The floor keeps repeated points from causing a division by zero.
        const float length = std::max(1e-6f, along.length());
        along = along * (1.0f / length);
        const Vec2 across(-along.y, along.x);
        // Width changes linearly along the stroke. From 0.065 to 0.002, the middle point gets half
        // = (0.065 - 0.0315) / 2, about 0.0168.
        const float t = static_cast<float>(i) / (points.size() - 1);
        const float half = (startWidth + (endWidth - startWidth) * t) / 2;
        left.push_back(points[i] + across * half);
        right.push_back(points[i] - across * half);
    }
    // Reversing the right rail lets the outline run out along the left side and back along the
    // right, instead of jumping back to the start.
    std::reverse(right.begin(), right.end());
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

// Per-portrait painting state: the references and framing given at construction, plus the layout
// values that layout() fills in and the drawing steps read.
struct PortraitPainter {
    PortraitPainter(Canvas& target, const PortraitLook& character, bool smile, const PortraitFraming& frame)
        : canvas(target), look(character), smiling(smile), framing(frame) {}

    Canvas& canvas;
    // Held by reference, so the look must outlive the painter; the paints built from it copy what
    // they need.
    const PortraitLook& look;
    bool smiling;
    // Copied, so the framing passed in may be a temporary.
    PortraitFraming framing;

    // Head half-width and half-height in portrait space, since headOutline multiplies them by sine
    // and cosine. Both are zero until layout() runs.
    float w = 0, h = 0;
    // Eye centres in portrait space, mirrored about the head centre.
    Vec2 eyeLeft, eyeRight;
    float eyeWidth = 0, eyeHeight = 0;
    float browY = 0, noseY = 0, mouthY = 0;

    // Portrait space to picture space.
    Vec2 P(Vec2 v) const { return (v - framing.focus) * framing.zoom + Vec2(0.5f, 0.5f); }
    // Example: with focus (0.5, 0.42) and zoom 2, the head centre lands at (0.5, 0.5), and a point
    // 0.1 to its right lands 0.2 to the right.
    Vec2 P(float x, float y) const { return P(Vec2(x, y)); }
    // Lengths are only scaled by zoom; the focus shift applies to positions, not to radii or
    // widths.
    float S(float length) const { return length * framing.zoom; }
    std::vector<Vec2> P(const std::vector<Vec2>& points) const {
        std::vector<Vec2> result;
        for (const Vec2& v : points)
            result.push_back(P(v));
        return result;
    }
    // True when any bit of the given mask is set in the look's features.
    bool has(uint32_t feature) const { return (look.features & feature) != 0; }

    // Derives every feature position from headWidth. For example, 0.2 gives h = 0.276, eyes at x
    // 0.416 and 0.584 with y 0.44, eyeWidth 0.046, noseY about 0.536 and mouthY about 0.608.
    // eyeOpen scales only the eye height, and smiling lifts the brows a further 0.006.
    void layout() {
        w = look.headWidth;
        h = w * kHeadAspect;
        const float eyeY = kHeadCentre.y + 0.02f;
        eyeLeft = Vec2(kHeadCentre.x - 0.42f * w, eyeY);
        eyeRight = Vec2(kHeadCentre.x + 0.42f * w, eyeY);
        eyeWidth = 0.23f * w;
        eyeHeight = 0.45f * eyeWidth * look.eyeOpen;
        browY = eyeY - eyeHeight - 0.022f + (smiling ? -0.006f : 0);
        noseY = kHeadCentre.y + 0.42f * h;
        mouthY = kHeadCentre.y + 0.68f * h;
    }

    // Traces 72 points around the head, starting at the crown and moving right. grow scales both
    // radii, so hair, helmet, mask and beard shells can sit just outside the face.
    std::vector<Vec2> headOutline(float grow = 1) const {
        std::vector<Vec2> points;
        const int steps = 72;
        for (int i = 0; i < steps; ++i) {
            const float t = 2 * kPi * i / steps;
            const float s = std::sin(t), c = std::cos(t);
            // lower is 0 over the top half and climbs to 1 at the chin, so the taper narrows only
            // the lower half. At lower = 1 and jaw = 0.5 the width factor is 1 - 0.19 - 0.14 =
            // 0.67.
            const float lower = std::max(0.0f, -c);
            const float taper = 1 - (1 - look.jaw) * 0.38f * lower * lower - 0.14f * lower * lower * lower;
            const float x = w * grow * s * taper;
            // The lower half is stretched by 1.03 and the upper half squashed by 0.97, so the chin
            // sits a little farther from the centre than the crown.
            const float y = -h * grow * c * (c < 0 ? 1.03f : 0.97f);
            points.push_back(kHeadCentre + Vec2(x, y));
        }
        return points;
    }

    // Skin lit as an ellipsoid: key light, a fill from the backdrop's colour, faint blotches.
    Paint skinPaint(float darken = 1) const {
        // Centre and radii are mapped to picture space outside the lambda, because the paint is
        // sampled at picture-space points.
        const Vec2 centre = P(kHeadCentre);
        const Vec2 radii(S(w), S(h));
        const Vec3 light = look.light.normalised();
        const PortraitLook& l = look;
        // [=] copies light, centre and radii, and through the reference l it copies the look
        // itself, so the paint can still be used after this call returns.
        return [=](Vec2 p) {
            // q is 0 at the head centre and has length 1 on the head's ellipse.
            const Vec2 q((p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y);
            // Height on a unit sphere. q = (0.6, 0) gives z = 0.8; the 0.03 floor keeps points
            // beyond the rim finite at about 0.17.
            const float z = std::sqrt(std::max(0.03f, 1 - q.dot(q)));
            // Shrinking the sideways parts of the normal tilts it toward the viewer, so the light
            // falls off more gently than on a true sphere.
            const Vec3 normal = Vec3(q.x * 0.9f, q.y * 0.6f, z).normalised();
            const float lambert = std::max(0.0f, normal.dot(light));
            // Rim light grows toward the edge: z = 0.8 gives 0.008, and the floored z of about
            // 0.17 gives about 0.57.
            const float rim = std::pow(1 - z, 3.0f);
            // Blotches vary the skin by up to about 5 percent. seed % 50 picks the noise slice, so
            // each seed keeps its own pattern.
            const float blotch = 1 + 0.05f * fbm2(p.x * 30, p.y * 30, static_cast<float>(l.seed % 50), 3);
            const Colour lit =
                l.skin * blotch * (Colour(0.25f, 0.25f, 0.28f) + l.keyLight * (0.95f * lambert));
            // darken is below 1 for the neck (0.75) and the ears (0.85), which sit behind the
            // face.
            return (lit + l.accent * (0.45f * rim)) * darken;
        };
    }

    // Hair shaded by stretched noise strands plus a sheen. base sets the colour, so the hair
    // behind the head and the long locks pass darker copies.
    Paint hairPaint(Colour base) const {
        const Vec3 light = look.light.normalised();
        const Vec2 centre = P(kHeadCentre);
        // The length of one portrait unit in picture space. Dividing sample coordinates by it ties
        // strand spacing to the head's size at any zoom.
        const float scale = S(1);
        const float s = static_cast<float>(look.seed % 40);
        return [=](Vec2 p) {
            // Strands run mostly up and down: stretch the noise across them.
            const float strands = fbm2(p.x * 160 / scale, p.y * 18 / scale, s + 9, 3);
            // Offset from the head centre in quarters of a portrait unit, used to tilt the shading
            // toward the key light. q.x = 1 with light.x = 0.5 gives lit = 0.775.
            const Vec2 q = (p - centre) * (1.0f / (scale * 0.25f));
            const float lit = clamp01(0.55f + 0.45f * (q.x * light.x + q.y * light.y));
            // Sheen appears only where the strand noise is above zero, reaches full strength near
            // 0.8, and is scaled by lit.
            const float sheen = 0.35f * smoothstep(0.5f, 0.9f, strands * 0.5f + 0.5f) * lit;
            return base * (0.55f + 0.6f * lit + 0.25f * strands) + Colour(1, 1, 1) * (sheen * 0.35f);
        };
    }

    void paintBackdrop() {
        // The gradient is always painted, even for a plain backdrop. The decorations below use
        // picture coordinates directly, so they do not move with the framing.
        drawBackdrop(canvas, look.backdropTop, look.backdropBottom);
        const uint32_t seed = look.seed;
        if (framing.plainBackdrop)
            return;
        switch (look.backdrop) {
        case Backdrop::Command:
            // Console light bars and a soft screen glow behind the head.
            for (int i = 0; i < 6; ++i) {
                // Six bars down each edge, from y 0.1 to 0.65; the right-hand bars sit 0.05 lower
                // than the left.
                const float y = 0.1f + 0.11f * i;
                canvas.stroke({Vec2(0, y), Vec2(0.22f, y)}, 0.01f, solid(look.accent * 0.5f), 0.6f, 0.004f,
                              Blend::Add);
                canvas.stroke({Vec2(0.78f, y + 0.05f), Vec2(1, y + 0.05f)}, 0.01f, solid(look.accent * 0.5f),
                              0.6f, 0.004f, Blend::Add);
            }
            canvas.glow(Vec2(0.5f, 0.35f), 0.3f, look.accent, 0.35f);
            break;
        case Backdrop::Stars:
            drawNebula(canvas, seed, look.accent * 0.5f, look.accent * 0.25f, 0.6f, 0.5f);
            drawStars(canvas, seed, 260, 0.9f);
            break;
        case Backdrop::Grid:
            // The step of 1/16 is exact in binary, so v reaches exactly 1.0 and 17 lines are drawn
            // each way.
            for (float v = 0.0f; v <= 1.0f; v += 0.0625f) {
                canvas.stroke({Vec2(v, 0), Vec2(v, 1)}, 0.002f, solid(look.accent * 0.35f), 1, 0, Blend::Add);
                canvas.stroke({Vec2(0, v), Vec2(1, v)}, 0.002f, solid(look.accent * 0.35f), 1, 0, Blend::Add);
            }
            canvas.glow(Vec2(0.5f, 0.4f), 0.28f, look.accent, 0.3f);
            break;
        case Backdrop::Embers: {
            drawNebula(canvas, seed, look.accent * 0.6f, look.accent * 0.3f, 0.7f, 0.35f);
            // Seeded by the look's seed, so the same character gets the same embers on every run.
            Random random(seed);
            for (int i = 0; i < 90; ++i)
                canvas.glow(Vec2(random.unit(), random.unit()), 0.002f + 0.004f * random.unit(),
                            rgb(0xff6a20), 1.2f);
            break;
        }
        case Backdrop::Storm: {
            drawNebula(canvas, seed, look.accent * 0.4f, look.accent * 0.3f, 0.7f, 0.3f);
            Random random(seed);
            // Each bolt steps down 0.04 to 0.09 per point with sideways jitter until it leaves the
            // bottom, which gives between 12 and 25 points. A wide, faint accent stroke is laid
            // under a thin, bright core.
            for (int bolt = 0; bolt < 3; ++bolt) {
                std::vector<Vec2> path;
                Vec2 at(random.range(0.05f, 0.95f), 0);
                while (at.y < 1) {
                    path.push_back(at);
                    at = at + Vec2(random.range(-0.06f, 0.06f), random.range(0.04f, 0.09f));
                }
                canvas.stroke(path, 0.014f, solid(look.accent), 0.5f, 0.012f, Blend::Add);
                canvas.stroke(path, 0.003f, solid(Colour(0.9f, 0.9f, 1)), 1, 0, Blend::Add);
            }
            break;
        }
        case Backdrop::Flames:
            // Adds fire from the bottom up. Heat grows by 1.3 per unit below y 0.25, shifted by
            // noise; orange starts past heat 0.25 and a yellow core past 0.75. At y 1 with zero
            // noise, heat is 0.975.
            canvas.shade([seed](Vec2 p, Colour current) {
                const float s = static_cast<float>(seed % 30);
                const float n = fbm2(p.x * 6, p.y * 3 + s, s, 5);
                const float heat = clamp01((p.y - 0.25f) * 1.3f + 0.55f * n);
                return current + mix(Colour(0, 0, 0), rgb(0xff5a10), smoothstep(0.25f, 0.8f, heat)) * 0.8f +
                       rgb(0xffc040) * (0.5f * smoothstep(0.75f, 1.0f, heat));
            });
            break;
        // Only the gradient is drawn.
        case Backdrop::Void:
            break;
        }
    }

    // Hair, hoods and helmets that hang behind the head.
    void drawBehindHead() {
        const Vec2 c = kHeadCentre;
        switch (look.headgear) {
        case Headgear::LongHair: {
            // An arc of 41 points runs from below the head centre round the left side to above the
            // crown, then four points hang the hair below the chin. It is darker than the cap
            // drawn in front later.
            std::vector<Vec2> back;
            const int steps = 40;
            for (int i = 0; i <= steps; ++i) {
                const float t = kPi * (0.5f + static_cast<float>(i) / steps);
                back.push_back(c + Vec2(std::cos(t) * w * 1.4f, std::sin(t) * h * 1.06f));
            }
            back.push_back(c + Vec2(w * 1.45f, h * 1.45f));
            back.push_back(c + Vec2(w * 0.9f, h * 1.6f));
            back.push_back(c + Vec2(-w * 0.9f, h * 1.6f));
            back.push_back(c + Vec2(-w * 1.45f, h * 1.45f));
            canvas.fillPolygon(P(back), hairPaint(look.hair * 0.8f), 1, S(0.01f));
            break;
        }
        case Headgear::FlightHelmet:
            // The helmet's shell: an ellipse larger than the head, lit from the upper left.
            // drawHelmetFront adds the front parts later.
            canvas.fillEllipse(P(c + Vec2(0, -0.01f)), Vec2(S(w * 1.32f), S(h * 1.18f)), 0,
                               radialGradient(P(c + Vec2(-w * 0.5f, -h * 0.6f)), S(w * 2.4f),
                                              look.hair * 1.2f, look.hair * 0.35f));
            break;
        case Headgear::Hood: {
            // A peak above the crown widening to 2.2 head widths at the shoulders; drawHeadgear
            // later shades the face under its brim.
            std::vector<Vec2> hood = {c + Vec2(0, -h * 1.55f),        c + Vec2(w * 1.25f, -h * 0.6f),
                                      c + Vec2(w * 1.5f, h * 1.0f),   c + Vec2(w * 2.2f, h * 1.9f),
                                      c + Vec2(-w * 2.2f, h * 1.9f),  c + Vec2(-w * 1.5f, h * 1.0f),
                                      c + Vec2(-w * 1.25f, -h * 0.6f)};
            canvas.fillPolygon(P(hood),
                               linearGradient(P(c + Vec2(0, -h * 1.5f)), P(c + Vec2(0, h * 1.8f)),
                                              look.hair * 1.3f, look.hair * 0.4f),
                               1, S(0.01f));
            break;
        }
        case Headgear::Horns:
            // Horns on their own are drawn large behind the head; the horned helm draws smaller
            // ones in front instead.
            drawHorns(1.25f);
            break;
        default:
            break;
        }
    }

    // Body, neck and collar, or what replaces the collar, all placed from the head's layout.
    void drawShoulders() {
        const Vec2 c = kHeadCentre;
        // The shoulder line sits just below the chin; with headWidth 0.2 that is y of about 0.71.
        const float top = c.y + h * 1.05f;
        // The body runs past the portrait's edges at 1.05, so no gap shows along the sides or
        // bottom.
        std::vector<Vec2> body = {Vec2(-0.05f, 1.05f),
                                  Vec2(0.02f, top + 0.2f),
                                  Vec2(0.12f, top + 0.12f),
                                  Vec2(c.x - w * 0.9f, top + 0.05f),
                                  Vec2(c.x + w * 0.9f, top + 0.05f),
                                  Vec2(0.88f, top + 0.12f),
                                  Vec2(0.98f, top + 0.2f),
                                  Vec2(1.05f, 1.05f)};
        canvas.fillPolygon(P(body), linearGradient(P(Vec2(0.2f, top)), P(Vec2(0.8f, 1.0f)),
                                                   look.uniform * 1.5f, look.uniform * 0.6f));
        // Neck.
        std::vector<Vec2> neck = {c + Vec2(-w * 0.5f, h * 0.5f), c + Vec2(w * 0.5f, h * 0.5f),
                                  c + Vec2(w * 0.58f, h * 1.3f), c + Vec2(-w * 0.58f, h * 1.3f)};
        // The neck is drawn before the head and darker, so the head covers its top. The soft
        // ellipse below adds the chin's shade.
        canvas.fillPolygon(P(neck), skinPaint(0.75f));
        canvas.fillEllipse(P(c + Vec2(0, h * 1.02f)), Vec2(S(w * 0.62f), S(h * 0.12f)), 0,
                           solid(Colour(0, 0, 0)), 0.35f, S(0.02f));
        // Armour and the hood's cloak replace the collar, rank bars, badge and epaulettes, so each
        // returns early. Armour wins when a hooded look also has the armour bit.
        if (has(kArmour)) {
            drawArmour(top);
            return;
        }
        if (look.headgear == Headgear::Hood) {
            drawCloak(top);
            return;
        }
        // A stand-up collar in the trim colour, open at the throat.
        for (int side = -1; side <= 1; side += 2) {
            std::vector<Vec2> collar = {
                c + Vec2(side * w * 0.58f, h * 1.05f), c + Vec2(side * w * 0.12f, h * 1.42f),
                c + Vec2(side * w * 0.25f, h * 1.52f), c + Vec2(side * w * 1.05f, h * 1.2f),
                c + Vec2(side * w * 0.75f, h * 0.95f)};
            canvas.fillPolygon(P(collar), linearGradient(P(c + Vec2(0, h)), P(c + Vec2(0, h * 1.5f)),
                                                         look.trim, look.trim * 0.55f));
            // Rank bars on the collar.
            for (int bar = 0; bar < 2; ++bar) {
                const Vec2 at = c + Vec2(side * w * (0.62f + 0.12f * bar), h * 1.2f);
                canvas.fillPolygon(P({at + Vec2(-0.006f, -0.014f), at + Vec2(0.006f, -0.014f),
                                      at + Vec2(0.006f, 0.014f), at + Vec2(-0.006f, 0.014f)}),
                                   solid(kGold));
            }
        }
        // With a harness, two straps cross to the chest and a trimmed badge sits on the right;
        // otherwise the star badge sits on the left.
        if (has(kHarness)) {
            for (int side = -1; side <= 1; side += 2)
                canvas.stroke(P({c + Vec2(side * w * 1.6f, h * 1.25f), c + Vec2(side * w * 0.6f, 1.0f)}),
                              S(0.035f), solid(look.uniform * 0.4f));
            canvas.fillCircle(P(c + Vec2(w * 1.5f, h * 1.75f)), S(0.03f), solid(look.trim));
            canvas.fillPolygon(P(starPoints(c + Vec2(w * 1.5f, h * 1.75f), 0.022f, 0.009f, 5, 0)),
                               solid(look.uniform * 0.5f));
        } else {
            // The alliance's star on the chest.
            const Vec2 badge = c + Vec2(-w * 1.5f, h * 1.75f);
            canvas.fillPolygon(P(starPoints(badge, 0.028f, 0.012f, 5, 0)),
                               linearGradient(P(badge - Vec2(0.02f, 0.02f)), P(badge + Vec2(0.02f, 0.02f)),
                                              rgb(0xfff0a0), rgb(0xb07818)));
        }
        // Epaulettes go on top of either badge choice. Each is tilted 0.25 toward its side, with
        // seven fringe strokes fanning slightly outward.
        if (has(kEpaulettes))
            for (int side = -1; side <= 1; side += 2) {
                const Vec2 at(0.5f + side * 0.33f, top + 0.1f);
                canvas.fillEllipse(P(at), Vec2(S(0.09f), S(0.03f)), side * 0.25f,
                                   linearGradient(P(at - Vec2(0, 0.03f)), P(at + Vec2(0, 0.03f)),
                                                  rgb(0xffe28a), rgb(0x9a6a10)));
                for (int k = -3; k <= 3; ++k)
                    canvas.stroke(P({at + Vec2(k * 0.022f, 0.02f), at + Vec2(k * 0.024f, 0.06f)}), S(0.007f),
                                  solid(rgb(0xd8a830)));
            }
    }

    // The hood's cloak, closed at the throat by a glowing clasp.
    void drawCloak(float top) {
        // Each panel starts 0.02 from the centre at the shoulder and ends 0.04 across it at the
        // bottom, so the two overlap below the throat. The trim stroke runs down the inner edge.
        for (int side = -1; side <= 1; side += 2) {
            std::vector<Vec2> panel = {Vec2(0.5f + side * 0.02f, top - 0.01f),
                                       Vec2(0.5f + side * 0.3f, top - 0.02f), Vec2(0.5f + side * 0.6f, 1.05f),
                                       Vec2(0.5f - side * 0.04f, 1.05f)};
            canvas.fillPolygon(P(panel), linearGradient(P(Vec2(0.5f, top)), P(Vec2(0.5f, 1.0f)),
                                                        look.hair * 1.4f, look.hair * 0.5f));
            canvas.stroke(P({panel[0], panel[3]}), S(0.006f), solid(look.trim), 0.8f);
        }
        const Vec2 clasp(0.5f, top + 0.02f);
        // A four-pointed star clasp, with a glow whose radius also follows the zoom through S.
        canvas.fillPolygon(P(starPoints(clasp, 0.03f, 0.012f, 4, 0)), solid(look.trim));
        canvas.glow(P(clasp), S(0.04f), look.trim, 0.7f);
    }

    // Dark plates with spikes for the enemy's warlords.
    void drawArmour(float top) {
        // Each plate spans 0.12 to 0.56 out from the centre, and its top and outer edges are
        // trimmed.
        for (int side = -1; side <= 1; side += 2) {
            std::vector<Vec2> plate = {
                Vec2(0.5f + side * 0.12f, top + 0.02f), Vec2(0.5f + side * 0.46f, top + 0.02f),
                Vec2(0.5f + side * 0.56f, top + 0.22f), Vec2(0.5f + side * 0.2f, top + 0.2f)};
            canvas.fillPolygon(P(plate), linearGradient(P(Vec2(0.5f, top)), P(Vec2(0.5f, top + 0.22f)),
                                                        look.uniform * 1.8f, look.uniform * 0.5f));
            canvas.stroke(P({plate[0], plate[1], plate[2]}), S(0.006f), solid(look.trim), 0.9f);
            // Three spikes per side, stepping outward 0.08 apart and growing taller (0.09, 0.11
            // and 0.13), with tips leaning outward by 0.03.
            for (int spike = 0; spike < 3; ++spike) {
                const Vec2 base(0.5f + side * (0.24f + 0.08f * spike), top + 0.03f);
                canvas.fillPolygon(
                    P({base + Vec2(-0.022f, 0), base + Vec2(0.022f, 0),
                       base + Vec2(side * 0.03f, -0.09f - 0.02f * spike)}),
                    linearGradient(P(base), P(base + Vec2(0, -0.1f)), look.uniform * 1.2f, rgb(0xc8c0c0)));
            }
        }
        // A gorget across the throat with a glowing gem.
        const Vec2 gem(0.5f, top + 0.08f);
        // Drawn after the plates, and spanning 0.38 to 0.62, so it covers their inner ends.
        canvas.fillPolygon(P({Vec2(0.38f, top - 0.01f), Vec2(0.62f, top - 0.01f), Vec2(0.56f, top + 0.15f),
                              Vec2(0.44f, top + 0.15f)}),
                           solid(look.uniform * 1.3f));
        canvas.fillCircle(P(gem), S(0.02f), solid(look.trim));
        canvas.glow(P(gem), S(0.03f), look.trim, 0.8f);
    }

    void drawEars() {
        // Flight helmets and hoods cover the ears.
        if (look.headgear == Headgear::FlightHelmet || look.headgear == Headgear::Hood)
            return;
        for (int side = -1; side <= 1; side += 2) {
            // Centred just inside the head's edge, 0.03 below eye height, so the head drawn next
            // covers their inner part.
            const Vec2 at(kHeadCentre.x + side * w * 0.98f, eyeLeft.y + 0.03f);
            canvas.fillEllipse(P(at), Vec2(S(w * 0.16f), S(h * 0.2f)), side * 0.2f, skinPaint(0.85f));
            canvas.fillEllipse(P(at + Vec2(side * 0.004f, 0)), Vec2(S(w * 0.07f), S(h * 0.11f)), side * 0.2f,
                               solid(look.skin * 0.4f), 0.5f, S(0.006f));
            // The earring hangs at the lobe, 0.2 head heights below the ear's centre.
            if (has(kEarring))
                canvas.fillCircle(P(at + Vec2(0, h * 0.2f)), S(0.009f), solid(kGold));
        }
    }

    void drawHead() {
        canvas.fillPolygon(P(headOutline()), skinPaint());
        // Beard and stubble both darken the jaw with a 35 percent blend of skin and hair colour;
        // the beard's own shape is added later.
        if (has(kStubble) || has(kBeard)) {
            // A shadow of stubble over the jaw.
            const Vec2 c = kHeadCentre;
            canvas.fillEllipse(P(c + Vec2(0, h * 0.72f)), Vec2(S(w * 0.9f), S(h * 0.42f)), 0,
                               solid(mix(look.skin, look.hair, 0.5f) * 0.6f), 0.35f, S(0.03f));
        }
    }

    void drawEye(Vec2 centre, int side) {
        const float ew = eyeWidth, eh = eyeHeight;
        // A smile pushes the lower lid up to 45 percent of its usual depth.
        const float lowerLift = smiling ? 0.45f : 1.0f;
        // The inner corner sits toward the nose, so for side -1 it lies at +ew. The outer corner
        // is a quarter of an eye height higher.
        const Vec2 inner = centre + Vec2(-side * ew, 0.002f);
        const Vec2 outer = centre + Vec2(side * ew, -eh * 0.25f);
        // The upper lid arches two eye heights above the centre and the lower lid 1.5. They run in
        // opposite directions, so joined they go round the almond once.
        std::vector<Vec2> upper = curve(inner, centre + Vec2(0, -eh * 2.0f), outer, 12);
        std::vector<Vec2> lower = curve(outer, centre + Vec2(0, eh * 1.5f * lowerLift), inner, 12);
        std::vector<Vec2> almond = upper;
        almond.insert(almond.end(), lower.begin() + 1, lower.end() - 1);
        const std::vector<Vec2> shape = P(almond);
        // Socket shadow above the lid.
        canvas.fillEllipse(P(centre + Vec2(0, -eh * 0.8f)), Vec2(S(ew * 1.3f), S(eh * 1.6f)), 0,
                           solid(look.skin * 0.55f), 0.35f, S(0.012f));
        const bool glowing = has(kGlowingEyes);
        // Glowing eyes have no white: the almond is filled with a dim tint of the iris colour.
        canvas.fillPolygon(shape, solid(glowing ? look.iris * 0.25f : kEyeWhite));
        const Vec2 irisCentre = P(centre + Vec2(0, -eh * 0.1f));
        const float irisRadius = S(ew * 0.52f);
        // Signed distance to the almond. The iris and pupil take the larger of it and their
        // circle's distance, which keeps them only where both shapes overlap, and the box limits
        // the work to the iris square.
        auto inEye = [shape](Vec2 p) { return polygonDistance(shape, p); };
        const Colour iris = look.iris;
        canvas.fillDistance(
            irisCentre - Vec2(irisRadius, irisRadius), irisCentre + Vec2(irisRadius, irisRadius),
            [=](Vec2 p) { return std::max((p - irisCentre).length() - irisRadius, inEye(p)); },
            radialGradient(irisCentre, irisRadius, glowing ? Colour(1.2f, 1.1f, 0.9f) : iris * 1.3f,
                           iris * 0.55f),
            1, 0, Blend::Normal);
        // A tight, strong glow and a wide, faint one; no pupil or catchlight is drawn.
        if (glowing) {
            canvas.glow(irisCentre, irisRadius * 2.2f, look.iris, 0.9f);
            canvas.glow(irisCentre, irisRadius * 5, look.iris, 0.25f);
        } else {
            const float pupil = irisRadius * 0.45f;
            canvas.fillDistance(
                irisCentre - Vec2(pupil, pupil), irisCentre + Vec2(pupil, pupil),
                [=](Vec2 p) { return std::max((p - irisCentre).length() - pupil, inEye(p)); },
                solid(Colour(0.02f, 0.02f, 0.03f)), 1, 0, Blend::Normal);
            // The catchlight sits up and to the left, and it is not clipped to the almond.
            canvas.fillCircle(irisCentre + Vec2(-irisRadius * 0.35f, -irisRadius * 0.35f), irisRadius * 0.22f,
                              solid(Colour(1, 1, 1)), 0.9f);
        }
        // Upper lid line, heavier with lashes.
        const float lid = has(kLashes) ? 0.006f : 0.0035f;
        canvas.stroke(P(upper), S(lid), solid(look.skin * 0.2f), 0.9f);
        if (has(kLashes))
            canvas.stroke(P({outer, outer + Vec2(side * 0.012f, -0.008f)}), S(0.004f),
                          solid(look.skin * 0.15f));
        canvas.stroke(P(lower), S(0.0025f), solid(look.skin * 0.45f), 0.5f);
        // When smiling, a faint crease curves under each eye.
        if (smiling)
            canvas.stroke(P(curve(centre + Vec2(-ew * 0.7f, eh * 1.6f), centre + Vec2(0, eh * 2.4f),
                                  centre + Vec2(ew * 0.7f, eh * 1.6f), 8)),
                          S(0.003f), solid(look.skin * 0.55f), 0.6f);
    }

    void drawBrow(Vec2 eye, int side) {
        // Positive angles lower the inner end and raise the outer one, making a frown; a smile
        // keeps 30 percent of the angle. An angle of 0.2 gives tan of about 0.203, dropping the
        // inner end by about 0.18 eye widths.
        const float angle = look.browAngle * (smiling ? 0.3f : 1.0f);
        const Vec2 inner(eye.x - side * eyeWidth * 0.95f, browY + std::tan(angle) * eyeWidth * 0.9f);
        const Vec2 outer(eye.x + side * eyeWidth * 1.2f, browY - std::tan(angle) * eyeWidth * 0.4f + 0.004f);
        const Vec2 middle = lerp(inner, outer, 0.45f) + Vec2(0, -0.012f + std::tan(angle) * 0.004f);
        // Bald heads get a brow in a dark skin tone instead of hair colour.
        const Colour colour = look.headgear == Headgear::Bald ? look.skin * 0.35f : look.hair * 0.8f;
        canvas.fillPolygon(
            P(taperedOutline(curve(inner, middle, outer, 10), look.browWeight, look.browWeight * 0.4f)),
            solid(colour), 0.95f, S(0.002f));
    }

    void drawNose() {
        const Vec2 c = kHeadCentre;
        // The shadow goes on the side away from the key light: light from the right gives -1, left
        // of centre.
        const float shadowSide = look.light.x > 0 ? -1.0f : 1.0f;
        // In order: a soft side shadow down the nose, an added highlight on the lit side, a shadow
        // under the tip, two nostrils and a tip highlight.
        canvas.stroke(
            P(curve(Vec2(c.x + shadowSide * 0.012f, eyeLeft.y + 0.015f),
                    Vec2(c.x + shadowSide * 0.02f, noseY - 0.03f), Vec2(c.x + shadowSide * 0.025f, noseY))),
            S(0.012f), solid(look.skin * 0.45f), 0.35f, S(0.01f));
        canvas.stroke(P({Vec2(c.x - shadowSide * 0.004f, eyeLeft.y + 0.02f),
                         Vec2(c.x - shadowSide * 0.004f, noseY - 0.02f)}),
                      S(0.008f), solid(Colour(1, 1, 1)), 0.12f, S(0.008f), Blend::Add);
        canvas.fillEllipse(P(Vec2(c.x, noseY + 0.012f)), Vec2(S(0.035f), S(0.012f)), 0,
                           solid(look.skin * 0.4f), 0.4f, S(0.012f));
        for (int side = -1; side <= 1; side += 2)
            canvas.fillEllipse(P(Vec2(c.x + side * 0.014f, noseY + 0.004f)), Vec2(S(0.009f), S(0.0045f)),
                               side * 0.3f, solid(look.skin * 0.2f), 0.8f, S(0.003f));
        canvas.fillCircle(P(Vec2(c.x - shadowSide * 0.004f, noseY - 0.01f)), S(0.008f),
                          solid(Colour(1, 1, 1)), 0.12f, S(0.008f), Blend::Add);
    }

    void drawMouth() {
        const Vec2 c = kHeadCentre;
        const float mw = look.mouthWidth;
        // Lip colour leans further toward kLip when the look has lashes.
        const Colour lip = mix(look.skin, kLip, has(kLashes) ? 0.6f : 0.3f);
        // The mask covers the mouth, so nothing is drawn for it.
        if (has(kMask))
            return;
        // Closed mouth, used when the look is neither smiling nor fanged.
        if (!smiling && !has(kFangs)) {
            // mouthCurve raises the corners and lowers the middle. A value of 0.5 moves each by
            // 0.01, giving an upturned line; negative values turn it down.
            const float lift = look.mouthCurve * 0.02f;
            const Vec2 left(c.x - mw, mouthY - lift), right(c.x + mw, mouthY - lift);
            const Vec2 middle(c.x, mouthY + lift);
            // In order: the lower lip, its highlight, a thin upper lip over the line, the line
            // itself and a shadow under the lip.
            canvas.fillEllipse(P(Vec2(c.x, mouthY + 0.013f)), Vec2(S(mw * 0.7f), S(0.011f)), 0, solid(lip),
                               0.7f, S(0.006f));
            canvas.fillEllipse(P(Vec2(c.x, mouthY + 0.01f)), Vec2(S(mw * 0.35f), S(0.003f)), 0,
                               solid(Colour(1, 1, 1)), 0.15f, S(0.004f), Blend::Add);
            canvas.fillPolygon(
                P(taperedOutline(curve(left, middle + Vec2(0, -0.012f), right, 12), 0.002f, 0.002f)),
                solid(lip * 0.8f), 0.6f, S(0.006f));
            canvas.stroke(P(curve(left, middle, right, 12)), S(0.0045f), solid(look.skin * 0.25f), 0.9f);
            canvas.fillEllipse(P(Vec2(c.x, mouthY + 0.04f)), Vec2(S(0.02f), S(0.008f)), 0,
                               solid(look.skin * 0.5f), 0.25f, S(0.01f));
            return;
        }
        // Open mouth: a smile, or a warlord's snarl with fangs.
        const bool snarl = !smiling;
        // Smile corners rise 0.02 and the opening reaches 0.055 below the line; a snarl drops the
        // corners 0.004 and opens 0.03.
        const float corner = snarl ? 0.004f : -0.02f;
        const Vec2 left(c.x - mw * 1.12f, mouthY + corner), right(c.x + mw * 1.12f, mouthY + corner);
        std::vector<Vec2> upper = curve(left, Vec2(c.x, mouthY - (snarl ? 0.02f : 0.002f)), right, 14);
        std::vector<Vec2> lower = curve(right, Vec2(c.x, mouthY + (snarl ? 0.03f : 0.055f)), left, 14);
        std::vector<Vec2> opening = upper;
        opening.insert(opening.end(), lower.begin() + 1, lower.end() - 1);
        const std::vector<Vec2> shape = P(opening);
        canvas.fillPolygon(shape, solid(kMouthInside));
        // Only the y of this mapped point is used: the teeth fill stops at this line.
        const float teethBottom = P(Vec2(0, mouthY + (snarl ? 0.008f : 0.014f))).y;
        // Bounding box of the opening, so the teeth fill samples only inside it.
        Vec2 boxMin = shape[0], boxMax = shape[0];
        for (const Vec2& p : shape) {
            boxMin = Vec2(std::min(boxMin.x, p.x), std::min(boxMin.y, p.y));
            boxMax = Vec2(std::max(boxMax.x, p.x), std::max(boxMax.y, p.y));
        }
        // The teeth are the opening cut off below teethBottom. p.y - teethBottom is negative above
        // the line, and taking the larger distance keeps only the part inside both.
        canvas.fillDistance(
            boxMin, boxMax, [&](Vec2 p) { return std::max(polygonDistance(shape, p), p.y - teethBottom); },
            linearGradient(Vec2(0, boxMin.y), Vec2(0, teethBottom), kTeeth, kTeeth * 0.75f), 1, 0,
            Blend::Normal);
        // Two fangs hang 0.03 down from the upper lip, 0.55 mouth widths either side of the
        // centre.
        if (snarl)
            for (int side = -1; side <= 1; side += 2) {
                const Vec2 base(c.x + side * mw * 0.55f, mouthY - 0.008f);
                canvas.fillPolygon(
                    P({base + Vec2(-0.008f, 0), base + Vec2(0.008f, 0), base + Vec2(0, 0.03f)}),
                    solid(kTeeth));
            }
        std::vector<Vec2> rim = opening;
        // Repeating the first point closes the rim, so the stroke runs round the whole opening.
        rim.push_back(opening.front());
        canvas.stroke(P(rim), S(0.006f), solid(lip), 0.9f);
        // Smile lines run from beside the nose down past the mouth corners.
        if (smiling)
            for (int side = -1; side <= 1; side += 2)
                canvas.stroke(P(curve(Vec2(c.x + side * 0.032f, noseY + 0.012f),
                                      Vec2(c.x + side * (mw + 0.03f), mouthY - 0.01f),
                                      Vec2(c.x + side * (mw * 1.12f + 0.004f), mouthY + 0.03f), 10)),
                              S(0.005f), solid(look.skin * 0.4f), 0.45f, S(0.004f));
    }

    void drawFacialHair() {
        const Vec2 c = kHeadCentre;
        if (has(kBeard)) {
            // Beard: the grown outline's points below the nose, sorted left to right along the
            // jaw.
            std::vector<Vec2> beard;
            for (const Vec2& v : headOutline(1.02f))
                if (v.y > noseY + 0.01f)
                    beard.push_back(v);
            std::sort(beard.begin(), beard.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
            std::vector<Vec2> shape;
            // The middle of the jaw is pushed down by up to 0.025, fading to nothing one head
            // width out; a point halfway there drops 0.0125.
            for (const Vec2& v : beard)
                if (v.y > c.y)
                    shape.push_back(v + Vec2(0, 0.025f * std::max(0.0f, 1 - std::fabs(v.x - c.x) / w)));
            // Closing points above the mouth corners, right one first, bring the outline back
            // across the top of the beard.
            shape.push_back(Vec2(c.x + look.mouthWidth * 1.3f, mouthY - 0.01f));
            shape.push_back(Vec2(c.x - look.mouthWidth * 1.3f, mouthY - 0.01f));
            canvas.fillPolygon(P(shape), hairPaint(look.hair), 1, S(0.008f));
        }
        // A beard always gets the moustache wings too. Each wing runs from under the nose past the
        // mouth corner, tapering from 0.022 to 0.006.
        if (has(kMoustache) || has(kBeard)) {
            for (int side = -1; side <= 1; side += 2) {
                std::vector<Vec2> wing =
                    curve(Vec2(c.x + side * 0.004f, noseY + 0.018f),
                          Vec2(c.x + side * look.mouthWidth, noseY + 0.008f),
                          Vec2(c.x + side * (look.mouthWidth * 1.3f), mouthY + 0.01f), 10);
                canvas.fillPolygon(P(taperedOutline(wing, 0.022f, 0.006f)), hairPaint(look.hair), 1,
                                   S(0.004f));
            }
        }
    }

    void drawScar() {
        if (!has(kScar))
            return;
        // The scar crosses the left eye from above the brow to the cheek: a dark, wide stroke
        // under a pale, narrow one.
        const std::vector<Vec2> line =
            P({eyeLeft + Vec2(-0.02f, -0.08f), eyeLeft + Vec2(0.005f, 0.0f), eyeLeft + Vec2(0.03f, 0.09f)});
        canvas.stroke(line, S(0.012f), solid(look.skin * 0.45f), 0.7f, S(0.004f));
        canvas.stroke(line, S(0.005f), solid(mix(look.skin, rgb(0xe8b0b0), 0.6f)), 0.9f);
        // Four stitches at 0, 1/3, 2/3 and the end of a line lying slightly inside the scar's own.
        for (int stitch = 0; stitch < 4; ++stitch) {
            const Vec2 at =
                lerp(eyeLeft + Vec2(-0.015f, -0.06f), eyeLeft + Vec2(0.025f, 0.07f), stitch / 3.0f);
            canvas.stroke(P({at + Vec2(-0.008f, 0.002f), at + Vec2(0.008f, -0.002f)}), S(0.003f),
                          solid(look.skin * 0.3f), 0.8f);
        }
    }

    void drawWarPaint() {
        if (!has(kWarPaint))
            return;
        // On each side, an accent bolt down the cheek and a 35 percent dark shadow around the eye.
        for (int side = -1; side <= 1; side += 2) {
            const Vec2 eye = side < 0 ? eyeLeft : eyeRight;
            // A jagged bolt down each cheek.
            canvas.stroke(P({eye + Vec2(side * 0.01f, 0.02f), eye + Vec2(side * 0.025f, 0.05f),
                             eye + Vec2(side * 0.005f, 0.065f), eye + Vec2(side * 0.03f, 0.11f)}),
                          S(0.008f), solid(look.accent), 0.85f);
            canvas.fillEllipse(P(eye + Vec2(0, -0.004f)), Vec2(S(eyeWidth * 1.5f), S(eyeHeight * 2.2f)), 0,
                               solid(Colour(0, 0, 0)), 0.35f, S(0.012f));
        }
    }

    void drawMask() {
        if (!has(kMask))
            return;
        const Vec2 c = kHeadCentre;
        std::vector<Vec2> mask;
        // Lower-face outline points, sorted by angle around the head centre. With y pointing down,
        // they run from the right through the chin to the left.
        for (const Vec2& v : headOutline(1.03f))
            if (v.y > noseY - 0.03f)
                mask.push_back(v);
        std::sort(mask.begin(), mask.end(), [c](Vec2 a, Vec2 b) {
            return std::atan2(a.y - c.y, a.x - c.x) < std::atan2(b.y - c.y, b.x - c.x);
        });
        // A point on the right edge goes first and a peak over the nose bridge goes last, closing
        // the top of the mask across the face.
        mask.insert(mask.begin(), Vec2(c.x + w * 1.03f, noseY - 0.03f));
        mask.push_back(Vec2(c.x, noseY - 0.045f));
        canvas.fillPolygon(P(mask), linearGradient(P(Vec2(c.x, noseY)), P(Vec2(c.x, c.y + h)),
                                                   look.uniform * 2.2f, look.uniform * 0.6f));
        // Five vents across the mouth, a trim line at the nose and a small light on the right.
        for (int vent = -2; vent <= 2; ++vent)
            canvas.stroke(
                P({Vec2(c.x + vent * 0.018f, mouthY - 0.01f), Vec2(c.x + vent * 0.016f, mouthY + 0.03f)}),
                S(0.006f), solid(Colour(0.02f, 0.02f, 0.02f)), 0.9f);
        canvas.stroke(P({Vec2(c.x - w * 0.8f, noseY + 0.005f), Vec2(c.x + w * 0.8f, noseY + 0.005f)}),
                      S(0.004f), solid(look.trim), 0.9f);
        canvas.glow(P(Vec2(c.x + w * 0.55f, mouthY + 0.02f)), S(0.01f), look.trim, 1.0f);
    }

    void drawHorns(float scale) {
        const Vec2 c = kHeadCentre;
        for (int side = -1; side <= 1; side += 2) {
            // Each horn roots above a temple and sweeps out, then up. scale stretches its reach:
            // 1.25 behind the head, 1.0 on the helm.
            const Vec2 root = c + Vec2(side * w * 0.7f, -h * 0.72f);
            std::vector<Vec2> spine = curve(root, root + Vec2(side * 0.16f * scale, -0.02f),
                                            root + Vec2(side * 0.12f * scale, -0.24f * scale), 18);
            // The base width is 0.065, narrowing almost to a point.
            const std::vector<Vec2> shape = P(taperedOutline(spine, 0.065f, 0.002f));
            canvas.fillPolygon(shape,
                               linearGradient(P(root), P(spine.back()), look.hair * 0.5f, rgb(0xd8ccb0)), 1,
                               S(0.003f));
            // A ridge at every third spine point from the third on, stopping three points short of
            // the tip; each ridge narrows as it nears the tip.
            for (size_t i = 2; i + 3 < spine.size(); i += 3) {
                const float width = 0.06f * (1 - static_cast<float>(i) / spine.size());
                const Vec2 along = spine[i + 1] - spine[i];
                const Vec2 across =
                    Vec2(-along.y, along.x) * (width / std::max(1e-6f, along.length()) * 0.5f);
                canvas.stroke(P({spine[i] - across, spine[i] + across}), S(0.003f), solid(Colour(0, 0, 0)),
                              0.5f);
            }
        }
    }

    // Drawn after the face, so hair and helmets cover the forehead. Horns on their own were drawn
    // behind the head and add nothing here.
    void drawHeadgear() {
        const Vec2 c = kHeadCentre;
        switch (look.headgear) {
        case Headgear::Bald:
            canvas.fillEllipse(P(c + Vec2(-w * 0.3f, -h * 0.72f)), Vec2(S(w * 0.35f), S(h * 0.12f)), -0.3f,
                               solid(Colour(1, 1, 1)), 0.18f, S(0.02f), Blend::Add);
            break;
        case Headgear::ShortHair:
        case Headgear::LongHair:
        case Headgear::SpikyHair:
        case Headgear::SweptHair:
            drawHairCap();
            break;
        case Headgear::OfficerCap:
            drawHairCap();
            drawCap();
            break;
        case Headgear::FlightHelmet:
            drawHelmetFront();
            break;
        case Headgear::Hood:
            // The hood shades the upper face under its brim.
            canvas.fillEllipse(P(c + Vec2(0, -h * 0.55f)), Vec2(S(w * 1.1f), S(h * 0.5f)), 0,
                               solid(Colour(0, 0, 0)), 0.55f, S(0.04f));
            break;
        case Headgear::HornedHelm:
            drawHelm();
            drawHorns(1.0f);
            break;
        case Headgear::Horns:
            break;
        }
    }

    void drawHairCap() {
        const Vec2 c = kHeadCentre;
        // Swept hair sits higher on the forehead: a hairline of -0.72 head heights against -0.55.
        const float hairline = look.headgear == Headgear::SweptHair ? -0.72f : -0.55f;
        std::vector<Vec2> cap;
        // The upper part of a slightly grown outline, sorted by angle so it runs from the left
        // round the crown to the right. The fringe then runs back from right to left to close it.
        for (const Vec2& v : headOutline(1.07f))
            if (v.y < c.y - 0.01f)
                cap.push_back(v);
        std::sort(cap.begin(), cap.end(), [c](Vec2 a, Vec2 b) {
            return std::atan2(a.y - c.y, a.x - c.x) < std::atan2(b.y - c.y, b.x - c.x);
        });
        // The fringe: from the right temple back across the forehead to the left one.
        const float part = look.headgear == Headgear::LongHair ? 0.4f : 0.0f;
        std::vector<Vec2> fringe = curve(Vec2(c.x + w * 1.02f, c.y - 0.005f),
                                         Vec2(c.x + w * (0.3f + part), c.y + h * (hairline - 0.15f)),
                                         Vec2(c.x - w * 1.02f, c.y - 0.005f), 20);
        // A sine ripple of up to 0.012 along the fringe, cut to 30 percent for swept hair.
        for (size_t i = 0; i < fringe.size(); ++i)
            fringe[i].y += 0.012f * std::sin(i * 1.7f) * (look.headgear == Headgear::SweptHair ? 0.3f : 1.0f);
        cap.insert(cap.end(), fringe.begin(), fringe.end());
        canvas.fillPolygon(P(cap), hairPaint(look.hair), 1, S(0.004f));
        // Long hair adds a lock over each temple, falling past the jaw.
        if (look.headgear == Headgear::LongHair)
            for (int side = -1; side <= 1; side += 2) {
                std::vector<Vec2> lock = curve(Vec2(c.x + side * w * 0.92f, c.y - h * 0.3f),
                                               Vec2(c.x + side * w * 1.12f, c.y + h * 0.4f),
                                               Vec2(c.x + side * w * 1.25f, c.y + h * 1.3f), 14);
                canvas.fillPolygon(P(taperedOutline(lock, 0.05f, 0.03f)), hairPaint(look.hair * 0.95f), 1,
                                   S(0.004f));
            }
        // Eleven spikes spread over the crown from 1.1π to 1.9π and tilted upward. Their lengths
        // come from the look's seed, so they repeat on every run.
        if (look.headgear == Headgear::SpikyHair) {
            Random random(look.seed);
            for (int i = 0; i < 11; ++i) {
                const float angle = kPi * (1.1f + 0.8f * i / 10.0f);
                const Vec2 base = c + Vec2(std::cos(angle) * w, std::sin(angle) * h * 0.95f);
                const Vec2 direction(std::cos(angle), std::sin(angle) - 0.4f);
                const float length = random.range(0.06f, 0.11f);
                const Vec2 across(-direction.y * 0.03f, direction.x * 0.03f);
                canvas.fillPolygon(P({base - across, base + across, base + direction * length}),
                                   hairPaint(look.hair), 1, S(0.003f));
            }
        }
        // Swept hair: seven comb strokes curving up and to the right over the crown.
        if (look.headgear == Headgear::SweptHair)
            for (int i = -3; i <= 3; ++i)
                canvas.stroke(P(curve(Vec2(c.x + i * w * 0.2f, c.y - h * 0.68f),
                                      Vec2(c.x + i * w * 0.25f, c.y - h * 0.95f),
                                      Vec2(c.x + i * w * 0.22f + 0.03f, c.y - h * 1.06f), 8)),
                              S(0.004f), solid(look.hair * 0.65f), 0.6f);
    }

    void drawCap() {
        const Vec2 c = kHeadCentre;
        // The band sits 0.6 head heights above the centre; the crown flares to 1.35 head widths
        // and rises 0.14 above it.
        const float band = c.y - h * 0.6f;
        std::vector<Vec2> crown = {Vec2(c.x - w * 1.05f, band), Vec2(c.x - w * 1.35f, band - 0.1f),
                                   Vec2(c.x, band - 0.14f), Vec2(c.x + w * 1.35f, band - 0.1f),
                                   Vec2(c.x + w * 1.05f, band)};
        canvas.fillPolygon(P(crown), linearGradient(P(Vec2(c.x, band - 0.14f)), P(Vec2(c.x, band)),
                                                    look.uniform * 1.8f, look.uniform * 0.9f));
        // Next come the trim band, then a visor made of a deep lower curve and a shallow return
        // curve, then a gold badge with a star.
        canvas.fillPolygon(P({Vec2(c.x - w * 1.07f, band - 0.035f), Vec2(c.x + w * 1.07f, band - 0.035f),
                              Vec2(c.x + w * 1.05f, band), Vec2(c.x - w * 1.05f, band)}),
                           solid(look.trim));
        std::vector<Vec2> visor =
            curve(Vec2(c.x - w * 1.0f, band), Vec2(c.x, band + 0.07f), Vec2(c.x + w * 1.0f, band));
        std::vector<Vec2> visorTop =
            curve(Vec2(c.x + w * 1.0f, band), Vec2(c.x, band + 0.015f), Vec2(c.x - w * 1.0f, band));
        visor.insert(visor.end(), visorTop.begin(), visorTop.end());
        canvas.fillPolygon(P(visor), linearGradient(P(Vec2(c.x, band)), P(Vec2(c.x, band + 0.04f)),
                                                    rgb(0x303440), rgb(0x050508)));
        const Vec2 badge(c.x, band - 0.075f);
        canvas.fillEllipse(P(badge), Vec2(S(0.055f), S(0.016f)), 0, solid(kGold), 0.9f);
        canvas.fillPolygon(P(starPoints(badge, 0.03f, 0.012f, 5, 0)),
                           linearGradient(P(badge - Vec2(0.02f, 0.02f)), P(badge + Vec2(0.02f, 0.02f)),
                                          rgb(0xfff3b0), rgb(0xb88a20)));
    }

    void drawHelmetFront() {
        const Vec2 c = kHeadCentre;
        // The helmet shell uses the hair colour.
        const Colour shell = look.hair;
        // Brow guard over the forehead, and the raised visor above it.
        std::vector<Vec2> guard;
        // Brow guard: the grown outline above a quarter head height over the centre, closed by an
        // arch whose middle reaches 0.62 heights up.
        for (const Vec2& v : headOutline(1.12f))
            if (v.y < c.y - h * 0.25f)
                guard.push_back(v);
        std::sort(guard.begin(), guard.end(), [c](Vec2 a, Vec2 b) {
            return std::atan2(a.y - c.y, a.x - c.x) < std::atan2(b.y - c.y, b.x - c.x);
        });
        std::vector<Vec2> edge = curve(Vec2(c.x + w * 1.1f, c.y - h * 0.25f), Vec2(c.x, c.y - h * 0.62f),
                                       Vec2(c.x - w * 1.1f, c.y - h * 0.25f), 16);
        guard.insert(guard.end(), edge.begin(), edge.end());
        canvas.fillPolygon(P(guard), radialGradient(P(c + Vec2(-w * 0.4f, -h * 0.9f)), S(w * 2.2f),
                                                    shell * 1.25f, shell * 0.5f));
        std::vector<Vec2> visor;
        // The raised visor is the outline above that arch's top, closed by its own chord and
        // tinted from warm at the top to blue.
        for (const Vec2& v : headOutline(1.15f))
            if (v.y < c.y - h * 0.62f)
                visor.push_back(v);
        std::sort(visor.begin(), visor.end(), [c](Vec2 a, Vec2 b) {
            return std::atan2(a.y - c.y, a.x - c.x) < std::atan2(b.y - c.y, b.x - c.x);
        });
        const Vec2 glassTop = P(c + Vec2(0, -h * 1.1f)), glassBottom = P(c + Vec2(0, -h * 0.6f));
        canvas.fillPolygon(P(visor), linearGradient(glassTop, glassBottom, rgb(0xffd27a), rgb(0x2a4a7a)),
                           0.95f);
        // A trim ridge down the middle of the visor.
        canvas.stroke(P({c + Vec2(0, -h * 1.18f), c + Vec2(0, -h * 0.63f)}), S(0.03f), solid(look.trim),
                      0.9f);
        // Ear cups and the microphone boom.
        for (int side = -1; side <= 1; side += 2) {
            const Vec2 cup = c + Vec2(side * w * 1.05f, 0.03f);
            canvas.fillCircle(
                P(cup), S(w * 0.32f),
                radialGradient(P(cup - Vec2(0.01f, 0.01f)), S(w * 0.35f), shell * 1.1f, shell * 0.45f));
            canvas.fillCircle(P(cup), S(w * 0.16f), solid(look.trim * 0.8f));
        }
        // The microphone boom comes only from the right cup, ending near the right mouth corner.
        const Vec2 cup = c + Vec2(w * 1.05f, 0.03f);
        canvas.stroke(
            P(curve(cup, cup + Vec2(0.0f, 0.12f), Vec2(c.x + look.mouthWidth * 1.3f, mouthY + 0.005f))),
            S(0.008f), solid(Colour(0.08f, 0.08f, 0.09f)));
        canvas.fillCircle(P(Vec2(c.x + look.mouthWidth * 1.3f, mouthY + 0.005f)), S(0.012f),
                          solid(Colour(0.1f, 0.1f, 0.1f)));
    }

    void drawHelm() {
        const Vec2 c = kHeadCentre;
        std::vector<Vec2> helm;
        // Helm: the grown outline above the brow line, sorted round the crown, then a brow edge
        // that drops into a nose guard ending just above the nose.
        for (const Vec2& v : headOutline(1.1f))
            if (v.y < browY + 0.01f)
                helm.push_back(v);
        std::sort(helm.begin(), helm.end(), [c](Vec2 a, Vec2 b) {
            return std::atan2(a.y - c.y, a.x - c.x) < std::atan2(b.y - c.y, b.x - c.x);
        });
        // Brow line with a nose guard down the middle.
        helm.push_back(Vec2(c.x + w * 1.0f, browY + 0.02f));
        helm.push_back(Vec2(c.x + 0.018f, browY + 0.005f));
        helm.push_back(Vec2(c.x + 0.012f, noseY - 0.015f));
        helm.push_back(Vec2(c.x - 0.012f, noseY - 0.015f));
        helm.push_back(Vec2(c.x - 0.018f, browY + 0.005f));
        helm.push_back(Vec2(c.x - w * 1.0f, browY + 0.02f));
        canvas.fillPolygon(P(helm), radialGradient(P(c + Vec2(-w * 0.3f, -h * 0.8f)), S(w * 2.2f),
                                                   look.uniform * 3.0f, look.uniform * 0.7f));
        // A closed copy, so the trim stroke also covers the segment back to the first point.
        std::vector<Vec2> closed = helm;
        closed.push_back(helm.front());
        canvas.stroke(P(closed), S(0.005f), solid(look.trim), 0.8f);
        // Seven rivets along the brow; the outer ones sit a little higher.
        for (int rivet = -3; rivet <= 3; ++rivet)
            canvas.fillCircle(P(Vec2(c.x + rivet * w * 0.28f, browY - 0.01f - 0.004f * std::abs(rivet))),
                              S(0.006f), solid(look.trim * 1.2f));
    }

    void drawGoggles() {
        if (!has(kGoggles))
            return;
        const Vec2 c = kHeadCentre;
        // Goggles sit on the forehead 0.6 head heights above the centre, with a strap drawn across
        // first.
        const float y = c.y - h * 0.6f;
        canvas.stroke(P({Vec2(c.x - w * 1.05f, y + 0.01f), Vec2(c.x + w * 1.05f, y + 0.01f)}), S(0.02f),
                      solid(rgb(0x2a2018)));
        for (int side = -1; side <= 1; side += 2) {
            const Vec2 lens(c.x + side * w * 0.42f, y);
            canvas.fillCircle(P(lens), S(0.045f), solid(rgb(0x5a5048)));
            canvas.fillCircle(
                P(lens), S(0.035f),
                radialGradient(P(lens - Vec2(0.012f, 0.012f)), S(0.05f), rgb(0xffd080), rgb(0x8a4a08)));
            canvas.fillCircle(P(lens - Vec2(0.012f, 0.012f)), S(0.008f), solid(Colour(1, 1, 1)), 0.7f);
        }
    }

    void drawCheeks() {
        // Blush and a small added highlight appear only on smiles.
        if (!smiling)
            return;
        for (int side = -1; side <= 1; side += 2) {
            const Vec2 eye = side < 0 ? eyeLeft : eyeRight;
            canvas.fillEllipse(P(eye + Vec2(side * 0.005f, 0.06f)), Vec2(S(0.035f), S(0.022f)), 0,
                               solid(rgb(0xff7a70)), 0.14f, S(0.02f));
            canvas.fillEllipse(P(eye + Vec2(side * 0.0f, 0.05f)), Vec2(S(0.02f), S(0.01f)), 0,
                               solid(Colour(1, 1, 1)), 0.07f, S(0.01f), Blend::Add);
        }
    }

    void drawWrinkles() {
        if (!has(kWrinkles))
            return;
        const Vec2 c = kHeadCentre;
        // Two forehead lines above the brows, then three crow's-feet fanning out from each outer
        // eye corner.
        for (int line = 0; line < 2; ++line) {
            const float y = browY - 0.025f - 0.014f * line;
            canvas.stroke(P(curve(Vec2(c.x - w * 0.45f, y), Vec2(c.x, y - 0.008f), Vec2(c.x + w * 0.45f, y))),
                          S(0.003f), solid(look.skin * 0.45f), 0.5f);
        }
        for (int side = -1; side <= 1; side += 2) {
            const Vec2 eye = side < 0 ? eyeLeft : eyeRight;
            for (int k = -1; k <= 1; ++k)
                canvas.stroke(P({eye + Vec2(side * eyeWidth * 1.2f, k * 0.006f),
                                 eye + Vec2(side * eyeWidth * 1.7f, k * 0.012f)}),
                              S(0.0025f), solid(look.skin * 0.45f), 0.5f);
        }
    }

    // layout must run first, and each later step covers the earlier ones. Shoulders and neck go
    // under the ears, the ears under the head, the mouth under the mask and the face under the
    // headgear. The vignette darkens everything last.
    void paint() {
        layout();
        paintBackdrop();
        drawBehindHead();
        drawShoulders();
        drawEars();
        drawHead();
        drawWrinkles();
        drawCheeks();
        drawNose();
        drawWarPaint();
        drawEye(eyeLeft, -1);
        drawEye(eyeRight, 1);
        drawBrow(eyeLeft, -1);
        drawBrow(eyeRight, 1);
        drawFacialHair();
        drawMouth();
        drawScar();
        drawMask();
        drawHeadgear();
        drawGoggles();
        drawVignette(canvas, 0.45f);
    }
};

} // namespace

// Runs only the layout, on a 1x1 canvas that is never painted. Eye positions do not depend on the
// smile, so false is passed. The result is in picture space.
Vec2 portraitEye(const PortraitLook& look, const PortraitFraming& framing, int side) {
    Canvas unused(1, 1);
    PortraitPainter painter(unused, look, false, framing);
    painter.layout();
    return painter.P(side < 0 ? painter.eyeLeft : painter.eyeRight);
}

// The painter lives only for this call, so the canvas and look need to stay valid only until it
// returns.
void drawPortrait(Canvas& canvas, const PortraitLook& look, bool smiling, const PortraitFraming& framing) {
    PortraitPainter painter(canvas, look, smiling, framing);
    painter.paint();
}
