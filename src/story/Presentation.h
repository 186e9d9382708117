#pragma once
// The first screen: a slowly turning sky box behind the title and the four-entry main menu
// (Start, Continue, Autosave, Language), with the menu music playing.
#include <OgreColourValue.h>

namespace Ogre {
class Overlay;
class OverlayElement;
class SceneNode;
} // namespace Ogre

class Presentation {
public:
    Presentation();
    void update(float dt);
    void refreshMenu();

    Ogre::Overlay* menuOverlay = nullptr;
    Ogre::OverlayElement* titleElement = nullptr;
    Ogre::OverlayElement* startItem = nullptr;
    Ogre::OverlayElement* continueItem = nullptr;
    Ogre::OverlayElement* autosaveItem = nullptr;
    Ogre::OverlayElement* languageItem = nullptr;
    int selectedItem = 1;
    Ogre::ColourValue normalColour = Ogre::ColourValue::White;
    Ogre::SceneNode* cameraNode = nullptr;
};

// Overlays are looked up by name; a missing one is an engine failure like any missing resource.
Ogre::Overlay* findOverlay(const char* name);
