#include "support/HeadlessGame.h"

#include "app/GameController.h"
#include "base/GameState.h"
#include "input/Keyboard.h"
#include "ships/EnemyShip.h"
#include "ships/MainShip.h"
#include "ships/PartnerShip.h"
#include "world/Level.h"

#include <OgreEntity.h>
#include <OgreOverlayElement.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <gtest/gtest.h>

namespace {

// The campaign as a player meets it: an independent copy of the design, not the game's table.
struct MissionLook {
    int mission;
    const char* shipType;
    const char* energy;
    const char* crosshair;
    const char* missiles;
    const char* commander;
    const char* boss; // the portrait set on the hidden boss element
    size_t templates;
    const char* music;
};

const MissionLook missionLooks[] = {
    {1, "raptor", "Tholm/Raptor100", "Tholm/Mirino1", "Tholm/Missile4", "Tholm/Syria", "Tholm/Demine", 4,
     "battle1.mp3"},
    {2, "raptor", "Tholm/Raptor100", "Tholm/Mirino1", "Tholm/Missile4", "Tholm/Syria", "Tholm/Demine", 6,
     "battle1.mp3"},
    {3, "raptor", "Tholm/Raptor100", "Tholm/Mirino1", "Tholm/Missile4", "Tholm/Iceblack", "Tholm/Demine", 7,
     "battle1.mp3"},
    {4, "dominion", "Tholm/Dominion100", "Tholm/Mirino2", "Tholm/MissileB4", "Tholm/Gas", "Tholm/Metra", 7,
     "battle2.mp3"},
    {5, "dominion", "Tholm/Dominion100", "Tholm/Mirino2", "Tholm/MissileB4", "Tholm/Furius", "Tholm/Demine",
     7, "battle2.mp3"},
    {6, "dominion", "Tholm/Dominion100", "Tholm/Mirino2", "Tholm/MissileB4", "Tholm/Furius", "Tholm/Raiden",
     6, "battle2.mp3"},
    {7, "jemcruiser", "Tholm/Jemcruiser100", "Tholm/Mirino3", "Tholm/MissileB4", "Tholm/Boss", "Tholm/Demine",
     8, "battle3.mp3"},
    {8, "jemcruiser", "Tholm/Jemcruiser100", "Tholm/Mirino3", "Tholm/MissileB4", "Tholm/Boss", "Tholm/Sharad",
     10, "battle3.mp3"},
};

TEST(Level, EachMissionBuildsItsShipHudTemplatesAndMusic) {
    for (const MissionLook& look : missionLooks) {
        SCOPED_TRACE(look.mission);
        HeadlessGame session;
        Level* level = session.startMission(look.mission);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->mainShip->shipType, look.shipType);
        EXPECT_EQ(level->partnerShip->shipType, look.shipType);
        EXPECT_EQ(level->energyElement->getMaterialName(), look.energy);
        EXPECT_EQ(level->crosshairElement->getMaterialName(), look.crosshair);
        EXPECT_EQ(level->missileElement->getMaterialName(), look.missiles);
        EXPECT_EQ(level->commanderElement->getMaterialName(), look.commander);
        EXPECT_EQ(level->laserHeatElement->getMaterialName(), "Tholm/Bar0");
        EXPECT_EQ(level->bossElement->getMaterialName(), look.boss);
        EXPECT_FALSE(level->bossElement->isVisible()) << "the boss shows only with the last wave";
        ASSERT_EQ(level->preloadedEntities->size(), look.templates);
        for (Ogre::Entity* entity : *level->preloadedEntities)
            EXPECT_FALSE(entity->isAttached()) << entity->getName() << " must never be drawn";
        EXPECT_EQ(level->waveCounter, 0);
        EXPECT_TRUE(level->enemies->empty());
        EXPECT_TRUE(game.sceneManager->isSkyBoxEnabled());
        const std::vector<TraceRecord> music = session.traced("music");
        ASSERT_FALSE(music.empty());
        EXPECT_EQ(music.back().at("file"), look.music);
        EXPECT_EQ(music.back().at("loop"), "true");
    }
}

TEST(Level, CommanderPortraitsSmileAndReturnByMissionNumber) {
    HeadlessGame session;
    Level* level = session.startMission(5);
    level->showCommanderSmile(6);
    EXPECT_EQ(level->commanderElement->getMaterialName(), "Tholm/FuriusSmile");
    level->showCommanderPortrait(8);
    EXPECT_EQ(level->commanderElement->getMaterialName(), "Tholm/Boss");
    for (int outside : {0, 9}) {
        level->showCommanderSmile(outside);
        level->showCommanderPortrait(outside);
        EXPECT_EQ(level->commanderElement->getMaterialName(), "Tholm/Boss");
    }
}

// Spawns every wave at once, without the flights in between.
void spawnAllWaves(Level* level) {
    for (int wave = 0; wave < 3; ++wave) {
        ASSERT_TRUE(level->hasMoreWaves());
        level->spawnNextWave();
    }
    EXPECT_FALSE(level->hasMoreWaves());
}

struct WaveSizes {
    int mission;
    size_t sizes[3];
};

const WaveSizes waveSizes[] = {
    {1, {1, 1, 2}}, {2, {2, 2, 2}}, {3, {2, 2, 3}}, {4, {2, 2, 3}},
    {5, {2, 3, 2}}, {6, {2, 2, 2}}, {7, {2, 3, 3}}, {8, {3, 3, 4}},
};

TEST(Waves, EachMissionBringsItsThreeWavesWithEnemiesNumberedThroughTheMission) {
    for (const WaveSizes& mission : waveSizes) {
        SCOPED_TRACE(mission.mission);
        HeadlessGame session;
        Level* level = session.startMission(mission.mission);
        int index = 0;
        for (int wave = 1; wave <= 3; ++wave) {
            level->spawnNextWave();
            EXPECT_EQ(level->waveCounter, wave);
            ASSERT_EQ(level->enemies->size(), mission.sizes[wave - 1]);
            for (const EnemyShip& enemy : *level->enemies)
                EXPECT_EQ(enemy.shipIndex, ++index);
            // The last wave's ships stay for the next wave's check: free the names by hand.
            for (EnemyShip& enemy : *level->enemies)
                enemy.destroyAll();
            level->enemies->clear();
        }
        EXPECT_EQ(session.traced("wave").size(), 3u);
    }
}

TEST(Waves, AbsolutePointsIgnoreThePlayerAndRelativeOnesTurnHisPosition) {
    HeadlessGame session;
    Level* level = session.startMission(1);
    MainShip* ship = level->mainShip;
    const Ogre::Quaternion turned(Ogre::Degree(90), Ogre::Vector3::UNIT_Y);
    ship->shipNode->setPosition(100, 20, -30);
    ship->position = Ogre::Vector3(100, 20, -30);
    ship->shipNode->setOrientation(turned);

    level->spawnNextWave(); // one razor, absolute
    EXPECT_EQ((*level->enemies)[0].shipNode->getPosition(), Ogre::Vector3(640, 160, -650));
    level->enemies->front().destroyAll();
    level->enemies->clear();

    ship->shipNode->setOrientation(turned); // the flight's end restored the saved orientation
    level->spawnNextWave();                 // one razor, relative (140, 260, -1250)
    const Ogre::Vector3 expected = turned * Ogre::Vector3(100, 20, -30) + Ogre::Vector3(140, 260, -1250);
    EXPECT_TRUE((*level->enemies)[0].shipNode->getPosition().positionEquals(expected, 1e-3f));
}

TEST(Waves, TheFourthEnemyOfMissionFourIsBuiltFromTheFourthTemplate) {
    HeadlessGame session;
    Level* level = session.startMission(4);
    EXPECT_EQ((*level->preloadedEntities)[3]->getName(), "preloadedJalthi2");
    level->spawnNextWave();
    level->spawnNextWave();
    ASSERT_EQ(level->enemies->size(), 2u);
    const EnemyShip& fourth = (*level->enemies)[1];
    EXPECT_EQ(fourth.shipIndex, 4);
    EXPECT_EQ(fourth.shipType, "jalthi");
    EXPECT_EQ(fourth.shipEntity->getMesh()->getName(), "jalthi.mesh");
}

TEST(Waves, TheLastWaveOfABossMissionShowsTheEnemyCommander) {
    struct BossCase {
        int mission;
        const char* portrait; // null: never shown
        const char* lastType;
    };
    const BossCase cases[] = {
        {8, "Tholm/Sharad", "cylon"},
        {2, "Tholm/Demine", "demineship"},
        {3, nullptr, "jalthi"},
    };
    for (const BossCase& c : cases) {
        SCOPED_TRACE(c.mission);
        HeadlessGame session;
        Level* level = session.startMission(c.mission);
        level->bossElement->setMaterialName("Tholm/Demine_2");
        level->spawnNextWave();
        level->spawnNextWave();
        EXPECT_FALSE(level->bossElement->isVisible());
        level->spawnNextWave();
        EXPECT_EQ(level->enemies->back().shipType, c.lastType);
        if (!c.portrait) {
            EXPECT_FALSE(level->bossElement->isVisible());
            continue;
        }
        EXPECT_TRUE(level->bossElement->isVisible());
        EXPECT_EQ(level->bossElement->getMaterialName(), c.portrait);
    }
}

TEST(Waves, FindEnemyLooksOnlyInTheCurrentWave) {
    HeadlessGame session;
    Level* level = session.startMission(2);
    level->spawnNextWave();
    EXPECT_EQ(level->findEnemy("enemship1Razor"), &(*level->enemies)[0]);
    EXPECT_EQ(level->findEnemy("enemship2Razor"), &(*level->enemies)[1]);
    EXPECT_EQ(level->findEnemy("enemship3Razor"), nullptr);
    EXPECT_EQ(level->findEnemy("enemship1razor"), nullptr) << "names match exactly";
    for (EnemyShip& enemy : *level->enemies)
        enemy.destroyAll();
    level->enemies->clear();
    level->spawnNextWave();
    EXPECT_EQ(level->findEnemy("enemship1Razor"), nullptr);
    EXPECT_NE(level->findEnemy("enemship3Razor"), nullptr);
}

TEST(Waves, ASpawnAfterTheLastWaveSpawnsNothingAndOnlyEndsTheFlight) {
    HeadlessGame session;
    Level* level = session.startMission(1);
    spawnAllWaves(level);
    const size_t lastWave = level->enemies->size();
    level->startFlyBy();
    level->spawnNextWave();
    EXPECT_EQ(level->waveCounter, 3);
    EXPECT_EQ(level->enemies->size(), lastWave);
    EXPECT_EQ(level->flyByState, nullptr);
    EXPECT_FALSE(game.sceneManager->hasSceneNode("FlyingCamNode"));
}

} // namespace
