#pragma once
// The player's fighter built by the game itself (its MainShip, from the ship table): the hull on
// its node, the thrusters, the space dust and the camera node. The sheet runs its engine effects
// by hand, since no frame loop drives them, and can look from where the game's camera rides.
#include <OgreAxisAlignedBox.h>
#include <OgreVector.h>

class SheetEngine;
class MainShip;
struct ShipType;
namespace Ogre {
class Camera;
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
    // Flies the ship forward with its engines on for that long, as the game does while W is held.
    void thrust(float seconds);
    // The sheet's camera where the player's view is.
    void lookFromPlayersCamera();
    Ogre::AxisAlignedBox hullBounds() const;

    SheetEngine& engine;
    const ShipType& type;
    Ogre::Camera* riderCamera = nullptr; // the camera the game hangs on the ship
    MainShip* ship = nullptr;
};
