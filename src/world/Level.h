#pragma once
// The world of one mission: its HUD elements, the cut-scene state, the two friendly ships, the
// three wave lists and the template entities of the enemies to come.
#include <OgreQuaternion.h>
#include <OgreString.h>
#include <OgreVector.h>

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
struct Mission;
struct WaveEnemy;

class Level {
public:
    // missionNumber is 1 to 8; any other is an engine failure.
    explicit Level(int missionNumber);

    // Both tear the mission down and hand the screen to the story; the caller then deletes the
    // level.
    void missionWon();
    void missionLost();
    EnemyShip* findEnemy(const Ogre::String& entityName);
    bool hasMoreWaves() const;
    // Spawns the next wave of the mission being flown and ends the cut-scene flight.
    void spawnNextWave();
    void startFlyBy();
    void endFlyBy();
    void showCommanderSmile(int missionNumber);
    void showCommanderPortrait(int missionNumber);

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

    const Mission* mission = nullptr; // the row of the mission table being flown

private:
    void createLights();
    void findHudElements();
    void setUpMission();
    Ogre::Vector3 spawnPoint(const WaveEnemy& row) const;
    void spawnWave(int missionNumber, int wave, std::vector<EnemyShip>& list);
    void destroyTemplates();
    void hideFlightElements();
    void showFlightElements();
};
