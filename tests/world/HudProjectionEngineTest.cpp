/*
 * Checks the HUD's own projection against the engine camera for 4:3 and 16:9 screens. spotOf maps
 * a world point to HUD units with the view centre at the origin and y growing downward. Further
 * tests cover what spotOf reports for points behind the camera, where edgePoint places an arrow
 * for a direction and which of 16 directions directionIndex names, and the box boxAround fits over
 * a ship's corners. The fixture starts a mission and turns the player's ship off every axis, and
 * each case reads a fresh HudLens after setting the camera's aspect, so lens and camera agree.
 */
#include "world/HudProjection.h"

#include "session/AppState.h"
#include "ships/MainShip.h"
#include "support/HeadlessGame.h"
#include "support/MissionFixtures.h"
#include "world/Level.h"

#include <OgreCamera.h>
#include <OgreMatrix4.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Two aspects, so any hidden assumption of a fixed width shows up.
const float ASPECTS[] = {4.0f / 3.0f, 16.0f / 9.0f};
const float TOLERANCE = 0.5f; // HUD units

// Where the engine's own projection puts a point: the clip space of the camera, then the HUD's
// units. Only for points ahead.
HudPoint engineProjection(Ogre::Camera* camera, const Ogre::Vector3& world) {
    // Applies view then projection to the point with w = 1; dividing by w gives device coordinates
    // from -1 to 1.
    const Ogre::Vector4 clip = camera->getProjectionMatrix() *
                               (camera->getViewMatrix() * Ogre::Vector4(world.x, world.y, world.z, 1));
    const float halfHeight = HUD_UNITS_PER_HEIGHT / 2;
    // Scales by half the HUD height, widens x by the aspect and flips y so up is negative; clip
    // x/w of 0.5 at aspect 4/3 with a half height of 300 gives x = 200.
    return {clip.x / clip.w * halfHeight * camera->getAspectRatio(), -clip.y / clip.w * halfHeight};
}

// A point given in the camera's own frame (x right, y up, looking down -z), in the world.
Ogre::Vector3 fromCamera(const HudLens& lens, const Ogre::Vector3& seen) {
    return lens.view.inverse() * seen;
}

class HudProjectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Builds the first mission so the camera has a ship to hang from.
        quietMission(session, 1);
        // The ship somewhere turned, so that no axis of the world helps.
        Ogre::SceneNode* node = session.level()->mainShip->shipNode;
        node->setPosition(120, -40, 300);
        node->setOrientation(
            Ogre::Quaternion(Ogre::Degree(35), Ogre::Vector3(0.3f, 1, 0.2f).normalisedCopy()));
    }

    HudLens lensAt(float aspect) {
        // lensOf must be called after the change for the lens to use the new aspect.
        game.camera->setAspectRatio(aspect);
        return lensOf(game.camera);
    }

    HeadlessGame session;
};

TEST_F(HudProjectionTest, PointsAheadLandWhereTheEnginesOwnProjectionPutsThem) {
    for (float aspect : ASPECTS) {
        SCOPED_TRACE(aspect);
        const HudLens lens = lensAt(aspect);
        const Ogre::Vector3 seenPoints[] = {
            {0, 0, -500}, {50, 30, -400}, {-200, 80, -900}, {10, -300, -700}, {-1, 1, -20},
        };
        for (const Ogre::Vector3& seen : seenPoints) {
            SCOPED_TRACE(seen);
            const Ogre::Vector3 world = fromCamera(lens, seen);
            const ScreenSpot spot = spotOf(lens, world);
            const HudPoint expected = engineProjection(game.camera, world);
            // Every sample is ahead, which engineProjection needs.
            ASSERT_TRUE(spot.ahead);
            EXPECT_NEAR(spot.at.x, expected.x, TOLERANCE);
            EXPECT_NEAR(spot.at.y, expected.y, TOLERANCE);
            // Depth is the distance along the view direction: a point at z = -500 in the camera's
            // frame has depth 500.
            EXPECT_NEAR(spot.depth, -seen.z, 1e-2f);
        }
    }
}

TEST_F(HudProjectionTest, TheCentreOfTheViewIsTheHudsOriginAndItsEdgesAreHalfAHeightAndHalfAWidthOut) {
    for (float aspect : ASPECTS) {
        SCOPED_TRACE(aspect);
        const HudLens lens = lensAt(aspect);
        const float depth = 800;
        // At depth 800 the top edge is depth times the tangent of half the vertical field of view
        // above the centre, and the side edge is that times the aspect.
        const float up = depth * lens.tanHalfFovY;
        const float right = up * aspect;
        struct Case {
            Ogre::Vector3 seen;
            HudPoint at;
        } cases[] = {
            {{0, 0, -depth}, {0, 0}},
            {{right, 0, -depth}, {HUD_HALF_HEIGHT * aspect, 0}},
            {{-right, 0, -depth}, {-HUD_HALF_HEIGHT * aspect, 0}},
            {{0, up, -depth}, {0, -HUD_HALF_HEIGHT}},
            {{0, -up, -depth}, {0, HUD_HALF_HEIGHT}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.seen);
            // Scaling x and y by 0.999 keeps the point just inside the edge, and 1.01 below puts
            // it just outside while still ahead; z is never scaled.
            const ScreenSpot spot = spotOf(lens, fromCamera(lens, c.seen * Ogre::Vector3(0.999f, 0.999f, 1)));
            EXPECT_TRUE(spot.onScreen);
            EXPECT_NEAR(spot.at.x, c.at.x * 0.999f, 1.0f);
            EXPECT_NEAR(spot.at.y, c.at.y * 0.999f, 1.0f);
            const ScreenSpot beyond = spotOf(lens, fromCamera(lens, c.seen * Ogre::Vector3(1.01f, 1.01f, 1)));
            // The centre has no edge to cross, so its case has no outside check.
            if (c.at.x != 0 || c.at.y != 0) {
                EXPECT_TRUE(beyond.ahead);
                EXPECT_FALSE(beyond.onScreen) << "just past the edge";
            }
        }
        EXPECT_FLOAT_EQ(hudHalfWidth(lens), HUD_HALF_HEIGHT * aspect);
    }
}

TEST_F(HudProjectionTest, PointsBehindTheCameraAreOffScreenAndTurnTheirOwnWay) {
    const HudLens lens = lensAt(ASPECTS[0]);
    struct Case {
        Ogre::Vector3 seen;
        HudPoint toward;
    } cases[] = {
        {{300, 0, 200}, {1, 0}},   // behind, to the right: turn right
        {{-300, 0, 200}, {-1, 0}}, // to the left
        {{0, 300, 50}, {0, -1}},   // above: up on the screen
        {{0, -300, 400}, {0, 1}},  // below
        {{200, 200, 10}, {0.7071f, -0.7071f}},
        {{0, 0, 300}, {0, -1}}, // straight behind: no way is shorter, it turns up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seen);
        const ScreenSpot spot = spotOf(lens, fromCamera(lens, c.seen));
        EXPECT_FALSE(spot.ahead);
        EXPECT_FALSE(spot.onScreen);
        // toward is a unit direction on screen with y down, so (200, 200, 10) gives (0.7071,
        // -0.7071), up and to the right at 45 degrees.
        EXPECT_NEAR(spot.toward.x, c.toward.x, 1e-3f);
        EXPECT_NEAR(spot.toward.y, c.toward.y, 1e-3f);
    }
}

TEST_F(HudProjectionTest, EdgeArrowsSitJustInsideTheEdgeTheWayTheyPoint) {
    // Arrows sit this many HUD units inside each edge.
    const float margin = 300;
    for (float aspect : ASPECTS) {
        SCOPED_TRACE(aspect);
        const HudLens lens = lensAt(aspect);
        const float halfWidth = HUD_HALF_HEIGHT * aspect - margin;
        const float halfHeight = HUD_HALF_HEIGHT - margin;
        struct Case {
            HudPoint toward;
            HudPoint at;
            int direction; // of 16, clockwise from up
        } cases[] = {
            {{1, 0}, {halfWidth, 0}, 4},
            {{-1, 0}, {-halfWidth, 0}, 12},
            {{0, -1}, {0, -halfHeight}, 0},
            {{0, 1}, {0, halfHeight}, 8},
            // Steep: the top edge stops it before the side does.
            {{0.3162f, -0.9487f}, {halfHeight / 3, -halfHeight}, 1},
            // Shallow: the side edge first.
            {{0.9950f, 0.0995f}, {halfWidth, halfWidth / 10}, 4},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.toward.x << "," << c.toward.y);
            // edgePoint follows the ray from the centre along toward and stops at whichever inset
            // edge it meets first.
            const HudPoint at = edgePoint(lens, c.toward, margin);
            EXPECT_NEAR(at.x, c.at.x, 1.0f);
            EXPECT_NEAR(at.y, c.at.y, 1.0f);
            // directionIndex rounds to the nearest of 16 sectors of 22.5 degrees: the steep case,
            // about 18.4 degrees from up, gives 1, and the shallow one, about 95.7 degrees, gives
            // 4.
            EXPECT_EQ(directionIndex(c.toward, 16), c.direction);
        }
    }
}

TEST_F(HudProjectionTest, ABoxRoundAShipHoldsEveryCornerAndKeepsItsSmallestSize) {
    const HudLens lens = lensAt(ASPECTS[1]);
    const Ogre::Vector3 centre = fromCamera(lens, {0, 0, -600});
    Ogre::Vector3 corners[8];
    // The bits of i choose each corner's sign in x and y and its depth, giving a box 60 wide, 20
    // high and 20 deep centred 600 ahead.
    for (int i = 0; i < 8; ++i)
        corners[i] = fromCamera(
            lens, {(i & 1) ? 30.0f : -30.0f, (i & 2) ? 10.0f : -10.0f, (i & 4) ? -590.0f : -610.0f});
    const HudPoint at = spotOf(lens, centre).at;
    HudPoint half;
    // The fifth argument is the smallest half size; 50 is below what this hull projects to, so the
    // hull sets the box.
    ASSERT_TRUE(boxAround(lens, corners, 8, at, 50, &half));
    // The nearest corners are widest: 30 units across at 590 ahead.
    const float scale = HUD_HALF_HEIGHT / (590 * lens.tanHalfFovY);
    // Half the HUD height spans 590 times the tangent of half the field of view at that depth, so
    // this scale turns camera units there into HUD units.
    EXPECT_NEAR(half.x, 30 * scale, 1.0f);
    EXPECT_NEAR(half.y, 10 * scale, 1.0f);
    // A minimum of 1000 is larger than the hull's half width, so the minimum is returned.
    ASSERT_TRUE(boxAround(lens, corners, 8, at, 1000, &half));
    EXPECT_EQ(half.x, 1000.0f) << "a speck still gets a bracket of the smallest size";

    // With one corner behind the camera, boxAround returns false instead of a box.
    corners[3] = fromCamera(lens, {0, 0, 10});
    EXPECT_FALSE(boxAround(lens, corners, 8, at, 50, &half)) << "a corner behind the camera has no place";
}

} // namespace
