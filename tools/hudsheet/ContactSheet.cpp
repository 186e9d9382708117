/*
 * Keeps one RGB picture cleared to a dark grey, pastes rendered panels into its rectangles with
 * bilinear scaling, and writes the result out; each placed panel must fit inside the picture.
 */
#include "ContactSheet.h"

#include <cstring>

static const unsigned char BACKGROUND_GREY = 40;

ContactSheet::ContactSheet(int width, int height) : image(Ogre::PF_BYTE_RGB, width, height) {
    std::memset(image.getData(), BACKGROUND_GREY, image.getSize());
}

void ContactSheet::place(const Ogre::Image& panel, int x, int y, float scale) {
    // The size is rounded to the nearest pixel, so 800 at scale 0.5 gives 400.5, which becomes
    // 400.
    const int width = static_cast<int>(panel.getWidth() * scale + 0.5f);
    const int height = static_cast<int>(panel.getHeight() * scale + 0.5f);
    const Ogre::PixelBox area = image.getPixelBox().getSubVolume(Ogre::Box(x, y, x + width, y + height));
    Ogre::Image::scale(panel.getPixelBox(), area, Ogre::Image::FILTER_BILINEAR);
}

void ContactSheet::save(const std::string& path) {
    image.save(path);
}
