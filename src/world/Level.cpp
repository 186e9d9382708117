#include "world/Level.h"

#include "audio/SoundManager.h"
#include "base/Trace.h"
#include "ships/EnemyShip.h"
#include "ships/EnemyTypes.h"
#include "ships/MainShip.h"
#include "ships/PartnerShip.h"
#include "ships/ShipNames.h"
#include "ships/ShipTypes.h"
#include "world/Missions.h"

#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreLight.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTextureManager.h>

static const Ogre::ColourValue MISSION_AMBIENT_LIGHT(0.95f, 0.95f, 0.95f, 1.0f);
static const float SKY_BOX_DISTANCE = 50;
static const float NO_SKY_BOX_DISTANCE = 5000;
static const char* const TEMPLATE_NAME_FORMAT = "preloaded%d";
static const char* const BOSS_LAUGH_SOUND = "sghignazz";

struct LightPlacement {
    const char* name;
    Ogre::Vector3 position;
};

static const LightPlacement missionLights[] = {
    {"Light1", Ogre::Vector3(5000, 200, 0)},
    {"Light2", Ogre::Vector3(-5000, -200, 0)},
};

static const Mission& requiredMission(int missionNumber) {
    const Mission* mission = findMission(missionNumber);
    if (!mission)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS,
                    "There is no mission " + Ogre::StringConverter::toString(missionNumber) + ".",
                    "Level::Level");
    return *mission;
}

// Frees what the previous scene loaded; it is reloaded on use.
static void unloadMaterials() {
    Ogre::MaterialManager::getSingleton().unloadAll();
    Ogre::TextureManager::getSingleton().unloadAll();
}

Level::Level(const Engine& engine, const GameFlow& flow, int missionNumber, const DifficultyLevel& difficulty)
    : engine(engine), flow(flow), difficulty(difficulty) {
    mission = &requiredMission(missionNumber);
    // Before the loading below, which takes long enough to be heard as a gap of silence.
    engine.soundManager->playChapterMusic(mission->music);
    unloadMaterials();
    createLights();
    hud.reset(new Hud(engine, *mission, *findShipType(mission->shipType)));
    createTemplates();
    engine.sceneManager->setSkyBox(true, mission->skyBox, SKY_BOX_DISTANCE, true, Ogre::Quaternion::IDENTITY,
                                   Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
    mainShip = new MainShip(engine, mission->shipType, this);
    partnerShip = new PartnerShip(mainShip, this);
    mainShip->tally = &stats;
    TraceLine("level")
        .field("missionNumber", mission->number)
        .field("shipType", mission->shipType)
        .field("skyBox", mission->skyBox)
        .field("music", mission->music)
        .field("difficulty", difficulty.name);
}

// The mirror of the constructor. Whatever state the mission is in, won, lost or cut short, every
// object it made goes; the wingman before the player, whose node carries it.
Level::~Level() {
    enemies.clear();
    releaseFlyBy();
    delete partnerShip;
    partnerShip = nullptr;
    delete mainShip;
    mainShip = nullptr;
    for (Ogre::Entity* entity : templates)
        engine.sceneManager->destroyEntity(entity);
    templates.clear();
    hud.reset();
    engine.sceneManager->setSkyBox(false, "", NO_SKY_BOX_DISTANCE, true, Ogre::Quaternion::IDENTITY,
                                   Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
    for (Ogre::Light* light : lights) {
        Ogre::SceneNode* node = light->getParentSceneNode();
        node->detachObject(light);
        engine.sceneManager->getRootSceneNode()->removeAndDestroyChild(node);
        engine.sceneManager->destroyLight(light);
    }
    lights.clear();
    engine.sceneManager->clearScene();
    Ogre::MeshManager::getSingleton().unloadAll();
    unloadMaterials();
}

void Level::createLights() {
    engine.sceneManager->setAmbientLight(MISSION_AMBIENT_LIGHT);
    for (const LightPlacement& placement : missionLights) {
        Ogre::Light* light = engine.sceneManager->createLight(placement.name);
        engine.sceneManager->getRootSceneNode()
            ->createChildSceneNode(placement.position)
            ->attachObject(light);
        lights.push_back(light);
    }
}

// One hidden entity for each enemy the waves will bring, in the order of their index, so that
// spawning only clones. The wave rows number their enemies 1, 2, 3 ... through the mission; a
// table that skips or repeats a number cannot be flown.
void Level::createTemplates() {
    for (size_t i = 0; i < waveEnemyCount; ++i) {
        const WaveEnemy& row = waveEnemies[i];
        if (row.mission != mission->number)
            continue;
        const EnemyType* type = findEnemyType(row.type);
        if (!type || row.index != static_cast<int>(templates.size()) + 1)
            OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS,
                        "The waves of mission " + Ogre::StringConverter::toString(mission->number) +
                            " do not number their enemies 1, 2, 3 ... with known types.",
                        "Level::createTemplates");
        templates.push_back(engine.sceneManager->createEntity(formattedName(TEMPLATE_NAME_FORMAT, row.index),
                                                              type->templateMesh));
    }
}

MissionOutcome Level::outcome() const {
    if (enemies.empty() && !hasMoreWaves())
        return MISSION_WON;
    if (mainShip->lifeState == SHIP_GONE && partnerShip->lifeState == SHIP_GONE)
        return MISSION_LOST;
    return MISSION_GOING_ON;
}

bool Level::hasMoreWaves() const {
    return waveCounter != WAVES_PER_MISSION;
}

void Level::spawnNextWave() {
    if (hasMoreWaves()) {
        ++waveCounter;
        // The enemy commander leads the last wave in.
        if (waveCounter == WAVES_PER_MISSION)
            hud->showBoss();
        spawnWave(waveCounter);
    }
    endFlyBy();
}

Ogre::Vector3 Level::spawnPoint(const WaveEnemy& row) const {
    if (row.placement == ABSOLUTE)
        return row.point;
    // The player's position turned by the ship's orientation; the offset itself is not turned.
    return mainShip->shipNode->getOrientation() * mainShip->position + row.point;
}

void Level::spawnWave(int wave) {
    TraceLine line("wave");
    line.field("missionNumber", mission->number).field("wave", wave);
    std::string names;
    for (size_t i = 0; i < waveEnemyCount; ++i) {
        const WaveEnemy& row = waveEnemies[i];
        if (row.mission != mission->number || row.wave != wave)
            continue;
        enemies.emplace_back(
            new EnemyShip(engine, row.type, spawnPoint(row), row.index, templates[row.index - 1], this));
        names += (names.empty() ? "" : ",") + enemies.back()->shipEntity->getName() + ":" + row.type;
    }
    line.field("enemies", names);
}

void Level::shipExploding(ShipCore& ship) {
    const bool lastWave = waveCounter == WAVES_PER_MISSION;
    if (ship.role == ROLE_PLAYER) {
        hud->hideCommander();
        if (lastWave) {
            hud->bossGloats();
            if (mission->bossPortrait)
                engine.soundManager->play(BOSS_LAUGH_SOUND);
        }
        // The wingman goes down with the player and plays the one explosion sound.
        if (partnerShip)
            partnerShip->explode();
        return;
    }
    if (ship.role != ROLE_ENEMY)
        return;
    hud->commanderSmiles();
    // The enemy commander's own ship in the last wave: his portrait goes with it.
    if (lastWave && mission->bossPortrait && static_cast<EnemyShip&>(ship).type->commander)
        hud->hideBoss();
}

void Level::shipGone(ShipCore& ship) {
    if (ship.role == ROLE_ENEMY)
        hud->commanderLooksOn();
}
