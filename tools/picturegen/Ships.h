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
// The HUD's status display of the player's ship, nose up: dark glass inside bright edges in
// `tint`. As `integrity` falls from 1 towards 0 the hull is breached in more and more places,
// and a nearly wrecked ship has lost a wing. Meant for a transparent canvas.
void drawShipStatus(Canvas& canvas, ShipKind kind, Vec2 centre, float size, float integrity, Colour tint);
