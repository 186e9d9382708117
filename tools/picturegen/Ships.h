#pragma once
// Spacecraft seen from above, nose pointing along `heading` (0 = up the picture, radians
// clockwise). `size` is half the length of the ship in units.
#include "Canvas.h"

#include <cstdint>

enum class ShipKind { Raptor, Dominion, Jemcruiser, Enemy };

// `flare` scales the engine glow: 0 cold, 1 cruising, 3 full burn.
void drawShip(Canvas& canvas, ShipKind kind, Vec2 centre, float size, float heading, float flare = 1);
// A black shape against a bright sky: the ship's outline only, with its engines lit.
void drawShipSilhouette(Canvas& canvas, ShipKind kind, Vec2 centre, float size, float heading, Colour edge);
