#pragma once
// The per-frame game logic outside the presentation: the story while in dialog mode, the
// creation of a requested level, and the mission itself: waves and cut-scenes, the end of the
// mission with the save file, collisions, flight, fire, the HUD gauges, the enemies, the wingman.
#include <OgreFrameListener.h>

#include <string>

namespace Ogre {
class OverlayElement;
}
class CollisionManager;
class Level;

class GameController {
public:
    GameController();
    void update(const Ogre::FrameEvent& event);

    float wingmanTimer = 0; // seconds into the wingman's manoeuvre cycle
    CollisionManager* collisionManager = nullptr;
    Level* level = nullptr; // the mission being flown

private:
    bool updateWaves(const Ogre::FrameEvent& event);
    void endMission(bool won);
    void flyMission(const Ogre::FrameEvent& event);
    void setGauge(Ogre::OverlayElement* gauge, const std::string& material, const char* name);
    void steerWingman(float dt);
};
