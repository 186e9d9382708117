#include "world/HudAim.h"

#include "session/AppState.h"
#include "ships/EnemyShip.h"
#include "ships/EnemyTypes.h"
#include "ships/MainShip.h"
#include "support/HeadlessGame.h"
#include "support/MissionFixtures.h"
#include "world/HudElements.h"
#include "world/Level.h"

#include <OgreEntity.h>
#include <OgreOverlayElement.h>
#include <OgreSceneNode.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

// Finer than the game's step, so a bolt cannot jump a thin hull between two looks.
const float STEP = 1.0f / 240.0f;
const float FLIGHT_SECONDS = 8.0f;

// Turns the ship so its gun line runs through `point`. The middle of the muzzles turns with the
// ship, so a few rounds settle it.
void pointGunsAt(MainShip& ship, const Ogre::Vector3& point) {
    for (int round = 0; round < 4; ++round) {
        const GunLine gun = gunLineOf(ship);
        const Ogre::Quaternion turn = gun.direction.getRotationTo((point - gun.origin).normalisedCopy());
        ship.shipNode->setOrientation(turn * ship.shipNode->getOrientation());
    }
}

bool insideHull(const EnemyShip& enemy, const Ogre::Vector3& point) {
    const Ogre::Vector3 local = enemy.shipNode->_getFullTransform().inverse() * point;
    return enemy.shipEntity->getBoundingBox().contains(local);
}

// Fires one salvo and flies it and the target (straight on, at its speed) until a bolt is inside
// the target's visible hull or the bolts are spent.
bool salvoMeetsHull(MainShip& ship, EnemyShip& enemy) {
    ship.laserHeat = 0;
    ship.fireLaser();
    EXPECT_FALSE(ship.activeLasers.empty());
    for (float t = 0; t < FLIGHT_SECONDS && !ship.activeLasers.empty(); t += STEP) {
        enemy.move(STEP, 0, 0, ENEMY_SPEED);
        ship.updateLasers(STEP);
        for (const Laser& bolt : ship.activeLasers) {
            if (bolt.state == Laser::stateFlying && insideHull(enemy, bolt.node->getPosition()))
                return true;
        }
    }
    return false;
}

struct Crossing {
    int mission; // the ship type flown
    const char* type;
    Ogre::Vector3 start;   // from the player, who looks down -Z
    Ogre::Vector3 heading; // where the target flies
    bool leadNeeded;       // aiming at the target itself misses
};

// Named in the test's name by type and place, never by its bytes.
void PrintTo(const Crossing& c, std::ostream* out) {
    *out << c.type << " from " << c.start;
}

const Crossing crossings[] = {
    {1, "ewing", {300, 0, -700}, {-1, 0, 0}, true},
    {1, "ewing", {-450, 60, -650}, {1, 0, 0}, true},
    {4, "jalthi", {0, -250, -800}, {0, 1, 0}, true},
    {4, "razor", {150, 120, -500}, {-0.6f, -0.3f, 0.74f}, true},
    {7, "cylon", {-200, 0, -1000}, {0.8f, 0.2f, -0.565f}, true},
    {1, "ewing", {0, 0, -900}, {0, 0, 1}, false}, // head on: the lead is the target itself
};

class LeadMark : public testing::TestWithParam<Crossing> {};

TEST_P(LeadMark, ABoltFiredWithTheGunMarkOnTheLeadMarkMeetsATargetThatKeepsItsVelocity) {
    const Crossing& c = GetParam();
    HeadlessGame session;
    Level* level = quietMission(session, c.mission);
    MainShip& ship = *level->mainShip;
    EnemyShip& enemy = addEnemy(level, c.type, c.start, 1);
    enemy.shipNode->setOrientation(Ogre::Vector3::UNIT_Z.getRotationTo(c.heading.normalisedCopy()));

    // A player's hand: the muzzles swing with the ship, and the lead with them, so aiming
    // settles over a few corrections.
    for (int correction = 0; correction < 6; ++correction) {
        Ogre::Vector3 lead;
        ASSERT_TRUE(leadPoint(gunLineOf(ship), enemy, &lead));
        pointGunsAt(ship, lead);
    }
    // On the HUD: the gun mark sits on the lead mark.
    level->hud->track(*level);
    const Ogre::OverlayElement* gunMark = hudElement(GUN_MARK_ELEMENT);
    const Ogre::OverlayElement* leadMark = hudElement(LEAD_MARK_ELEMENT);
    ASSERT_TRUE(gunMark->isVisible());
    ASSERT_TRUE(leadMark->isVisible());
    EXPECT_NEAR(centreOf(gunMark).x, centreOf(leadMark).x, 5.0f);
    EXPECT_NEAR(centreOf(gunMark).y, centreOf(leadMark).y, 5.0f);
    // What the hints read off the HUD: an invader marked, the gun mark on the diamond.
    EXPECT_EQ(level->hud->sight.brackets, 1);
    EXPECT_TRUE(level->hud->sight.leadMark);
    EXPECT_TRUE(level->hud->sight.gunOnLead);

    EXPECT_TRUE(salvoMeetsHull(ship, enemy));
}

TEST_P(LeadMark, ABoltFiredAtTheTargetItselfFallsBehindACrossingTarget) {
    const Crossing& c = GetParam();
    if (!c.leadNeeded)
        GTEST_SKIP() << "head on, the target is its own lead";
    HeadlessGame session;
    Level* level = quietMission(session, c.mission);
    MainShip& ship = *level->mainShip;
    EnemyShip& enemy = addEnemy(level, c.type, c.start, 1);
    enemy.shipNode->setOrientation(Ogre::Vector3::UNIT_Z.getRotationTo(c.heading.normalisedCopy()));
    pointGunsAt(ship, enemy.shipNode->getPosition());
    EXPECT_FALSE(salvoMeetsHull(ship, enemy));
}

INSTANTIATE_TEST_SUITE_P(Crossings, LeadMark, testing::ValuesIn(crossings),
                         [](const testing::TestParamInfo<Crossing>& info) {
                             return std::string(info.param.type) + std::to_string(info.index);
                         });

TEST(LeadSolution, ATargetFasterThanTheBoltAndFleeingIsNeverMet) {
    Ogre::Vector3 meeting;
    EXPECT_FALSE(interceptPoint({0, 0, 0}, {0, 0, -500}, {0, 0, -300}, 270, &meeting));
    EXPECT_TRUE(interceptPoint({0, 0, 0}, {0, 0, -500}, {0, 0, 300}, 270, &meeting)) << "coming on, it is";
    EXPECT_TRUE(meeting.positionEquals({0, 0, -500 + 300 * 500.0f / 570}, 0.01f));
    EXPECT_TRUE(interceptPoint({0, 0, 0}, {0, 0, -540}, {0, 0, -135}, 270, &meeting))
        << "slower, in four seconds";
    EXPECT_TRUE(meeting.positionEquals({0, 0, -1080}, 0.01f));
}

TEST(GunLine, RunsFromTheMiddleOfTheMuzzlesAlongTheNose) {
    HeadlessGame session;
    Level* level = quietMission(session, 7); // three guns, none in the middle
    MainShip& ship = *level->mainShip;
    ship.shipNode->setPosition(10, 20, 30);
    ship.shipNode->setOrientation(Ogre::Quaternion(Ogre::Degree(90), Ogre::Vector3::UNIT_Y));
    const GunLine gun = gunLineOf(ship);
    // The jemcruiser's muzzles (-4, 8, -50), (20, 2, -45), (-29, 2, -45): their middle turned a
    // quarter left.
    const Ogre::Vector3 middle(-13.0f / 3, 4, -140.0f / 3);
    EXPECT_TRUE(gun.origin.positionEquals(
        Ogre::Vector3(10, 20, 30) + ship.shipNode->getOrientation() * middle, 1e-3f));
    EXPECT_TRUE(gun.direction.positionEquals(Ogre::Vector3(-1, 0, 0), 1e-4f)) << "the nose turned left";
}

TEST(SteeringMark, StandsOffTheCentreByTheMousesTurnTheWayTheShipTurns) {
    const float k = STEER_MARK_UNITS_PER_RATE;
    struct Case {
        float yaw, pitch;
        HudPoint at;
    } cases[] = {
        {0, 0, {0, 0}},
        {0.2f, 0, {-0.2f * k, 0}}, // turning left: left of the centre
        {-0.2f, 0, {0.2f * k, 0}}, // right
        {0, 0.3f, {0, -0.3f * k}}, // nose up: above
        {0, -0.3f, {0, 0.3f * k}}, // nose down: below
        {0.3f, -0.4f, {-0.3f * k, 0.4f * k}},
        {4.0f, 0, {-STEER_MARK_REACH, 0}},                            // stops at its reach
        {-3, -4, {0.6f * STEER_MARK_REACH, 0.8f * STEER_MARK_REACH}}, // the same way, cut short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.yaw << "," << c.pitch);
        const HudPoint at = steerMarkPoint(c.yaw, c.pitch);
        EXPECT_NEAR(at.x, c.at.x, 0.01f);
        EXPECT_NEAR(at.y, c.at.y, 0.01f);
    }
}

TEST(SteeringMark, TheHudShowsTheShipsMouseRatesWithATrailFromTheCentre) {
    HeadlessGame session;
    Level* level = quietMission(session, 1);
    MainShip& ship = *level->mainShip;
    addEnemy(level, "razor", {0, 0, -800}, 1);
    ship.mouseYawRate = -0.4f;
    ship.mousePitchRate = 0.2f;
    level->hud->track(*level);
    const Ogre::OverlayElement* mark = hudElement(STEER_MARK_ELEMENT);
    ASSERT_TRUE(mark->isVisible());
    EXPECT_NEAR(centreOf(mark).x, 0.4f * STEER_MARK_UNITS_PER_RATE, 0.5f);
    EXPECT_NEAR(centreOf(mark).y, -0.2f * STEER_MARK_UNITS_PER_RATE, 0.5f);
    for (int i = 0; i < STEER_TRAIL_COUNT; ++i) {
        const Ogre::OverlayElement* dot = hudElement(STEER_TRAIL_ELEMENTS[i]);
        EXPECT_TRUE(dot->isVisible());
        const float share = static_cast<float>(i + 1) / (STEER_TRAIL_COUNT + 1);
        EXPECT_NEAR(centreOf(dot).x, centreOf(mark).x * share, 0.5f);
        EXPECT_NEAR(centreOf(dot).y, centreOf(mark).y * share, 0.5f);
    }

    ship.mouseYawRate = ship.mousePitchRate = 0;
    level->hud->track(*level);
    EXPECT_TRUE(mark->isVisible()) << "at rest, on the centre";
    EXPECT_NEAR(centreOf(mark).x, 0, 0.5f);
    EXPECT_FALSE(hudElement(STEER_TRAIL_ELEMENTS[0])->isVisible()) << "no trail when nothing turns";
}

} // namespace
