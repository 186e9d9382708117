#pragma once
// The per-frame game logic outside the presentation: the story while in dialog mode, the
// creation of a requested level, and the mission itself.
#include <OgreFrameListener.h>

class CollisionManager;
class Level;

class GameController {
public:
    GameController();
    void update(const Ogre::FrameEvent& event);

    float wingmanTimer = 0; // seconds into the wingman's manoeuvre cycle
    CollisionManager* collisionManager = nullptr;
    Level* level = nullptr; // the mission being flown
};
