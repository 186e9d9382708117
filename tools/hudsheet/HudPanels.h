#pragma once
// The HUD sheet: for each fighter, its first mission's sky under the mission overlay with that
// fighter's pictures, once intact in a small window and once damaged in a large one.
#include <string>

class SheetEngine;

void drawHudSheet(SheetEngine& engine, const std::string& path);
