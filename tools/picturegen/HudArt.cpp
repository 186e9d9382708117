/*
 * Draws the HUD's overlay pictures onto a Canvas in unit coordinates, with y growing downward, so
 * an angle of zero points up. Line-based marks collect HudLine entries from small builders such as
 * addRing or addBrackets, and drawHudLines then strokes every rim before any coloured core. Dots
 * and filled shapes repeat that rim-then-colour order themselves. The gauges, frame and name plate
 * add glass panels, gradients and glows. drawHitFlash writes pixels and coverage directly, and
 * drawGloat hands off to the portrait code with an adjusted look.
 */
#include "HudArt.h"

#include "Portrait.h"
#include "SpaceArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const Colour kRim(0, 0, 0);
const Colour kGlass(0.02f, 0.03f, 0.05f);
const Colour kFrameLine(0.75f, 0.82f, 0.9f);
const Colour kWhite(0.92f, 0.96f, 1.0f);
const Colour kEmpty = rgb(0xff3a2a);
// Multiplying by this turns degrees into radians, as arc and polar expect.
const float kDegree = kPi / 180;

// HUD lines: every dark rim first, then every bright core, so that crossing lines stay clean.
struct HudLine {
    std::vector<Vec2> points;
    float thickness;
};

void drawHudLines(Canvas& canvas, const std::vector<HudLine>& lines, Colour colour) {
    for (const HudLine& line : lines)
        canvas.stroke(line.points, line.thickness * 2.8f, solid(kRim), 0.5f, line.thickness);
    for (const HudLine& line : lines)
        canvas.stroke(line.points, line.thickness, solid(colour));
}

// Points of a circular arc; angles in radians clockwise from straight up.
std::vector<Vec2> arc(Vec2 centre, float radius, float from, float to, int segments = 24) {
    std::vector<Vec2> points;
    // The loop runs to segments inclusive, so both ends land exactly on from and to; the default
    // 24 over a 60-degree span puts points 2.5 degrees apart.
    for (int i = 0; i <= segments; ++i) {
        const float angle = from + (to - from) * i / segments;
        points.push_back(centre + Vec2(std::sin(angle), -std::cos(angle)) * radius);
    }
    return points;
}

// Angle 0 gives centre plus (0, -radius), straight up; a quarter turn gives (radius, 0), to the
// right.
Vec2 polar(Vec2 centre, float radius, float angle) {
    return centre + Vec2(std::sin(angle), -std::cos(angle)) * radius;
}

// Corners in winding order, so the list can be filled as a polygon or, through closedLoop, stroked
// as an outline.
std::vector<Vec2> box(Vec2 low, Vec2 high) {
    return {low, Vec2(high.x, low.y), high, Vec2(low.x, high.y)};
}

// Repeats the first point so a stroke closes the shape; points must not be empty, since front() is
// taken.
std::vector<Vec2> closedLoop(std::vector<Vec2> points) {
    points.push_back(points.front());
    return points;
}

void addRing(std::vector<HudLine>& lines, Vec2 c, float line) {
    // Four 60-degree arcs on the diagonals leave 30-degree gaps round each axis, and a tick from
    // radius 0.2 to 0.4 runs through each gap.
    for (int quarter = 0; quarter < 4; ++quarter) {
        const float middle = (45 + 90 * quarter) * kDegree;
        lines.push_back({arc(c, 0.28f, middle - 30 * kDegree, middle + 30 * kDegree), line});
        const float tick = 90 * quarter * kDegree;
        lines.push_back({{polar(c, 0.2f, tick), polar(c, 0.4f, tick)}, line});
    }
}

void addBrackets(std::vector<HudLine>& lines, Vec2 c, float line) {
    const float half = 0.3f, arm = 0.12f;
    // Bit 0 picks the right side and bit 1 the lower side; each arm runs 0.12 back toward the
    // centre from a tip 0.3 out on both axes.
    for (int corner = 0; corner < 4; ++corner) {
        const float sx = (corner & 1) ? 1.0f : -1.0f;
        const float sy = (corner & 2) ? 1.0f : -1.0f;
        const Vec2 tip = c + Vec2(sx * half, sy * half);
        lines.push_back({{tip - Vec2(sx * arm, 0), tip, tip - Vec2(0, sy * arm)}, line});
    }
    // A small chevron whose point is 0.08 below the centre and whose ends are 0.14 below, so it
    // points up at the aim.
    lines.push_back({{c + Vec2(-0.07f, 0.14f), c + Vec2(0, 0.08f), c + Vec2(0.07f, 0.14f)}, line});
}

void addTrident(std::vector<HudLine>& lines, Vec2 c, float line) {
    // Three 76-degree arcs centred at 0, 120 and 240 degrees leave 44-degree gaps; each arc's
    // middle gets a spoke in to radius 0.19.
    for (int third = 0; third < 3; ++third) {
        const float middle = 120 * third * kDegree;
        lines.push_back({arc(c, 0.32f, middle - 38 * kDegree, middle + 38 * kDegree), line});
        lines.push_back({{polar(c, 0.32f, middle), polar(c, 0.19f, middle)}, line});
    }
}

// One pip round the centre for every gun the ship fires in a salvo.
void drawGunPips(Canvas& canvas, Vec2 c, int guns, Colour colour) {
    for (int gun = 0; gun < guns; ++gun) {
        // Pips are spaced evenly and offset by half a spacing: one gun gives 180 degrees, straight
        // down; two give 90 and 270; three give 60, 180 and 300. With zero guns the loop never
        // runs.
        const Vec2 pip = polar(c, 0.1f, (180.0f / guns + 360.0f * gun / guns) * kDegree);
        canvas.fillCircle(pip, 0.032f, solid(kRim), 0.5f, 0.01f);
        canvas.fillCircle(pip, 0.017f, solid(colour));
    }
}

} // namespace

void drawCrosshair(Canvas& canvas, CrosshairStyle style, Colour colour, int guns) {
    const Vec2 c(0.5f, 0.5f);
    const float line = 0.03f;
    std::vector<HudLine> lines;
    // Any style that is neither Ring nor Brackets gets the trident.
    if (style == CrosshairStyle::Ring)
        addRing(lines, c, line);
    else if (style == CrosshairStyle::Brackets)
        addBrackets(lines, c, line);
    else
        addTrident(lines, c, line);
    // Lines, then pips, then the centre dot, so the pips and the dot sit over any line beneath
    // them.
    drawHudLines(canvas, lines, colour);
    drawGunPips(canvas, c, guns, colour);
    canvas.fillCircle(c, 0.03f, solid(kRim), 0.5f, 0.01f);
    canvas.fillCircle(c, 0.014f, solid(colour));
}

namespace {

// A seven-segment digit in the box from `low` to `high`.
void drawDigit(Canvas& canvas, int digit, Vec2 low, Vec2 high, float thickness, Colour colour) {
    // Segments a to g as bits, for 0 to 9.
    static const unsigned kSegments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    // Each segment's ends are pulled in by 0.9 of the thickness, so neighbouring segments stop
    // short of the corners they share.
    const float middle = (low.y + high.y) / 2;
    const float inset = thickness * 0.9f;
    // Row i is the segment for bit i: top, upper right, lower right, bottom, lower left, upper
    // left, middle; low.y is the top.
    const Vec2 ends[7][2] = {
        {Vec2(low.x + inset, low.y), Vec2(high.x - inset, low.y)},
        {Vec2(high.x, low.y + inset), Vec2(high.x, middle - inset)},
        {Vec2(high.x, middle + inset), Vec2(high.x, high.y - inset)},
        {Vec2(low.x + inset, high.y), Vec2(high.x - inset, high.y)},
        {Vec2(low.x, middle + inset), Vec2(low.x, high.y - inset)},
        {Vec2(low.x, low.y + inset), Vec2(low.x, middle - inset)},
        {Vec2(low.x + inset, middle), Vec2(high.x - inset, middle)},
    };
    for (int segment = 0; segment < 7; ++segment) {
        const std::vector<Vec2> points = {ends[segment][0], ends[segment][1]};
        // digit % 10 keeps the index in range and shows only the last digit; unlit segments are
        // drawn as a faint ghost at 0.08, so the display's shape stays visible.
        if ((kSegments[digit % 10] >> segment) & 1) {
            canvas.stroke(points, thickness * 2.4f, solid(kRim), 0.45f, thickness * 0.8f);
            canvas.stroke(points, thickness, solid(colour));
        } else {
            canvas.stroke(points, thickness, solid(colour), 0.08f);
        }
    }
}

const float kSlotTop = 0.05f;
const float kSlotBottom = 0.45f;
const float kSlotHalfWidth = 0.05f;

// Racks step 0.14 apart: slot 2 is centred at 0.38 and, with the 0.05 half width, spans 0.33 to
// 0.43.
float slotCentre(int slot) {
    return 0.1f + slot * 0.14f;
}

void drawMissile(Canvas& canvas, float x, const MissileLook& look) {
    const float w = look.bodyHalfWidth;
    // These heights keep the missile inside its rack's span of 0.05 to 0.45.
    const float noseTip = 0.075f, noseBase = 0.14f, tail = 0.39f;
    const std::vector<Vec2> body = {Vec2(x, noseTip), Vec2(x + w, noseBase), Vec2(x + w, tail),
                                    Vec2(x - w, tail), Vec2(x - w, noseBase)};
    std::vector<std::vector<Vec2>> fins;
    // side takes -1 and then 1, mirroring each tail fin, and each canard if the look has them,
    // onto both flanks.
    for (int side = -1; side <= 1; side += 2) {
        fins.push_back({Vec2(x + side * w, tail - 0.08f), Vec2(x + side * (w + 0.026f), tail + 0.02f),
                        Vec2(x + side * w, tail)});
        if (look.canards)
            fins.push_back({Vec2(x + side * w, noseBase + 0.04f),
                            Vec2(x + side * (w + 0.016f), noseBase + 0.09f),
                            Vec2(x + side * w, noseBase + 0.09f)});
    }
    // Rims and fins are drawn first, then the body and nose over them, so the fins appear tucked
    // behind the body.
    canvas.stroke(closedLoop(body), 0.02f, solid(kRim), 0.5f, 0.008f);
    for (const auto& fin : fins) {
        canvas.stroke(closedLoop(fin), 0.016f, solid(kRim), 0.5f, 0.006f);
        canvas.fillPolygon(fin, solid(rgb(look.nose) * 0.8f));
    }
    canvas.fillPolygon(body, linearGradient(Vec2(x - w, 0), Vec2(x + w, 0), rgb(0xf2f6fa), rgb(0x8a96a5)));
    canvas.fillPolygon({Vec2(x, noseTip), Vec2(x + w, noseBase), Vec2(x - w, noseBase)},
                       solid(rgb(look.nose)));
    canvas.glow(Vec2(x, tail + 0.012f), w * 0.9f, rgb(0xffa040), 0.8f);
}

} // namespace

// Every slot gets its rack, but a missile goes only into slots below loaded and only when look is
// non-null.
void drawMissileGauge(Canvas& canvas, int loaded, int slots, const MissileLook* look) {
    for (int slot = 0; slot < slots; ++slot) {
        const float x = slotCentre(slot);
        const std::vector<Vec2> outline =
            box(Vec2(x - kSlotHalfWidth, kSlotTop), Vec2(x + kSlotHalfWidth, kSlotBottom));
        canvas.fillPolygon(outline, solid(kGlass), 0.45f);
        canvas.stroke(closedLoop(outline), 0.008f, solid(kFrameLine), 0.45f);
        if (look && slot < loaded)
            drawMissile(canvas, x, *look);
    }
    const Colour digit = loaded == 0 ? kEmpty : kWhite;
    drawDigit(canvas, loaded, Vec2(0.7f, 0.1f), Vec2(0.9f, 0.4f), 0.03f, digit);
}

void drawHeatGauge(Canvas& canvas, int step, const unsigned* colours, int steps) {
    const float top = 0.1f, bottom = 3.9f, left = 0.16f, right = 0.84f;
    const float gap = 0.09f;
    // With steps 5, height is (3.9 - 0.1 - 0.09) / 5 = 0.742, so segment 0 spans 3.158 to 3.81 and
    // segment 4 spans 0.19 to 0.842, each stopping gap short of the next.
    const float height = (bottom - top - gap) / steps;
    // colours must hold at least steps entries, bottom first; the last one colours the overheat
    // glow and frame.
    const Colour hot = rgb(colours[steps - 1]);
    const bool overheated = step == steps - 1;
    const std::vector<Vec2> frame = box(Vec2(left - 0.06f, top - 0.06f), Vec2(right + 0.06f, bottom + 0.06f));
    // The glow comes before the glass, so the panel and frame lie over it.
    if (overheated)
        canvas.glow(Vec2(0.5f, top + 0.4f), 0.22f, hot, 0.6f);
    canvas.fillPolygon(frame, solid(kGlass), 0.5f);
    canvas.stroke(closedLoop(frame), 0.1f, solid(kRim), 0.5f, 0.04f);
    canvas.stroke(closedLoop(frame), 0.05f, solid(overheated ? hot : kFrameLine), 0.8f);
    for (int segment = 0; segment < steps; ++segment) {
        const float low = bottom - gap - segment * height;
        const std::vector<Vec2> cell = box(Vec2(left + 0.06f, low - height + gap), Vec2(right - 0.06f, low));
        const Colour colour = rgb(colours[segment]);
        // Segments up to step get a gradient fill and a pale highlight strip; the rest get only a
        // faint outline, so a step of -1 leaves every cell unlit.
        if (segment <= step) {
            canvas.fillPolygon(cell, linearGradient(Vec2(left, 0), Vec2(right, 0), colour, colour * 0.7f));
            canvas.fillPolygon(
                box(Vec2(left + 0.1f, low - height + gap + 0.04f), Vec2(left + 0.22f, low - 0.04f)),
                solid(kWhite), 0.35f);
        } else {
            canvas.stroke(closedLoop(cell), 0.03f, solid(colour), 0.35f);
        }
    }
}

void drawPortraitFrame(Canvas& canvas, Colour colour) {
    const float outer = 0.07f, inner = 0.2f;
    const std::vector<Vec2> rim = box(Vec2(outer, outer), Vec2(1 - outer, 1 - outer));
    canvas.stroke(closedLoop(rim), 0.12f, solid(kRim), 0.5f, 0.04f);
    canvas.fillDistance(
        Vec2(0, 0), Vec2(1, 1),
        [&](Vec2 p) {
            // With signed distances, the larger value is negative only inside the rim and outside
            // the inner square, so only the band between them is tinted.
            const float out = polygonDistance(rim, p);
            const float in = -polygonDistance(box(Vec2(inner, inner), Vec2(1 - inner, 1 - inner)), p);
            return std::max(out, in);
        },
        solid(mix(kGlass, colour, 0.25f)), 0.85f, 0, Blend::Normal);
    canvas.stroke(closedLoop(rim), 0.05f, solid(colour));
    canvas.stroke(closedLoop(box(Vec2(inner, inner), Vec2(1 - inner, 1 - inner))), 0.025f,
                  solid(colour * 0.8f), 0.8f);
    for (int corner = 0; corner < 4; ++corner) {
        // A stud 0.06 in from the rim at each corner, at 0.13 or 0.87 on each axis.
        const Vec2 at((corner & 1) ? 1 - outer - 0.06f : outer + 0.06f,
                      (corner & 2) ? 1 - outer - 0.06f : outer + 0.06f);
        canvas.fillCircle(at, 0.04f, solid(kWhite), 0.9f);
        canvas.glow(at, 0.05f, colour, 0.8f);
    }
}

void drawNamePlate(Canvas& canvas, const std::string& text, Colour colour) {
    // Coordinates scale with the width, so y runs from 0 to this ratio: a 512 by 64 plate gives
    // 0.125, a strip from 0.015 to 0.11, and letters 0.0625 tall.
    const float height = canvas.height / static_cast<float>(canvas.width);
    const std::vector<Vec2> strip = box(Vec2(0.01f, height * 0.12f), Vec2(0.99f, height * 0.88f));
    canvas.fillPolygon(strip, solid(mix(kGlass, colour, 0.2f)), 0.85f);
    canvas.stroke(closedLoop(strip), 0.006f, solid(colour));
    const float letters = height * 0.5f;
    const float width = letteringWidth(text, letters);
    drawLettering(canvas, text, Vec2(0.5f - width / 2 + letters * 0.16f, (height - letters) / 2), letters,
                  0.007f, solid(kWhite), colour);
}

void drawGloat(Canvas& canvas, const std::string& who) {
    // The character's look is copied into a local, and only the backdrop, the eyes and the key
    // light change.
    PortraitLook look = character(who);
    look.backdrop = Backdrop::Flames;
    look.features |= kGlowingEyes;
    look.keyLight = Colour(1.1f, 0.7f, 0.55f);
    drawPortrait(canvas, look, true);
}

void drawBracketCorners(Canvas& canvas, Colour colour, bool bold) {
    // Each corner sits in its quarter, clear of the picture's middle, with room for its rim.
    const float inset = 0.09f, arm = 0.3f;
    const float line = bold ? 0.1f : 0.07f;
    std::vector<HudLine> lines;
    for (int corner = 0; corner < 4; ++corner) {
        const float sx = (corner & 1) ? 1.0f : 0.0f;
        const float sy = (corner & 2) ? 1.0f : 0.0f;
        // Tips sit at 0.09 or 0.91: corner 3's tip at (0.91, 0.91) has arms ending at (0.61, 0.91)
        // and (0.91, 0.61), short of the middle.
        const Vec2 tip(inset + sx * (1 - 2 * inset), inset + sy * (1 - 2 * inset));
        const float inward = sx > 0 ? -1.0f : 1.0f;
        const float downward = sy > 0 ? -1.0f : 1.0f;
        lines.push_back({{tip + Vec2(inward * arm, 0), tip, tip + Vec2(0, downward * arm)}, line});
    }
    drawHudLines(canvas, lines, colour);
}

void drawEdgeArrow(Canvas& canvas, Colour colour, float angle) {
    const Vec2 c(0.5f, 0.5f);
    // Tip 0.4 out, barbs at 0.32 turned 2.3 radians either way, and a notch 0.1 out on the far
    // side: at angle 0 the tip is (0.5, 0.1) and the notch is (0.5, 0.6).
    const std::vector<Vec2> head = {polar(c, 0.4f, angle), polar(c, 0.32f, angle + 2.3f),
                                    polar(c, 0.1f, angle + kPi), polar(c, 0.32f, angle - 2.3f)};
    canvas.fillPolygon(head, solid(kRim), 0.55f, 0.06f);
    canvas.fillPolygon(head, solid(colour), 1.0f, 0.015f);
}

void drawGunMark(Canvas& canvas, Colour colour) {
    const Vec2 c(0.5f, 0.5f);
    std::vector<HudLine> lines;
    for (int quarter = 0; quarter < 4; ++quarter) {
        // Four 64-degree arcs centred on the axes leave 26-degree gaps on the diagonals.
        const float middle = 90 * quarter * kDegree;
        lines.push_back({arc(c, 0.34f, middle - 32 * kDegree, middle + 32 * kDegree), 0.05f});
    }
    drawHudLines(canvas, lines, colour);
    canvas.fillCircle(c, 0.06f, solid(kRim), 0.5f, 0.02f);
    canvas.fillCircle(c, 0.035f, solid(colour));
}

void drawLeadMark(Canvas& canvas, Colour colour) {
    const Vec2 c(0.5f, 0.5f);
    const float r = 0.36f;
    std::vector<HudLine> lines = {
        {closedLoop({c + Vec2(0, -r), c + Vec2(r, 0), c + Vec2(0, r), c + Vec2(-r, 0)}), 0.06f}};
    drawHudLines(canvas, lines, colour);
    canvas.fillCircle(c, 0.07f, solid(kRim), 0.5f, 0.02f);
    canvas.fillCircle(c, 0.045f, solid(colour));
}

void drawSteerMark(Canvas& canvas, Colour colour) {
    const Vec2 c(0.5f, 0.5f);
    std::vector<HudLine> lines = {{closedLoop(arc(c, 0.3f, 0, 2 * kPi, 32)), 0.07f},
                                  {{c + Vec2(-0.14f, 0), c + Vec2(0.14f, 0)}, 0.06f},
                                  {{c + Vec2(0, -0.14f), c + Vec2(0, 0.14f)}, 0.06f}};
    drawHudLines(canvas, lines, colour);
}

void drawSteerTrail(Canvas& canvas, Colour colour) {
    const Vec2 c(0.5f, 0.5f);
    canvas.fillCircle(c, 0.3f, solid(kRim), 0.5f, 0.08f);
    canvas.fillCircle(c, 0.18f, solid(colour), 0.9f, 0.04f);
}

void drawFriendMark(Canvas& canvas, Colour colour) {
    // The centre sits 0.06 low so the ring clears the chevron at the top, which spans y 0.1 to
    // 0.18.
    const Vec2 c(0.5f, 0.56f);
    std::vector<HudLine> lines;
    for (int quarter = 0; quarter < 4; ++quarter) {
        const float middle = (45 + 90 * quarter) * kDegree;
        lines.push_back({arc(c, 0.3f, middle - 30 * kDegree, middle + 30 * kDegree), 0.05f});
    }
    lines.push_back({{Vec2(0.38f, 0.1f), Vec2(0.5f, 0.18f), Vec2(0.62f, 0.1f)}, 0.05f});
    drawHudLines(canvas, lines, colour);
}

void drawHitFlash(Canvas& canvas, Colour colour, float reach, float strength) {
    // Straight into colour and coverage: a transparent canvas keeps its colours premultiplied.
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            const float u = (x + 0.5f) / canvas.width, v = (y + 0.5f) / canvas.height;
            // edge is 0 at the border and 0.5 at the centre; with reach 0.2, a pixel 0.05 in gets
            // inside 0.75 and alpha 0.5625 times strength, and anything beyond reach gets 0.
            const float edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
            const float inside = clamp01(1 - edge / reach);
            const float alpha = strength * inside * inside;
            // Each pixel is overwritten, not blended, so whatever the canvas held is replaced.
            canvas.at(x, y) = colour * alpha;
            canvas.coverage[y * canvas.width + x] = alpha;
        }
}
