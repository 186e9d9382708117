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

// The warlord of that name laughing over the player's wreck: his portrait's face grinning, eyes
// ablaze, fire behind him.
void drawGloat(Canvas& canvas, const std::string& who);
