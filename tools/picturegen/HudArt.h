#pragma once
// How the HUD's pictures are drawn: crosshairs, gauges, the portrait frames and name plate, and
// the warlords' gloating faces. Everything but the faces lies over the sky, so it is drawn on a
// transparent canvas and every line has a dark rim that keeps it readable on bright nebulae.
#include "Canvas.h"

#include <string>

enum class CrosshairStyle { Ring, Brackets, Trident };

// A crosshair with one pip round its centre for each of the `guns` of a salvo.
void drawCrosshair(Canvas& canvas, CrosshairStyle style, Colour colour, int guns);

// How one family's missiles look in their racks.
struct MissileLook {
    float bodyHalfWidth;
    unsigned nose;
    bool canards;
};

// `slots` racks, the first `loaded` of them holding a missile of that look (an empty gauge needs
// none), and the count beside them.
void drawMissileGauge(Canvas& canvas, int loaded, int slots, const MissileLook* look);

// A column of `steps` segments, coloured from the bottom up by `colours`, lit up to `step`.
void drawHeatGauge(Canvas& canvas, int step, const unsigned* colours, int steps);

// A bezel for a border panel: corners in the outer quarters of the texture, straight edges
// between them, so any edge may be stretched along its length.
void drawPortraitFrame(Canvas& canvas, Colour colour);
void drawNamePlate(Canvas& canvas, const std::string& text, Colour colour);

// The marks that follow the flight. A bracket picture holds one corner in each quarter and
// nothing in its middle, so a border panel stretches it to any size; `bold` marks the target.
void drawBracketCorners(Canvas& canvas, Colour colour, bool bold);
// An arrowhead on the screen's edge, `angle` radians clockwise from straight up.
void drawEdgeArrow(Canvas& canvas, Colour colour, float angle);
// Where the bolts go: a broken ring round a dot.
void drawGunMark(Canvas& canvas, Colour colour);
// Where to put the gun mark: a diamond round a dot.
void drawLeadMark(Canvas& canvas, Colour colour);
// The mouse's turn: a ring with a cross, and the dots of its trail from the centre.
void drawSteerMark(Canvas& canvas, Colour colour);
void drawSteerTrail(Canvas& canvas, Colour colour);
// The wingman: a ring broken in four under a chevron.
void drawFriendMark(Canvas& canvas, Colour colour);
// Red at the edges of the view, clear inside `reach` (a share of the picture), this strong.
void drawHitFlash(Canvas& canvas, Colour colour, float reach, float strength);

// The warlord of that name laughing over the player's wreck: his portrait's face grinning, eyes
// ablaze, fire behind him.
void drawGloat(Canvas& canvas, const std::string& who);
