#pragma once
// The world of one mission: its lights and sky, the HUD, the two friendly ships, the wave that
// is flying, the hidden template entities of the enemies to come, and the cut-scene before each
// wave. What the constructor sets up, the destructor tears down. The level tells how the mission
// stands; the game controller turns that into story.
#include "base/Engine.h"
#include "base/MissionStats.h"
#include "base/Screen.h"
#include "ships/Difficulty.h"
#include "ships/EnemyFleet.h"
#include "ships/ShipCore.h"
#include "world/Hud.h"

#include <OgreQuaternion.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Ogre {
class AnimationState;
class Entity;
class Light;
} // namespace Ogre
class MainShip;
class PartnerShip;
class EnemyShip;
struct Mission;
struct WaveEnemy;

enum MissionOutcome { MISSION_GOING_ON, MISSION_WON, MISSION_LOST };

class Level : public ShipListener {
public:
    // missionNumber is 1 to 8; any other is an engine failure. The mission is flown at that
    // level of difficulty from start to end. engine and flow are the application's and outlive
    // the level: it hands the engine on to its ships and its HUD, which reads flow's screen and
    // language.
    Level(const Engine& engine, const GameFlow& flow, int missionNumber, const DifficultyLevel& difficulty);
    ~Level() override;
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // Won once the last wave is gone, lost once both friendly ships are; a win comes first.
    MissionOutcome outcome() const;
    bool hasMoreWaves() const;
    // Spawns the next wave and ends the cut-scene flight.
    void spawnNextWave();
    void startFlyBy();
    void endFlyBy();

    void shipExploding(ShipCore& ship) override;
    void shipGone(ShipCore& ship) override;

    const Engine& engine;
    const GameFlow& flow;
    const Mission* mission = nullptr; // the row of the mission table being flown
    const DifficultyLevel difficulty;
    std::unique_ptr<Hud> hud;
    MainShip* mainShip = nullptr;
    PartnerShip* partnerShip = nullptr;
    EnemyWave enemies; // the wave flying now
    int32_t waveCounter = 0;
    Ogre::AnimationState* flyByState = nullptr;
    int32_t flyByFrames = 0;
    MissionStats stats; // what the player did, counted as it happens

private:
    void createLights();
    void createTemplates();
    Ogre::Vector3 spawnPoint(const WaveEnemy& row) const;
    void spawnWave(int wave);
    void releaseFlyBy();

    std::vector<Ogre::Light*> lights;
    std::vector<Ogre::Entity*> templates; // by the enemies' index in the mission, from 1
    Ogre::Quaternion savedShipOrientation = Ogre::Quaternion::IDENTITY;
};
