/*
 * Keeps the sheet as packed RGB bytes. The constructor paints the background with fill, and paste
 * routes every RGBA pixel through fill so that both share its clipping; save hands the buffer to
 * Ogre.
 */
#include "SheetImage.h"

#include <Ogre.h>

#include <algorithm>

SheetImage::SheetImage(int width, int height, const Rgb& background)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height * 3) {
    fill(0, 0, width, height, background);
}

void SheetImage::fill(int x, int y, int w, int h, const Rgb& colour) {
    for (int row = std::max(0, y); row < std::min(height, y + h); ++row)
        for (int column = std::max(0, x); column < std::min(width, x + w); ++column) {
            // Three bytes per pixel, row after row: pixel (2, 1) of a 320-wide picture starts at
            // byte (1 × 320 + 2) × 3 = 966.
            uint8_t* p = &pixels[(static_cast<size_t>(row) * width + column) * 3];
            p[0] = colour.r;
            p[1] = colour.g;
            p[2] = colour.b;
        }
}

void SheetImage::paste(int x, int y, int w, int h, const uint8_t* rgba) {
    for (int row = 0; row < h; ++row)
        for (int column = 0; column < w; ++column) {
            const uint8_t* source = rgba + (static_cast<size_t>(row) * w + column) * 4;
            // The alpha byte is dropped, and pixels that fall outside the picture are skipped by
            // fill's clipping.
            fill(x + column, y + row, 1, 1, {source[0], source[1], source[2]});
        }
}

void SheetImage::save(const std::string& path) const {
    Ogre::Image image;
    image.loadDynamicImage(const_cast<uint8_t*>(pixels.data()), width, height, 1, Ogre::PF_BYTE_RGB);
    image.save(path);
}
