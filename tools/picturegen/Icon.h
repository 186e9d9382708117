#pragma once
// The game's icon in the desktop's menus: the raptor over a star field on a rounded tile, drawn
// afresh at each size of the icon theme so that small sizes stay sharp.
#include "Canvas.h"

#include <string>

// Sides in pixels, one picture each, laid out as the hicolor theme wants them.
extern const int kIconSizes[];
extern const int kIconSizeCount;

// Draws on a transparent square canvas.
void drawIcon(Canvas& canvas);

// "DIR/NxN/apps/NAME.png": where the icon of side `size` goes under a theme folder.
std::string iconPath(const std::string& themeFolder, int size, const std::string& name);
