#pragma once
// One picture made of rendered panels laid out in rows, each scaled as asked.
#include <OgreImage.h>

#include <string>

class ContactSheet {
public:
    ContactSheet(int width, int height);

    // Pastes `panel`, scaled by `scale`, with its top left corner at (x, y).
    void place(const Ogre::Image& panel, int x, int y, float scale);
    void save(const std::string& path);

    Ogre::Image image;
};
