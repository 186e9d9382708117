#pragma once
// One ship on the sheet's stage, set up as the game sets it up from its tables: the ship's node
// with its scale, the thruster node with its emitters, and for the player's fighters the camera
// node carrying a chase camera placed as the game places its own.
#include "ships/EnemyTypes.h"
#include "ships/ShipTypes.h"

#include <Ogre.h>

#include <string>
#include <vector>

struct SheetShip {
    std::string name;
    std::string mesh;
    bool player;
    float nodeScale;
    const ThrusterLook* thruster;
    Ogre::Vector3 thrusterPosition;
    float thrusterScale;
    Ogre::Vector3 cameraOffset; // the player's fighters only
    float cruiseSpeed;          // along the ship's nose, while the plume is drawn out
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
    Ogre::Entity* entity = nullptr;
    Ogre::SceneNode* shipNode = nullptr;
    Ogre::SceneNode* thrusterNode = nullptr;
    Ogre::ParticleSystem* thrusters = nullptr;
    Ogre::SceneNode* cameraNode = nullptr;
    Ogre::Camera* chaseCamera = nullptr;
};
