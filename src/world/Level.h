#pragma once
// The world of one mission: its HUD elements, the cut-scene state, the two friendly ships, the
// three wave lists and the template entities of the enemies to come.
#include <OgreQuaternion.h>

#include <cstdint>
#include <vector>

namespace Ogre {
class OverlayElement;
class AnimationState;
class Entity;
} // namespace Ogre
class MainShip;
class PartnerShip;
class EnemyShip;

class Level {
public:
    explicit Level(int missionNumber);

    Ogre::OverlayElement* energyElement = nullptr;
    Ogre::OverlayElement* commanderElement = nullptr;
    Ogre::OverlayElement* friendElement = nullptr;
    Ogre::OverlayElement* bossElement = nullptr;
    Ogre::OverlayElement* laserHeatElement = nullptr;
    Ogre::OverlayElement* missileElement = nullptr;
    Ogre::OverlayElement* crosshairElement = nullptr;
    Ogre::AnimationState* flyByState = nullptr;
    int32_t flyByFrames = 0;
    MainShip* mainShip = nullptr;
    std::vector<EnemyShip>* enemies = nullptr;
    std::vector<EnemyShip>* wave1Enemies = nullptr;
    std::vector<EnemyShip>* wave2Enemies = nullptr;
    std::vector<EnemyShip>* wave3Enemies = nullptr;
    std::vector<Ogre::Entity*>* preloadedEntities = nullptr;
    int32_t waveCounter = 0;
    Ogre::Quaternion savedShipOrientation = Ogre::Quaternion::IDENTITY;
    PartnerShip* partnerShip = nullptr;
};
