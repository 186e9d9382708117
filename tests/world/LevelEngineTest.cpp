/*
 * Checks the campaign's wave table and the Level a mission builds: the objects, templates, traces
 * and music it sets up, the waves spawnNextWave brings, the outcome it reports and what deleting
 * it leaves behind. A Level is built for a mission number and a difficulty, preloads one hidden
 * entity per wave enemy, then brings one wave per spawnNextWave call up to WAVES_PER_MISSION,
 * showing the boss portrait with the last. outcome() turns to won once the last wave's enemies are
 * gone and to lost once both friendly ships are gone, a win taking precedence. Deleting the Level
 * must remove everything of the mission and leave the cameras for the next one.
 */
#include "world/Level.h"

#include "flow/GameController.h"
#include "input/Controls.h"
#include "session/AppState.h"
#include "ships/EnemyShip.h"
#include "ships/EnemyTypes.h"
#include "ships/MainShip.h"
#include "ships/PartnerShip.h"
#include "support/MissionFixtures.h"
#include "world/Missions.h"

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreOverlay.h>
#include <OgreOverlayElement.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One frame's time step, passed to move.
const float FRAME = 0.05f;
// A ship's wreck burns for nine steps when nothing drives its particles.
const int WRECK_STEPS = 9;

// The wave rows of a mission, or of one of its waves (0: all), in table order.
std::vector<const WaveEnemy*> rowsOf(int mission, int wave = 0) {
    std::vector<const WaveEnemy*> rows;
    for (size_t i = 0; i < waveEnemyCount; ++i) {
        const WaveEnemy& row = waveEnemies[i];
        // Wave 0 matches every wave; rows keep table order, which the index checks rely on.
        if (row.mission == mission && (wave == 0 || row.wave == wave))
            rows.push_back(&row);
    }
    return rows;
}

// The name a Level gives the hidden template for the enemy with this index.
std::string templateName(int index) {
    return "preloaded" + std::to_string(index);
}

TEST(WaveTable, EachMissionNumbersItsEnemiesOneTwoThreeWithKnownTypesThroughItsWaves) {
    for (size_t i = 0; i < waveEnemyCount; ++i) {
        // Every row must belong to a campaign mission, or the per-mission pass would skip it.
        EXPECT_GE(waveEnemies[i].mission, FIRST_MISSION) << "row " << i;
        EXPECT_LE(waveEnemies[i].mission, MISSION_COUNT) << "row " << i;
    }
    for (int mission = FIRST_MISSION; mission <= MISSION_COUNT; ++mission) {
        SCOPED_TRACE(mission);
        int index = 0;
        int wave = 1;
        for (const WaveEnemy* row : rowsOf(mission)) {
            // Indices within a mission run 1, 2, 3 with no gap, counting on across waves.
            EXPECT_EQ(row->index, ++index);
            EXPECT_NE(findEnemyType(row->type), nullptr) << row->type;
            // Waves never step back in table order: rows in waves 1, 1, 2, 3 pass, while 1, 2, 1
            // would fail.
            EXPECT_GE(row->wave, wave) << "enemy " << row->index << " counts before an earlier wave's";
            EXPECT_LE(row->wave, WAVES_PER_MISSION) << "enemy " << row->index;
            wave = row->wave;
        }
        // Every wave from 1 to WAVES_PER_MISSION needs at least one row.
        for (int w = 1; w <= WAVES_PER_MISSION; ++w)
            EXPECT_FALSE(rowsOf(mission, w).empty()) << "wave " << w << " brings nobody";
    }
}

TEST(Level, AMissionOutsideTheCampaignIsRefusedBeforeAnythingIsMade) {
    HeadlessGame session;
    // Counts taken before construction, so the checks afterwards prove the refused mission added
    // nothing.
    const size_t entities = entitiesNamed("").size();
    const size_t nodes = nodesNamed("").size();
    const size_t lights = game.sceneManager->getMovableObjects("Light").size();
    // One number just below the campaign's range and one just above it.
    for (int number : {FIRST_MISSION - 1, MISSION_COUNT + 1}) {
        SCOPED_TRACE(number);
        try {
            // The constructor must throw an Ogre::Exception naming the mission number; reaching
            // FAIL means it built.
            Level level(game, game, number, difficultyLevel(DEFAULT_DIFFICULTY));
            FAIL() << "a mission outside the campaign was built";
        } catch (const Ogre::Exception& e) {
            const std::string named = "mission " + std::to_string(number);
            EXPECT_NE(e.getFullDescription().find(named), std::string::npos) << e.getFullDescription();
        }
        EXPECT_EQ(entitiesNamed("").size(), entities);
        EXPECT_EQ(nodesNamed("").size(), nodes);
        EXPECT_EQ(game.sceneManager->getMovableObjects("Light").size(), lights);
        EXPECT_FALSE(game.missionOverlay->isVisible());
    }
}

TEST(Level, EachMissionBuildsWhatItsRowSays) {
    for (int number = FIRST_MISSION; number <= MISSION_COUNT; ++number) {
        const Mission& mission = *findMission(number);
        SCOPED_TRACE(number);
        // A fresh session per mission, so every count covers only this mission's objects.
        HeadlessGame session;
        Level* level = session.startMission(number);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->mission, &mission);
        EXPECT_EQ(level->mainShip->shipType, mission.shipType);
        EXPECT_EQ(level->partnerShip->shipType, mission.shipType);
        EXPECT_TRUE(game.missionOverlay->isVisible());
        EXPECT_TRUE(game.sceneManager->isSkyBoxEnabled());
        // No wave has come yet; the first spawnNextWave makes it 1.
        EXPECT_EQ(level->waveCounter, 0);
        EXPECT_TRUE(level->enemies.empty());
        EXPECT_EQ(level->outcome(), MISSION_GOING_ON);

        // One hidden template for each enemy the waves will bring, of its type's mesh.
        const std::vector<const WaveEnemy*> rows = rowsOf(number);
        // Exactly one template for each wave row of the mission.
        EXPECT_EQ(entitiesNamed("preloaded").size(), rows.size());
        for (const WaveEnemy* row : rows) {
            const std::string name = templateName(row->index);
            ASSERT_TRUE(game.sceneManager->hasEntity(name)) << name;
            Ogre::Entity* entity = game.sceneManager->getEntity(name);
            EXPECT_EQ(entity->getMesh()->getName(), findEnemyType(row->type)->templateMesh) << name;
            // Templates stay detached from the scene so they are never drawn; wave enemies share
            // their meshes.
            EXPECT_FALSE(entity->isAttached()) << name << " must never be drawn";
        }

        const std::vector<TraceRecord> built = session.traced("level");
        // The level records a single trace of what it was built from.
        ASSERT_EQ(built.size(), 1u);
        EXPECT_EQ(built[0].at("missionNumber"), std::to_string(number));
        EXPECT_EQ(built[0].at("shipType"), mission.shipType);
        EXPECT_EQ(built[0].at("skyBox"), mission.skyBox);
        EXPECT_EQ(built[0].at("music"), mission.music);
        const std::vector<TraceRecord> music = session.traced("music");
        ASSERT_FALSE(music.empty());
        EXPECT_EQ(music.back().at("file"), mission.music);
        // The mission's track is the last music request and it loops.
        EXPECT_EQ(music.back().at("loop"), "true");
    }
}

// The wave's names as the trace lists them: "<ship name>:<type>", comma separated.
std::string waveNames(const std::vector<const WaveEnemy*>& rows, const EnemyWave& enemies) {
    std::string names;
    // Stops at the shorter list, so a size mismatch still gives a string to compare.
    for (size_t k = 0; k < rows.size() && k < enemies.size(); ++k)
        names += (k ? "," : "") + enemies[k]->shipEntity->getName() + ":" + rows[k]->type;
    return names;
}

TEST(Waves, EachWaveBringsItsRowsAtTheirPointsFromTheirTemplatesAndTheLastOneTheCommander) {
    // The player moved and turned, so that relative points show.
    const Ogre::Quaternion turned(Ogre::Degree(90), Ogre::Vector3::UNIT_Y);
    const Ogre::Vector3 at(100, 20, -30);
    for (int number = FIRST_MISSION; number <= MISSION_COUNT; ++number) {
        const Mission& mission = *findMission(number);
        SCOPED_TRACE(number);
        HeadlessGame session;
        Level* level = session.startMission(number);
        MainShip* ship = level->mainShip;
        for (int wave = 1; wave <= WAVES_PER_MISSION; ++wave) {
            SCOPED_TRACE("wave " + std::to_string(wave));
            EXPECT_FALSE(level->hud->bossElement->isVisible());
            ASSERT_TRUE(level->hasMoreWaves());
            // Both the node and the ship's own position are set before every wave, so whichever
            // the level reads agrees.
            ship->shipNode->setPosition(at);
            ship->position = at;
            ship->shipNode->setOrientation(turned);
            // Cleared so only this wave's trace record remains.
            session.clearTrace();
            level->spawnNextWave();
            EXPECT_EQ(level->waveCounter, wave);

            const std::vector<const WaveEnemy*> rows = rowsOf(number, wave);
            ASSERT_EQ(level->enemies.size(), rows.size());
            for (size_t k = 0; k < rows.size(); ++k) {
                const WaveEnemy& row = *rows[k];
                const EnemyShip& enemy = *level->enemies[k];
                SCOPED_TRACE(row.index);
                EXPECT_EQ(enemy.shipIndex, row.index);
                EXPECT_EQ(enemy.shipType, row.type);
                // A relative point is the player's position turned by his orientation, plus the
                // point, which is not turned.
                const Ogre::Vector3 expected =
                    row.placement == ABSOLUTE ? row.point : turned * at + row.point;
                // With a 90-degree turn about y, (100, 20, -30) becomes (-30, 20, -100), so a
                // relative row at (0, 0, -500) lands at (-30, 20, -600).
                EXPECT_TRUE(enemy.shipNode->getPosition().positionEquals(expected, 1e-3f))
                    << enemy.shipNode->getPosition() << " != " << expected;
                // The enemy shares its template's mesh object, not just its name.
                EXPECT_EQ(enemy.shipEntity->getMesh(),
                          game.sceneManager->getEntity(templateName(row.index))->getMesh());
            }
            const std::vector<TraceRecord> spawned = session.traced("wave");
            ASSERT_EQ(spawned.size(), 1u);
            EXPECT_EQ(spawned[0].at("missionNumber"), std::to_string(number));
            EXPECT_EQ(spawned[0].at("wave"), std::to_string(wave));
            EXPECT_EQ(spawned[0].at("enemies"), waveNames(rows, level->enemies));
            if (wave < WAVES_PER_MISSION)
                level->enemies.clear(); // the wave shot down
        }
        EXPECT_FALSE(level->hasMoreWaves());
        // After the last wave the boss element shows only for missions with a portrait.
        EXPECT_EQ(level->hud->bossElement->isVisible(), mission.bossPortrait != nullptr);
        if (mission.bossPortrait) {
            EXPECT_EQ(level->hud->bossElement->getMaterialName(), mission.bossPortrait);
        }
    }
}

TEST(Waves, ASpawnAfterTheLastWaveSpawnsNothingAndOnlyEndsTheFlight) {
    HeadlessGame session;
    Level* level = session.startMission(1);
    for (int wave = 1; wave <= WAVES_PER_MISSION; ++wave)
        level->spawnNextWave();
    const size_t lastWave = level->enemies.size();
    // The fly-by is started first so the extra spawn can be seen to end it: its state is released
    // and its camera node removed.
    level->startFlyBy();
    level->spawnNextWave();
    // The counter stays on the last wave and no enemies are added.
    EXPECT_EQ(level->waveCounter, WAVES_PER_MISSION);
    EXPECT_EQ(level->enemies.size(), lastWave);
    EXPECT_EQ(level->flyByState, nullptr);
    EXPECT_FALSE(game.sceneManager->hasSceneNode("FlyingCamNode"));
}

// Both friendly ships explode together and burn out on the same step.
void loseBothShips(Level* level) {
    // Only the player's ship is exploded and moved; the partner must go with it, as the loss test
    // checks both life states.
    level->mainShip->explode();
    // WRECK_STEPS moves burn the wreck out to SHIP_GONE.
    for (int step = 0; step < WRECK_STEPS; ++step)
        level->mainShip->move(FRAME, 0, *game.controls);
}

TEST(Level, TheMissionIsWonOnceTheLastWaveIsGone) {
    HeadlessGame session;
    Level* level = quietMission(session, 1);
    for (int wave = 1; wave <= WAVES_PER_MISSION; ++wave) {
        level->spawnNextWave();
        EXPECT_EQ(level->outcome(), MISSION_GOING_ON) << "wave " << wave << " is flying";
        level->enemies.clear();
        EXPECT_EQ(level->outcome(), wave < WAVES_PER_MISSION ? MISSION_GOING_ON : MISSION_WON) << wave;
    }
}

TEST(Level, TheMissionIsLostOnceBothFriendlyShipsAreGone) {
    HeadlessGame session;
    Level* level = quietMission(session, 1);
    level->spawnNextWave();
    level->mainShip->explode();
    // A single step leaves the wrecks burning, and the mission still going on.
    level->mainShip->move(FRAME, 0, *game.controls);
    EXPECT_EQ(level->outcome(), MISSION_GOING_ON) << "the wrecks still burn";
    // Starts at 1 because one step was already taken, making WRECK_STEPS in all.
    for (int step = 1; step < WRECK_STEPS; ++step)
        level->mainShip->move(FRAME, 0, *game.controls);
    ASSERT_EQ(level->mainShip->lifeState, SHIP_GONE);
    ASSERT_EQ(level->partnerShip->lifeState, SHIP_GONE);
    EXPECT_EQ(level->outcome(), MISSION_LOST);
}

TEST(Level, AWinComesBeforeALoss) {
    HeadlessGame session;
    Level* level = quietMission(session, 1);
    for (int wave = 1; wave <= WAVES_PER_MISSION; ++wave)
        level->spawnNextWave();
    level->enemies.clear();
    loseBothShips(level);
    ASSERT_EQ(level->mainShip->lifeState, SHIP_GONE);
    // Both conditions hold at once, and outcome reports the win.
    EXPECT_EQ(level->outcome(), MISSION_WON);
}

// States a mission can be left in before the level is deleted.
enum MissionState { FIGHTING, IN_THE_FLY_BY, PLAYER_BURNING, PLAYER_GONE };

// The mission brought to a state, with shots in the air where ships still fly.
void bringTo(Level* level, MissionState state) {
    // Every state starts from a wave in flight, with shots fired from both sides and an enemy
    // exploding, so deletion meets live shots and a burning wreck.
    level->spawnNextWave();
    level->mainShip->fireLaser();
    level->mainShip->fireMissile();
    level->partnerShip->fireLaser();
    level->enemies[0]->fireLaser();
    level->enemies[0]->fireMissile();
    level->enemies[0]->explode();
    if (state == IN_THE_FLY_BY)
        level->startFlyBy();
    if (state == PLAYER_BURNING) {
        level->mainShip->explode();
        // One step of the wreck leaves the player mid-explosion, not yet gone.
        level->mainShip->move(FRAME, 0, *game.controls);
    }
    if (state == PLAYER_GONE)
        loseBothShips(level);
}

TEST(Level, DeletingTheLevelInAnyStateLeavesNothingOfTheMissionAndTheNextOneBuilds) {
    for (MissionState state : {FIGHTING, IN_THE_FLY_BY, PLAYER_BURNING, PLAYER_GONE}) {
        SCOPED_TRACE(state);
        HeadlessGame session;
        Level* level = quietMission(session, 2);
        bringTo(level, state);
        // Deleted by hand, with the controller's pointer cleared so nothing holds the freed level.
        delete level;
        game.controller->level = nullptr;

        // Deletion must leave no entity, particle system, node or light.
        EXPECT_TRUE(entitiesNamed("").empty());
        EXPECT_TRUE(particleSystemsNamed("").empty());
        EXPECT_TRUE(nodesNamed("").empty());
        EXPECT_TRUE(game.sceneManager->getMovableObjects("Light").empty());
        EXPECT_FALSE(game.sceneManager->hasAnimation("FlyingCameraTrack"));
        EXPECT_FALSE(game.sceneManager->hasAnimation("ExplosionCameraTrack"));
        EXPECT_FALSE(game.sceneManager->isSkyBoxEnabled());
        EXPECT_FALSE(game.missionOverlay->isVisible());
        EXPECT_FALSE(game.camera->isAttached()) << "the cameras outlive the mission";
        EXPECT_FALSE(game.externCamera->isAttached());

        // Another mission is built in the same session to show the deletion left the scene fit for
        // reuse.
        game.controller->level = new Level(game, game, 3, difficultyLevel(DEFAULT_DIFFICULTY));
        EXPECT_NO_THROW(game.controller->level->spawnNextWave());
        // The new level hangs the surviving camera from its own ship's camera node.
        EXPECT_EQ(game.camera->getParentSceneNode(), game.controller->level->mainShip->cameraNode);
    }
}

} // namespace
