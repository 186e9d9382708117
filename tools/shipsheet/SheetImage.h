#pragma once
// An RGB picture in memory that the sheet is assembled in and saved from.
#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    uint8_t r, g, b;
};

class SheetImage {
public:
    SheetImage(int width, int height, const Rgb& background);

    // Clipped to the picture.
    void fill(int x, int y, int width, int height, const Rgb& colour);
    // Copies a block of RGBA pixels, rows top to bottom, with its top left at (x, y).
    void paste(int x, int y, int width, int height, const uint8_t* rgba);
    void save(const std::string& path) const;

    int width;
    int height;
    std::vector<uint8_t> pixels; // RGB, rows top to bottom
};
