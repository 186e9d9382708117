#pragma once
// What the game's objects need of the engine, in the spirit of an import table: the application
// fills it at set-up, and each owner hands it on to what it makes (the controller to the level,
// the level to its ships, a ship to its shots). Nothing from base to world reaches for it any
// other way.
namespace Ogre {
class SceneManager;
class Camera;
class Viewport;
class Overlay;
} // namespace Ogre

class SoundManager;

struct Engine {
    Ogre::SceneManager* sceneManager = nullptr;
    SoundManager* soundManager = nullptr;
    Ogre::Camera* camera = nullptr;          // the player's: behind the ship, and the menu's
    Ogre::Camera* externCamera = nullptr;    // cut-scene flights and the wreck's last look
    Ogre::Viewport* viewport = nullptr;      // none without a window
    Ogre::Overlay* storyOverlay = nullptr;   // the dialog board
    Ogre::Overlay* missionOverlay = nullptr; // the HUD
};
