#pragma once
// The player's fighter as the game builds it from the ship table: the hull on its node, the
// thrusters, and the camera node. The sheet's camera can sit where the game's camera rides.
#include <OgreVector.h>

class SheetEngine;
struct ShipType;
namespace Ogre {
class Entity;
class ParticleSystem;
class SceneNode;
} // namespace Ogre

class PlayerShip {
public:
    PlayerShip(SheetEngine& sheetEngine, const ShipType& shipType);
    ~PlayerShip();

    PlayerShip(const PlayerShip&) = delete;
    PlayerShip& operator=(const PlayerShip&) = delete;

    // Runs the thrusters for that long at the game's frame rate, so their flames have grown.
    void burn(float seconds);
    // The sheet's camera where the player's view is.
    void lookFromPlayersCamera();

    SheetEngine& engine;
    const ShipType& type;
    Ogre::SceneNode* node = nullptr;
    Ogre::Entity* hull = nullptr;
    Ogre::SceneNode* thrusterNode = nullptr;
    Ogre::ParticleSystem* thrusters = nullptr;
    Ogre::SceneNode* cameraNode = nullptr;
};
