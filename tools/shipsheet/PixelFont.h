#pragma once
// A 5 x 7 block font for the sheet's labels: capitals, digits and a few signs; other characters
// print as blanks.
#include "SheetImage.h"

#include <string>

const int GLYPH_WIDTH = 5;
const int GLYPH_HEIGHT = 7;

// Writes text with its top left at (x, y), each font pixel drawn as scale x scale pixels.
// Returns the width used.
int drawText(SheetImage& image, int x, int y, const std::string& text, int scale, const Rgb& colour);
