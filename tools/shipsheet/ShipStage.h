#pragma once
// One ship on the sheet's stage, built by the game itself from its tables: the player's fighters
// as MainShip (with the camera riding on them), the invaders as EnemyShip. The stage flies the
// ship ahead and runs its thrusters by hand, since no frame loop drives them.
#include "ships/EnemyTypes.h"
#include "ships/ShipTypes.h"

#include <Ogre.h>

#include <string>
#include <vector>

class ShipCore;

struct SheetShip {
    std::string name;
    std::string mesh;
    bool player;
    float nodeScale;
};

// The three fighters, then the six invaders, all from the game's tables.
std::vector<SheetShip> sheetShips();

class ShipStage {
public:
    ShipStage(Ogre::SceneManager* sceneManager, const SheetShip& ship);
    ~ShipStage();

    // Flies the ship ahead for a while so that its thruster plume streams out behind it.
    void cruise(float seconds);
    Ogre::AxisAlignedBox worldBounds() const;
    // The ship's direction of flight in the world.
    Ogre::Vector3 nose() const;
    size_t triangleCount() const;

    Ogre::SceneManager* sceneManager;
    SheetShip ship;
    ShipCore* built = nullptr;
    Ogre::Entity* enemyTemplate = nullptr;
    Ogre::Entity* entity = nullptr;
    Ogre::Camera* chaseCamera = nullptr; // the player's fighters only
};
