#pragma once
// Where the HUD draws what it marks. Points of the world seen through the player's camera land
// in the HUD's own units: 10000 to the screen's height, from the centre of the view, x to the
// right and y down, as the mission overlay is laid out, so a mark keeps its place and size in
// any window. A point off screen gets a spot on the screen's edge, on the way the view turns to
// bring it in. And a bolt aimed now meets a target that keeps its velocity somewhere: the lead.
#include <OgreMatrix4.h>
#include <OgreVector.h>

namespace Ogre {
class Camera;
class SceneNode;
} // namespace Ogre

const float HUD_UNITS_PER_HEIGHT = 10000.0f;
const float HUD_HALF_HEIGHT = HUD_UNITS_PER_HEIGHT / 2;

struct HudPoint {
    float x = 0;
    float y = 0;
};

// The camera as the HUD needs it: where it looks from and how wide.
struct HudLens {
    Ogre::Matrix4 view = Ogre::Matrix4::IDENTITY; // world to camera
    float tanHalfFovY = 1;
    float aspectRatio = 1; // width over height
};

// The lens of a camera as it stands; its node's place is brought up to date first, as drawing
// would, so a ship moved this step is seen where it is now.
HudLens lensOf(Ogre::Camera* camera);

// Where a node is now. A node under a moved one is not told it moved until the scene is drawn;
// this brings it up to date first.
Ogre::Vector3 currentPosition(Ogre::SceneNode* node);

// Half the screen's width in HUD units.
float hudHalfWidth(const HudLens& lens);

// A point of the world as the camera sees it.
struct ScreenSpot {
    bool ahead = false;    // in front of the camera
    bool onScreen = false; // ahead and inside the view
    HudPoint at;           // where it shows; meaningful ahead only
    HudPoint toward;       // unit direction from the centre of the view the view turns to see it
    float depth = 0;       // distance ahead along the view's axis (negative behind)
};

ScreenSpot spotOf(const HudLens& lens, const Ogre::Vector3& world);

// The point `margin` inside the screen's edge in direction `toward` from the centre.
HudPoint edgePoint(const HudLens& lens, HudPoint toward, float margin);

// Which of `directions` evenly spaced directions, clockwise from straight up, is nearest to toward.
int directionIndex(HudPoint toward, int directions);

// The smallest box round `centre` that holds every ahead corner's spot, each half side at least
// minHalf. False when a corner lies behind the camera: the box would have no edge there.
bool boxAround(const HudLens& lens, const Ogre::Vector3* corners, int cornerCount, HudPoint centre,
               float minHalf, HudPoint* half);

// Where a bolt leaving `muzzle` now at boltSpeed meets a target at `target` that keeps `velocity`;
// false when it never does (the target outruns the bolt).
bool interceptPoint(const Ogre::Vector3& muzzle, const Ogre::Vector3& target, const Ogre::Vector3& velocity,
                    float boltSpeed, Ogre::Vector3* meeting);
