#include "world/Level.h"

#include "audio/SoundManager.h"
#include "base/GameState.h"
#include "base/Trace.h"
#include "ships/EnemyShip.h"
#include "ships/MainShip.h"
#include "ships/PartnerShip.h"
#include "ships/ShipTypes.h"
#include "story/DialogManager.h"
#include "world/HudGauges.h"
#include "world/Missions.h"

#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreLight.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgreOverlay.h>
#include <OgreOverlayElement.h>
#include <OgreOverlayManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTextureManager.h>

static const Ogre::ColourValue MISSION_AMBIENT_LIGHT(0.95f, 0.95f, 0.95f, 1.0f);
static const float SKY_BOX_DISTANCE = 50;
static const float NO_SKY_BOX_DISTANCE = 5000;

struct LightPlacement {
    const char* name;
    Ogre::Vector3 position;
};

static const LightPlacement missionLights[] = {
    {"Light1", Ogre::Vector3(5000, 200, 0)},
    {"Light2", Ogre::Vector3(-5000, -200, 0)},
};

struct HudElement {
    Ogre::OverlayElement* Level::*member;
    const char* name;
    const char* defaultMaterial; // null: none set at construction
};

// In the order they are looked up. The defaults are the first mission's look; each mission then
// sets its own.
static const HudElement hudElements[] = {
    {&Level::energyElement, "Tholm/Energy", "Tholm/Raptor100"},
    {&Level::commanderElement, "Tholm/FriendImage", "Tholm/Presentation_1"},
    {&Level::bossElement, "Tholm/EnemyImage", "Tholm/Demine"},
    {&Level::friendElement, "Tholm/Friend", nullptr},
    {&Level::laserHeatElement, "Tholm/LaserHeat", "Tholm/Bar0"},
    {&Level::missileElement, "Tholm/Missile", "Tholm/Missile4"},
    {&Level::crosshairElement, "Tholm/Mirino", "Tholm/Mirino1"},
};

// The elements a cut-scene flight hides and brings back, in that order.
static Ogre::OverlayElement* Level::*const flightHiddenElements[] = {
    &Level::crosshairElement, &Level::missileElement,   &Level::energyElement,
    &Level::commanderElement, &Level::laserHeatElement,
};

static const char* const COMMANDER_SMILE_SUFFIX = "Smile";

Level::Level(int missionNumber) {
    mission = findMission(missionNumber);
    if (!mission)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS,
                    "There is no mission " + Ogre::StringConverter::toString(missionNumber) + ".",
                    "Level::Level");
    // Before the loading below, which takes long enough to be heard as a gap of silence.
    game.soundManager->playChapterMusic(mission->music);
    savedShipOrientation = Ogre::Quaternion::IDENTITY;
    // Free what the previous scene loaded; it is reloaded on use.
    Ogre::MaterialManager::getSingleton().unloadAll();
    Ogre::TextureManager::getSingleton().unloadAll();
    preloadedEntities = new std::vector<Ogre::Entity*>();
    waveCounter = 0;
    flyByFrames = 0;
    flyByState = nullptr;
    createLights();
    game.missionOverlay->show();
    findHudElements();
    bossElement->hide();
    setUpMission();
}

void Level::createLights() {
    game.sceneManager->setAmbientLight(MISSION_AMBIENT_LIGHT);
    for (const LightPlacement& placement : missionLights) {
        Ogre::Light* light = game.sceneManager->createLight(placement.name);
        game.sceneManager->getRootSceneNode()->createChildSceneNode(placement.position)->attachObject(light);
    }
}

void Level::findHudElements() {
    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    for (const HudElement& hud : hudElements)
        this->*hud.member = overlays.getOverlayElement(hud.name, false);
    for (const HudElement& hud : hudElements) {
        if (hud.defaultMaterial)
            (this->*hud.member)->setMaterialName(hud.defaultMaterial);
    }
}

void Level::setUpMission() {
    const ShipType* ship = findShipType(mission->shipType);
    energyElement->setMaterialName(ship->intactPicture);
    crosshairElement->setMaterialName(ship->crosshair);
    if (mission->bossPortrait)
        bossElement->setMaterialName(mission->bossPortrait);
    missileElement->setMaterialName(fullMagazineMaterial(*ship));
    for (size_t i = 0; i < enemyTemplateCount; ++i) {
        const EnemyTemplate& row = enemyTemplates[i];
        if (row.mission == mission->number)
            preloadedEntities->push_back(game.sceneManager->createEntity(row.entityName, row.mesh));
    }
    commanderElement->setMaterialName(mission->commander);
    wave1Enemies = new std::vector<EnemyShip>();
    game.sceneManager->setSkyBox(true, mission->skyBox, SKY_BOX_DISTANCE, true, Ogre::Quaternion::IDENTITY,
                                 Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
    mainShip = new MainShip(mission->shipType);
    partnerShip = new PartnerShip(mainShip);
    enemies = wave1Enemies;
    bossElement->hide();
    TraceLine("level")
        .field("missionNumber", mission->number)
        .field("shipType", mission->shipType)
        .field("skyBox", mission->skyBox)
        .field("music", mission->music);
}

EnemyShip* Level::findEnemy(const Ogre::String& entityName) {
    if (!enemies)
        return nullptr;
    for (EnemyShip& enemy : *enemies) {
        if (enemy.shipEntity && enemy.shipEntity->getName() == entityName)
            return &enemy;
    }
    return nullptr;
}

bool Level::hasMoreWaves() const {
    return waveCounter != WAVES_PER_MISSION;
}

void Level::spawnNextWave() {
    const int missionNumber = game.missionNumber;
    if (waveCounter == 0) {
        waveCounter = 1;
        spawnWave(missionNumber, waveCounter, *wave1Enemies);
        enemies = wave1Enemies;
    } else if (waveCounter == 1) {
        waveCounter = 2;
        wave2Enemies = new std::vector<EnemyShip>();
        spawnWave(missionNumber, waveCounter, *wave2Enemies);
        enemies = wave2Enemies;
    } else if (waveCounter == 2) {
        // The enemy commander leads the last wave in; the portrait may have changed meanwhile.
        const Mission* flown = findMission(missionNumber);
        if (flown && flown->bossPortrait) {
            bossElement->setMaterialName(flown->bossPortrait);
            bossElement->show();
        }
        waveCounter = 3;
        wave3Enemies = new std::vector<EnemyShip>();
        spawnWave(missionNumber, waveCounter, *wave3Enemies);
        enemies = wave3Enemies;
    }
    endFlyBy();
}

Ogre::Vector3 Level::spawnPoint(const WaveEnemy& row) const {
    if (row.placement == ABSOLUTE)
        return row.point;
    // The player's position turned by the ship's orientation; the offset itself is not turned.
    return mainShip->shipNode->getOrientation() * mainShip->position + row.point;
}

void Level::spawnWave(int missionNumber, int wave, std::vector<EnemyShip>& list) {
    TraceLine line("wave");
    line.field("missionNumber", missionNumber).field("wave", wave);
    std::string names;
    for (size_t i = 0; i < waveEnemyCount; ++i) {
        const WaveEnemy& row = waveEnemies[i];
        if (row.mission != missionNumber || row.wave != wave)
            continue;
        const size_t templateIndex = row.index - 1;
        if (templateIndex >= preloadedEntities->size())
            continue;
        list.push_back(EnemyShip(row.type, spawnPoint(row), row.index, (*preloadedEntities)[templateIndex]));
        names += (names.empty() ? "" : ",") + list.back().shipEntity->getName() + ":" + row.type;
    }
    line.field("enemies", names);
}

void Level::showCommanderSmile(int missionNumber) {
    const Mission* flown = findMission(missionNumber);
    if (flown)
        commanderElement->setMaterialName(std::string(flown->commander) + COMMANDER_SMILE_SUFFIX);
}

void Level::showCommanderPortrait(int missionNumber) {
    const Mission* flown = findMission(missionNumber);
    if (flown)
        commanderElement->setMaterialName(flown->commander);
}

void Level::destroyTemplates() {
    for (Ogre::Entity* entity : *preloadedEntities)
        game.sceneManager->destroyEntity(entity);
    delete preloadedEntities;
    preloadedEntities = nullptr;
}

void Level::missionWon() {
    // By now every wave list is empty: a wave spawns only when the one before is gone.
    delete wave1Enemies;
    delete wave2Enemies;
    delete wave3Enemies;
    wave1Enemies = wave2Enemies = wave3Enemies = enemies = nullptr;
    flyByState = nullptr;
    destroyTemplates();
    game.missionOverlay->hide();
    game.storyOverlay->show();
    // The player camera rides on the ship's camera node: keep it out of the teardown.
    mainShip->cameraNode->detachAllObjects();
    mainShip->destroyAll();
    delete mainShip;
    mainShip = nullptr;
    delete partnerShip;
    partnerShip = nullptr;
    game.sceneManager->destroyAllEntities();
    Ogre::MeshManager::getSingleton().unloadAll();
    Ogre::MaterialManager::getSingleton().unloadAll();
    Ogre::TextureManager::getSingleton().unloadAll();
    game.sceneManager->clearScene();
    TraceLine("missionWon").field("missionNumber", game.missionNumber);
    game.dialogMode = true;
    game.dialogManager->advance(game.missionNumber, game.dialogManager->lineIndex);
}

void Level::missionLost() {
    flyByState = nullptr;
    std::vector<EnemyShip>** waves[] = {&wave1Enemies, &wave2Enemies, &wave3Enemies};
    for (std::vector<EnemyShip>** wave : waves) {
        if (!*wave)
            continue;
        for (EnemyShip& enemy : **wave)
            enemy.destroyAll();
        delete *wave;
        *wave = nullptr;
    }
    enemies = nullptr;
    destroyTemplates();
    game.missionOverlay->hide();
    game.storyOverlay->show();
    // Both ships have finished exploding; what is left of them stays in the scene.
    delete mainShip;
    mainShip = nullptr;
    delete partnerShip;
    partnerShip = nullptr;
    game.sceneManager->setSkyBox(false, "", NO_SKY_BOX_DISTANCE, true, Ogre::Quaternion::IDENTITY,
                                 Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
    Ogre::MaterialManager::getSingleton().unloadAll();
    Ogre::TextureManager::getSingleton().unloadAll();
    TraceLine("missionLost").field("missionNumber", game.missionNumber);
    game.dialogMode = true;
    game.dialogManager->defeatMode = true;
    game.dialogManager->advance(game.missionNumber, game.dialogManager->lineIndex);
}

void Level::hideFlightElements() {
    for (Ogre::OverlayElement* Level::*member : flightHiddenElements)
        (this->*member)->hide();
}

void Level::showFlightElements() {
    for (Ogre::OverlayElement* Level::*member : flightHiddenElements)
        (this->*member)->show();
}
