#pragma once
// The engine as the contact sheets need it: the GL render system in a small window of its own
// (only for the GL context), the game's resources, one scene with one camera, and off-screen
// targets of any size to render into.
#include <OgreImage.h>

#include <string>

namespace Ogre {
class Camera;
class LogManager;
class OverlaySystem;
class RenderWindow;
class Root;
class SceneManager;
class SceneNode;
} // namespace Ogre

class SheetEngine {
public:
    // Reads "plugins.cfg" and "resources.cfg" from the working folder.
    SheetEngine();
    ~SheetEngine();

    SheetEngine(const SheetEngine&) = delete;
    SheetEngine& operator=(const SheetEngine&) = delete;

    // One frame of the scene and the overlays as a window of that size would show it.
    Ogre::Image render(int width, int height);

    Ogre::LogManager* log = nullptr;
    Ogre::Root* root = nullptr;
    Ogre::RenderWindow* window = nullptr;
    Ogre::OverlaySystem* overlaySystem = nullptr;
    Ogre::SceneManager* sceneManager = nullptr;
    Ogre::Camera* camera = nullptr;
    Ogre::SceneNode* cameraNode = nullptr;
};
