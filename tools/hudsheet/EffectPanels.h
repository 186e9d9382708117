#pragma once
// The effects sheet: both explosions at several moments of their burst, each fighter's
// thrusters, and the space dust streaking past a thrusting ship. Particles are run forward by
// hand at a fixed frame time, so the sheet is the same on every run.
#include <string>

class SheetEngine;

void drawEffectsSheet(SheetEngine& engine, const std::string& path);
