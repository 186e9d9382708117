/*
 * Drives the level's fly-by cut-scene in a headless game and checks it against a separate copy of
 * the four camera flights. Level::startFlyBy picks a flight from the game's next std::rand() % 4,
 * builds the "FlyingCamNode" camera node and the "FlyingCameraTrack" spline animation, rolls the
 * ship, hides the flight HUD and drops keyboard holds and steering rates. Level::endFlyBy has to
 * undo all of it. Each test pairs every start with an end, because the node and animation names
 * are fixed and a later flight can only reuse them once they are free.
 */
#include "support/HeadlessGame.h"

#include "input/Controls.h"
#include "session/AppState.h"
#include "ships/MainShip.h"
#include "world/Level.h"

#include <OgreAnimation.h>
#include <OgreAnimationState.h>
#include <OgreAnimationTrack.h>
#include <OgreKeyFrame.h>
#include <OgreOverlayElement.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// An independent copy of the four flights: start offset and the key frames at 1.5, 3, 5, 8, 13 s.
struct Flight {
    // Offset from the ship's position where the camera begins; the sum is turned by the ship's
    // shown roll.
    Ogre::Vector3 start;
    // Offsets added to the turned start to give each key frame's absolute position.
    Ogre::Vector3 keys[5];
};

const Flight flights[4] = {
    {{100, 10, -600}, {{100, 10, -600}, {20, 0, 500}, {10, -1, 1000}, {0, -2, 1900}, {0, -2, 3600}}},
    {{-60, 10, -600}, {{60, 10, -600}, {-15, 5, 500}, {-45, 5, 1000}, {-60, 10, 1900}, {0, 10, 3600}}},
    {{0, 30, -600}, {{0, 30, -600}, {0, 24, 500}, {0, 10, 1000}, {0, 30, 1900}, {0, 30, 3600}}},
    {{0, 120, -600}, {{0, 120, -600}, {0, 50, 600}, {0, 20, 1100}, {0, 70, 2000}, {0, 70, 3600}}},
};
// Times of key frames 1 to 5; frame 0 sits at time 0 at the origin, and the track lasts 13 s.
const float keyTimes[] = {1.5f, 3, 5, 8, 13};

// The game never seeds its dice; a test may, to choose which flight comes next.
void nextFlightWillBe(int variant) {
    // Finds the first seed, counting from 1, whose first draw modulo 4 is `variant`; `variant`
    // must be 0 to 3, or the search never ends.
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        if (std::rand() % 4 != variant)
            continue;
        // Reseeding rewinds the sequence, so the draw just tested is the one startFlyBy makes.
        std::srand(seed);
        return;
    }
}

// Pointers to members, so one list checks both the hidden and the shown state on whichever Hud the
// test holds.
Ogre::OverlayElement* Hud::*const hiddenByFlight[] = {
    &Hud::crosshairElement, &Hud::missileElement,   &Hud::energyElement,
    &Hud::commanderElement, &Hud::laserHeatElement,
};

TEST(FlyBy, EachVariantFliesItsSplineFromTheOriginPastTheShip) {
    for (int variant = 0; variant < 4; ++variant) {
        SCOPED_TRACE(variant);
        HeadlessGame session;
        Level* level = session.startMission(3);
        MainShip* ship = level->mainShip;
        ship->position = Ogre::Vector3(40, -20, 300);
        ship->shipNode->setPosition(ship->position);

        nextFlightWillBe(variant);
        level->startFlyBy();

        // The ship is shown turned -10 degrees about its Z axis.
        const Ogre::Quaternion shown(Ogre::Degree(-10), Ogre::Vector3::UNIT_Z);
        EXPECT_TRUE(ship->shipNode->getOrientation().equals(shown, Ogre::Degree(0.01f)));
        // The start position is the ship's position plus the offset, turned as a whole by the -10
        // degree roll.
        const Ogre::Vector3 start = shown * (ship->position + flights[variant].start);
        Ogre::SceneNode* cameraNode = game.sceneManager->getSceneNode("FlyingCamNode");
        EXPECT_TRUE(cameraNode->getPosition().positionEquals(start, 1e-3f));
        EXPECT_EQ(cameraNode->getAutoTrackTarget(), ship->shipNode);

        Ogre::Animation* animation = game.sceneManager->getAnimation("FlyingCameraTrack");
        EXPECT_EQ(animation->getLength(), 13.0f);
        EXPECT_EQ(animation->getInterpolationMode(), Ogre::Animation::IM_SPLINE);
        Ogre::NodeAnimationTrack* track = animation->getNodeTrack(0);
        EXPECT_EQ(track->getAssociatedNode(), cameraNode);
        ASSERT_EQ(track->getNumKeyFrames(), 6u);
        EXPECT_EQ(track->getNodeKeyFrame(0)->getTime(), 0.0f);
        // The spline begins at the world origin, not at the camera's start, and only then swings
        // to start + key 1.
        EXPECT_EQ(track->getNodeKeyFrame(0)->getTranslate(), Ogre::Vector3::ZERO)
            << "the flight starts at the origin";
        for (int key = 0; key < 5; ++key) {
            Ogre::TransformKeyFrame* frame = track->getNodeKeyFrame(key + 1);
            EXPECT_EQ(frame->getTime(), keyTimes[key]);
            EXPECT_TRUE(frame->getTranslate().positionEquals(start + flights[variant].keys[key], 1e-3f))
                << key;
        }
        EXPECT_TRUE(level->flyByState->getEnabled());
        EXPECT_TRUE(level->flyByState->getLoop());
        EXPECT_EQ(level->flyByState->getTimePosition(), 0.0f);
        // The last flyBy trace record names the flight, which shows the seeding steered the
        // choice.
        EXPECT_EQ(session.traced("flyBy").back().at("variant"), std::to_string(variant));
        // Ending each round frees the fixed names for the next variant's session.
        level->endFlyBy();
    }
}

TEST(FlyBy, TheShipGetsItsOwnOrientationBackAndTheNamesAreFreeForTheNextFlight) {
    HeadlessGame session;
    Level* level = session.startMission(1);
    MainShip* ship = level->mainShip;
    // A tilted, off-axis orientation, so restoring identity or the fly-by roll would fail the
    // check below.
    const Ogre::Quaternion own(Ogre::Degree(33), Ogre::Vector3(1, 2, 3).normalisedCopy());
    ship->shipNode->setOrientation(own);

    for (int flight = 0; flight < 2; ++flight) {
        level->startFlyBy();
        // Midway through the 13 s track.
        level->flyByState->addTime(7.5f);
        ship->shipNode->roll(Ogre::Degree(50)); // whatever the flight did to the ship
        level->endFlyBy();
        // Exact equality: the orientation must come back unchanged, not merely close.
        EXPECT_EQ(ship->shipNode->getOrientation(), own);
        // The second round proves startFlyBy can rebuild everything this round's end removed.
        EXPECT_EQ(level->flyByState, nullptr);
        EXPECT_FALSE(game.sceneManager->hasSceneNode("FlyingCamNode"));
        EXPECT_FALSE(game.sceneManager->hasAnimation("FlyingCameraTrack"));
        EXPECT_FALSE(game.sceneManager->hasAnimationState("FlyingCameraTrack"));
    }
}

TEST(FlyBy, HidesTheFlightHudWhileTheBossPortraitKeepsItsState) {
    HeadlessGame session;
    Level* level = session.startMission(2);
    Hud& hud = *level->hud;
    // Shown beforehand, so the test can tell the fly-by leaves the portrait as it was.
    hud.bossElement->show();
    level->startFlyBy();
    for (Ogre::OverlayElement* Hud::*element : hiddenByFlight)
        EXPECT_FALSE((hud.*element)->isVisible()) << (hud.*element)->getName();
    EXPECT_TRUE(hud.bossElement->isVisible());
    EXPECT_TRUE(hud.friendElement->isVisible());
    level->endFlyBy();
    for (Ogre::OverlayElement* Hud::*element : hiddenByFlight)
        EXPECT_TRUE((hud.*element)->isVisible()) << (hud.*element)->getName();
    EXPECT_TRUE(hud.bossElement->isVisible());
}

TEST(FlyBy, TakesWhatTheKeysHoldAndTheSteeringButNotWhatTheButtonsHold) {
    HeadlessGame session;
    Level* level = session.startMission(1);
    ASSERT_EQ(game.screen, SCREEN_FLIGHT);
    MainShip* ship = level->mainShip;
    Controls& controls = *game.controls;
    // Every held action is held by a key, and thrust is also held by a button.
    for (int action = 0; action < HELD_ACTION_COUNT; ++action)
        controls.hold(static_cast<Action>(action), HOLD_KEY);
    controls.hold(ACTION_THRUST, HOLD_BUTTON);
    ship->mouseYawRate = ship->mousePitchRate = 0.7f;
    ship->keyYawRate = ship->keyPitchRate = ship->lastKeyYawRate = ship->lastKeyPitchRate = 0.3f;

    session.clearTrace();
    // One frame takes the flight screen into the wave's cut-scene, which starts the fly-by.
    session.frame(); // the wave's cut-scene begins
    ASSERT_EQ(game.screen, SCREEN_CUTSCENE);
    ASSERT_NE(level->flyByState, nullptr);

    // Only thrust survives, through its button hold; every key hold is dropped.
    for (int action = 0; action < HELD_ACTION_COUNT; ++action)
        EXPECT_EQ(controls.held(static_cast<Action>(action)), action == ACTION_THRUST)
            << actionName(static_cast<Action>(action));
    EXPECT_FALSE(controls.quit);
    // Each mouse and key rate is zeroed, so the ship does not go on turning behind the cut-scene.
    for (float rate : {ship->mouseYawRate, ship->mousePitchRate, ship->keyYawRate, ship->keyPitchRate,
                       ship->lastKeyYawRate, ship->lastKeyPitchRate})
        EXPECT_EQ(rate, 0.0f);
    const std::vector<TraceRecord> effects = session.traced("effect");
    ASSERT_FALSE(effects.empty());
    EXPECT_EQ(effects.front().at("name"), "swoosh");

    // During the cut-scene a key takes nothing, and a button let go is let go.
    controls.hold(ACTION_LASERS, HOLD_KEY);
    EXPECT_FALSE(controls.held(ACTION_LASERS));
    // Letting go of the button releases thrust, even while keys are ignored.
    controls.drop(ACTION_THRUST, HOLD_BUTTON);
    EXPECT_FALSE(controls.held(ACTION_THRUST));
}

} // namespace
