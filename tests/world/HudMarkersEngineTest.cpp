/*
 * Exercises the HUD markers in flight through a headless session: brackets with ranges round
 * enemies on screen, edge arrows for enemies off screen, the wingman's mark, the wave line and the
 * hit flash. Each test builds a quiet mission, places ships in the camera's frame, calls
 * Hud::track on the Level once per frame, then reads the overlay elements back by name through
 * hudElement. Positions are compared with spotOf on a HudLens read from the camera after tracking,
 * so the HUD and the test project with the same lens. Bracket and arrow slots are taken from 0 in
 * the order the enemies were added.
 */
#include "world/HudMarkers.h"

#include "flow/ScreenFlow.h"
#include "session/AppState.h"
#include "ships/EnemyShip.h"
#include "ships/MainShip.h"
#include "ships/PartnerShip.h"
#include "support/HeadlessGame.h"
#include "support/MissionFixtures.h"
#include "world/HudElements.h"
#include "world/HudFlash.h"
#include "world/Level.h"

#include <OgreBorderPanelOverlayElement.h>
#include <OgreCamera.h>
#include <OgreOverlay.h>
#include <OgreOverlayElement.h>
#include <OgreSceneNode.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Brackets are border panels named by a prefix plus the slot number; the cast lets tests read
// their border material.
Ogre::BorderPanelOverlayElement* bracket(int index) {
    return static_cast<Ogre::BorderPanelOverlayElement*>(
        hudElement(BRACKET_ELEMENT_PREFIX + std::to_string(index)));
}

// A bracket's range caption is its own element, named after the bracket plus a suffix.
std::string rangeOf(int index) {
    return hudElement(BRACKET_ELEMENT_PREFIX + std::to_string(index) + BRACKET_RANGE_SUFFIX)->getCaption();
}

Ogre::OverlayElement* arrow(int index) {
    return hudElement(EDGE_ARROW_ELEMENT_PREFIX + std::to_string(index));
}

// Counts visible slots among the first MARKED_ENEMY_LIMIT for any per-slot lookup; bracketElement
// exists because bracket returns the border panel type, not the plain element pointer this takes.
int shownCount(Ogre::OverlayElement* (*element)(int)) {
    int shown = 0;
    for (int i = 0; i < MARKED_ENEMY_LIMIT; ++i)
        shown += element(i)->isVisible() ? 1 : 0;
    return shown;
}

Ogre::OverlayElement* bracketElement(int index) {
    return bracket(index);
}

// Every mark the HUD moves over the flight.
std::vector<Ogre::OverlayElement*> flightMarks() {
    // Six single marks first, then one bracket and one arrow for each slot.
    std::vector<Ogre::OverlayElement*> marks = {
        hudElement(GUN_MARK_ELEMENT),    hudElement(LEAD_MARK_ELEMENT),  hudElement(STEER_MARK_ELEMENT),
        hudElement(FRIEND_MARK_ELEMENT), hudElement(WAVE_PLATE_ELEMENT), hudElement(HIT_FLASH_ELEMENT),
    };
    for (int i = 0; i < MARKED_ENEMY_LIMIT; ++i) {
        marks.push_back(bracket(i));
        marks.push_back(arrow(i));
    }
    return marks;
}

// The player flies in mission `number`, a little off the origin, with the camera settled on the
// ship and the invaders placed in the camera's own frame (x right, y up, ahead down -z).
class Flight {
public:
    explicit Flight(int number) {
        // Sets the wave counter to 1, where a freshly built mission sits at wave 0.
        level = quietMission(session, number);
        level->waveCounter = 1;
        // The ship is moved and turned off the world axes, so a projection that ignored the
        // camera's placement would fail.
        ship().shipNode->setPosition(50, 10, -30);
        ship().shipNode->setOrientation(Ogre::Quaternion(Ogre::Degree(20), Ogre::Vector3::UNIT_Y));
        // The lens is read after placing the ship, since the camera hangs from the ship.
        lens = lensOf(game.camera);
    }

    MainShip& ship() { return *level->mainShip; }

    EnemyShip& enemySeenAt(const char* type, const Ogre::Vector3& seen, int index) {
        // The inverse view turns a camera-frame point into the world, so (0, 0, -900) lands 900
        // units straight ahead of the camera.
        return addEnemy(level, type, lens.view.inverse() * seen, index);
    }

    void track() {
        level->hud->track(*level);
        // Refreshed after tracking so checks that follow use the camera of the frame just tracked.
        lens = lensOf(game.camera);
    }

    HeadlessGame session;
    Level* level = nullptr;
    HudLens lens;
};

TEST(Brackets, EveryInvaderOnScreenGetsABracketRoundItsVisibleHullWithItsRangeUnderIt) {
    Flight flight(1);
    EnemyShip& near = flight.enemySeenAt("razor", {-150, 40, -500}, 1);
    EnemyShip& far = flight.enemySeenAt("razor", {200, -60, -1400}, 2);
    flight.track();
    // Near and far take slots 0 and 1 in the order they were added, and nothing needs an arrow.
    ASSERT_EQ(shownCount(bracketElement), 2);
    EXPECT_EQ(shownCount(arrow), 0);
    const EnemyShip* ships[] = {&near, &far};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const EnemyShip& enemy = *ships[i];
        const ScreenSpot spot = spotOf(flight.lens, enemy.shipNode->getPosition());
        // The bracket is centred on the projected ship centre to within half a HUD unit.
        EXPECT_NEAR(centreOf(bracket(i)).x, spot.at.x, 0.5f);
        EXPECT_NEAR(centreOf(bracket(i)).y, spot.at.y, 0.5f);
        Ogre::Vector3 corners[8];
        hullCorners(enemy, corners);
        for (const Ogre::Vector3& corner : corners) {
            const HudPoint at = spotOf(flight.lens, corner).at;
            // Every projected hull corner must lie inside the bracket's half extents, with the
            // same half-unit slack.
            EXPECT_LE(std::fabs(at.x - spot.at.x), bracket(i)->getWidth() / 2 + 0.5f);
            EXPECT_LE(std::fabs(at.y - spot.at.y), bracket(i)->getHeight() / 2 + 0.5f);
        }
        const float range = flight.ship().shipNode->getPosition().distance(enemy.shipNode->getPosition());
        // The caption is the player-to-enemy distance rounded to the nearest ten: 523.4 gives
        // lround(52.34) = 52, shown as "520".
        EXPECT_EQ(rangeOf(i), std::to_string(std::lround(range / 10) * 10));
    }
    EXPECT_GT(bracket(0)->getWidth(), bracket(1)->getWidth()) << "the nearer looks bigger";
}

TEST(Brackets, AFarSpeckStillGetsABracketThatShows) {
    Flight flight(1);
    flight.enemySeenAt("razor", {0, 0, -6000}, 1);
    flight.track();
    ASSERT_TRUE(bracket(0)->isVisible());
    // At 6000 ahead the hull projects to a speck, so the width must come from the bracket's
    // minimum size rather than from the hull.
    EXPECT_GE(bracket(0)->getWidth(), 300.0f) << "3% of the screen's height at least";
}

TEST(Brackets, TheEnemyCommanderHasHisOwnColourAndTheLeadMarksTargetIsBrighter) {
    Flight flight(4);
    flight.enemySeenAt("ewing", {-300, 0, -900}, 1); // the commander's ship
    flight.enemySeenAt("razor", {300, 0, -900}, 2);
    flight.enemySeenAt("jalthi", {0, 0, -700}, 3); // straight ahead: the lead mark's
    flight.track();
    ASSERT_EQ(shownCount(bracketElement), 3);
    // Slots follow the order added: the commander's ship takes the boss colour, the razor the
    // plain colour, and the ship straight ahead the brighter target colour.
    EXPECT_EQ(bracket(0)->getBorderMaterialName(), bracketMaterials[BRACKET_BOSS]);
    EXPECT_EQ(bracket(1)->getBorderMaterialName(), bracketMaterials[BRACKET_ENEMY]);
    EXPECT_EQ(bracket(2)->getBorderMaterialName(), bracketMaterials[BRACKET_ENEMY_TARGET]);
}

TEST(EdgeArrows, AnInvaderOffScreenGetsAnArrowOnTheEdgeTheWayToTurn) {
    struct Case {
        Ogre::Vector3 seen;
        const char* material;
        int side; // +1 right or down, -1 left or up
        bool horizontal;
    } cases[] = {
        {{3000, 0, -500}, "Tholm/EnemyArrow4", 1, true},   // far right, ahead
        {{-300, 0, 400}, "Tholm/EnemyArrow12", -1, true},  // behind, to the left
        {{0, 500, 100}, "Tholm/EnemyArrow0", -1, false},   // above and behind
        {{0, -2000, -300}, "Tholm/EnemyArrow8", 1, false}, // far below
    };
    // A fresh Flight per case, so no arrow is left over from an earlier case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.material);
        Flight flight(1);
        flight.enemySeenAt("razor", c.seen, 1);
        flight.track();
        EXPECT_EQ(shownCount(bracketElement), 0);
        ASSERT_TRUE(arrow(0)->isVisible());
        // The number in the material is one of 16 directions clockwise from up: 0 up, 4 right, 8
        // down, 12 left.
        EXPECT_EQ(arrow(0)->getMaterialName(), c.material);
        const HudPoint at = centreOf(arrow(0));
        const float edge = c.horizontal ? hudHalfWidth(flight.lens) : HUD_HALF_HEIGHT;
        const float along = c.horizontal ? at.x : at.y;
        // The arrow's centre must lie in the outer 15% of the half extent on its side; for a half
        // width of 2000 units, between 1700 and 2000.
        EXPECT_GT(along * c.side, edge * 0.85f) << "near the edge";
        EXPECT_LT(along * c.side, edge) << "inside it";
    }
}

TEST(EdgeArrows, TheCommandersArrowIsInHisColour) {
    Flight flight(4);
    // Straight behind the camera, so he gets an arrow and no bracket.
    flight.enemySeenAt("ewing", {0, 0, 500}, 1);
    flight.track();
    ASSERT_TRUE(arrow(0)->isVisible());
    // rfind at position 0 checks that the material starts with the boss prefix, whatever direction
    // number follows.
    EXPECT_EQ(arrow(0)->getMaterialName().rfind(BOSS_ARROW_MATERIAL_PREFIX, 0), 0u);
}

TEST(FriendMark, MarksTheWingmanWhileHeIsOnScreen) {
    Flight flight(1);
    flight.enemySeenAt("razor", {0, 0, -900}, 1);
    Ogre::SceneNode* wingman = flight.level->partnerShip->shipNode;
    wingman->setPosition(-600, 100, -2500); // in the player's node, scaled by its 0.2
    flight.track();
    const Ogre::OverlayElement* mark = hudElement(FRIEND_MARK_ELEMENT);
    ASSERT_TRUE(mark->isVisible());
    // The derived position is the wingman's world position after his parent's transform, which is
    // where the HUD has to put the mark.
    const HudPoint at = spotOf(flight.lens, wingman->_getDerivedPosition()).at;
    EXPECT_NEAR(centreOf(mark).x, at.x, 0.5f);
    EXPECT_NEAR(centreOf(mark).y, at.y, 0.5f);

    wingman->setPosition(0, 0, 3000);
    flight.track();
    EXPECT_FALSE(mark->isVisible()) << "behind the camera";
}

TEST(WaveLine, ShowsTheWaveOfThreeAndTheInvadersLeftInTheStorysLanguage) {
    Flight flight(1);
    flight.level->waveCounter = 2;
    flight.enemySeenAt("razor", {0, 0, -900}, 1);
    flight.enemySeenAt("razor", {100, 0, -900}, 2).lifeState = SHIP_FLYING + 3; // exploding
    flight.enemySeenAt("razor", {-100, 0, -900}, 3);
    // With english false the line is written in Italian; either way only the two ships not
    // exploding are counted.
    game.english = false;
    flight.track();
    EXPECT_TRUE(hudElement(WAVE_PLATE_ELEMENT)->isVisible());
    // The 3 after the slash is the mission's wave count.
    EXPECT_EQ(std::string(hudElement(WAVE_LINE_ELEMENT)->getCaption()), "ONDATA 2/3   NEMICI 2");
    game.english = true;
    flight.track();
    EXPECT_EQ(std::string(hudElement(WAVE_LINE_ELEMENT)->getCaption()), "WAVE 2/3   ENEMIES 2");
}

TEST(FlightMarks, RestInTheCutSceneAfterThePlayersDeathAndInTheStory) {
    HeadlessGame session;
    Level* level = quietMission(session, 1);
    addEnemy(level, "razor", {0, 0, -900}, 1);
    level->hud->track(*level);
    EXPECT_TRUE(hudElement(GUN_MARK_ELEMENT)->isVisible()) << "flying";
    EXPECT_TRUE(bracket(0)->isVisible());

    // The cut-scene the game runs before a wave.
    level->enemies.clear();
    // With no enemies left, one game frame moves on to the cut-scene before the next wave.
    session.frame();
    ASSERT_EQ(game.screen, SCREEN_CUTSCENE);
    // Every flight mark, each bracket and arrow slot included, must be hidden there.
    for (Ogre::OverlayElement* mark : flightMarks())
        EXPECT_FALSE(mark->isVisible()) << mark->getName() << " in the cut-scene";

    // As the game ends it: the wave comes in, the fly-by ends, the flight goes on.
    level->spawnNextWave();
    // Zeroing flyByFrames and showing the flight screen does by hand what the game does as the
    // cut-scene ends.
    level->flyByFrames = 0;
    showScreen(SCREEN_FLIGHT);
    level->enemies.clear();
    // Placed relative to the player's current position, which the wave may have changed.
    addEnemy(level, "razor", level->mainShip->shipNode->getPosition() + Ogre::Vector3(0, 0, -900), 2);
    level->hud->track(*level);
    EXPECT_TRUE(bracket(0)->isVisible()) << "back after it";

    // Once the player explodes, the next track hides every mark even with an enemy in view.
    level->mainShip->explode();
    level->hud->track(*level);
    for (Ogre::OverlayElement* mark : flightMarks())
        EXPECT_FALSE(mark->isVisible()) << mark->getName() << " after the player's death";

    // Dropping the level hides the whole mission overlay.
    session.dropLevel();
    EXPECT_FALSE(game.missionOverlay->isVisible()) << "the story shows no mission HUD";
}

TEST(HitFlash, AHitFlashesTheEdgesStrongerTheWeakerTheHullAndFades) {
    Flight flight(1);
    flight.enemySeenAt("razor", {0, 0, -900}, 1);
    MainShip& ship = flight.ship();
    // A hit is made by lowering energy between tracks, so the HUD sees it as a fall from the
    // energy it last saw.
    const int full = ship.energy;
    Ogre::OverlayElement* flash = hudElement(HIT_FLASH_ELEMENT);
    flight.track();
    EXPECT_FALSE(flash->isVisible()) << "no hit yet";

    ship.energy = full - 10;
    flight.track();
    ASSERT_TRUE(flash->isVisible());
    const std::string graze = flash->getMaterialName();
    // The material is the prefix plus the level for the share of hull left, here (full - 10) /
    // full.
    EXPECT_EQ(graze,
              HIT_FLASH_MATERIAL_PREFIX +
                  std::to_string(hitFlashLevel(hitFlashStrength(static_cast<float>(full - 10) / full))));
    // Counts tracks until the flash hides, capped at ten times its length so a flash that never
    // fades still ends the loop.
    int steps = 1;
    for (; flash->isVisible() && steps < 10 * HIT_FLASH_STEPS; ++steps)
        flight.track();
    // With HIT_FLASH_STEPS of 4, the hit track and three more show the flash and the fifth hides
    // it, leaving steps at 5.
    EXPECT_EQ(steps, HIT_FLASH_STEPS + 1) << "gone once the flash has run";

    ship.energy = full / 5;
    flight.track();
    ASSERT_TRUE(flash->isVisible());
    EXPECT_GT(flash->getMaterialName(), graze) << "a hit on a weak hull flashes harder";
    // At a fifth of the hull the flash reaches the top level.
    EXPECT_EQ(flash->getMaterialName(), HIT_FLASH_MATERIAL_PREFIX + std::to_string(HIT_FLASH_LEVELS));
}

TEST(HitFlash, StrengthGrowsAsTheHullWeakensAndEveryStrengthHasAPicture) {
    float previous = 0;
    // Walks the hull share down from 1 in steps of 0.1; float rounding can stop the loop just
    // above zero, so zero is checked separately afterwards.
    for (float share = 1.0f; share >= 0.0f; share -= 0.1f) {
        const float strength = hitFlashStrength(share);
        // Strength must not fall as the share falls, with a small slack for float rounding.
        EXPECT_GT(strength, previous - 1e-6f);
        EXPECT_GT(hitFlashLevel(strength), 0);
        EXPECT_LE(hitFlashLevel(strength), HIT_FLASH_LEVELS);
        previous = strength;
    }
    // Level 0 for zero strength means no picture, while any share from 1 down to 0 gets a level
    // from 1 up to HIT_FLASH_LEVELS.
    EXPECT_EQ(hitFlashLevel(0), 0);
    EXPECT_EQ(hitFlashLevel(hitFlashStrength(0)), HIT_FLASH_LEVELS) << "a wreck's flash is the strongest";
}

} // namespace
