#include "world/HudProjection.h"

#include <OgreCamera.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>

// Closer to the camera's plane than this counts as beside it, not ahead.
static const float MIN_AHEAD_DEPTH = 0.001f;
// A target straight behind has no way round that is shorter than another: the view turns up.
// Nearer the axis than this share of its distance counts as straight behind.
static const float NO_DIRECTION = 1e-4f;

Ogre::Vector3 currentPosition(Ogre::SceneNode* node) {
    node->_update(false, true);
    return node->_getDerivedPosition();
}

HudLens lensOf(Ogre::Camera* camera) {
    // The camera's node hangs under the ship, which may have moved since the scene was drawn.
    if (Ogre::SceneNode* node = camera->getParentSceneNode())
        currentPosition(node);
    HudLens lens;
    lens.view = camera->getViewMatrix();
    lens.tanHalfFovY = std::tan(camera->getFOVy().valueRadians() / 2);
    lens.aspectRatio = camera->getAspectRatio();
    return lens;
}

float hudHalfWidth(const HudLens& lens) {
    return HUD_HALF_HEIGHT * lens.aspectRatio;
}

static HudPoint unitDirection(float x, float y, float distance) {
    const float length = std::sqrt(x * x + y * y);
    if (length < NO_DIRECTION * distance)
        return {0, -1};
    return {x / length, y / length};
}

ScreenSpot spotOf(const HudLens& lens, const Ogre::Vector3& world) {
    const Ogre::Vector3 seen = lens.view * world; // the camera looks down its -Z, y up
    ScreenSpot spot;
    spot.depth = -seen.z;
    spot.toward = unitDirection(seen.x, -seen.y, seen.length());
    spot.ahead = spot.depth > MIN_AHEAD_DEPTH;
    if (!spot.ahead)
        return spot;
    const float scale = HUD_HALF_HEIGHT / (spot.depth * lens.tanHalfFovY);
    spot.at = {seen.x * scale, -seen.y * scale};
    spot.onScreen = std::fabs(spot.at.x) <= hudHalfWidth(lens) && std::fabs(spot.at.y) <= HUD_HALF_HEIGHT;
    return spot;
}

HudPoint edgePoint(const HudLens& lens, HudPoint toward, float margin) {
    const float halfWidth = hudHalfWidth(lens) - margin;
    const float halfHeight = HUD_HALF_HEIGHT - margin;
    float reach = halfWidth + halfHeight; // beyond either edge: the nearer edge cuts it short
    if (std::fabs(toward.x) > NO_DIRECTION)
        reach = std::min(reach, halfWidth / std::fabs(toward.x));
    if (std::fabs(toward.y) > NO_DIRECTION)
        reach = std::min(reach, halfHeight / std::fabs(toward.y));
    return {toward.x * reach, toward.y * reach};
}

int directionIndex(HudPoint toward, int directions) {
    // Clockwise from up, with y down on the screen.
    const float angle = std::atan2(toward.x, -toward.y);
    const float step = Ogre::Math::TWO_PI / directions;
    const int index = static_cast<int>(std::lround(angle / step));
    return (index % directions + directions) % directions;
}

bool boxAround(const HudLens& lens, const Ogre::Vector3* corners, int cornerCount, HudPoint centre,
               float minHalf, HudPoint* half) {
    *half = {minHalf, minHalf};
    for (int i = 0; i < cornerCount; ++i) {
        const ScreenSpot corner = spotOf(lens, corners[i]);
        if (!corner.ahead)
            return false;
        half->x = std::max(half->x, std::fabs(corner.at.x - centre.x));
        half->y = std::max(half->y, std::fabs(corner.at.y - centre.y));
    }
    return true;
}

// Squared speeds closer than this are the same: the meeting is a line's root, not a square's.
static const float SAME_SPEED = 1e-3f;

// |gap + velocity t| = boltSpeed t, for the earliest t > 0.
bool interceptPoint(const Ogre::Vector3& muzzle, const Ogre::Vector3& target, const Ogre::Vector3& velocity,
                    float boltSpeed, Ogre::Vector3* meeting) {
    const Ogre::Vector3 gap = target - muzzle;
    const float a = velocity.dotProduct(velocity) - boltSpeed * boltSpeed;
    const float b = 2 * gap.dotProduct(velocity);
    const float c = gap.dotProduct(gap);
    float time = -1;
    if (std::fabs(a) < SAME_SPEED) {
        if (b < 0)
            time = -c / b;
    } else {
        const float discriminant = b * b - 4 * a * c;
        if (discriminant < 0)
            return false;
        const float root = std::sqrt(discriminant);
        const float early = (-b - root) / (2 * a);
        const float late = (-b + root) / (2 * a);
        const float first = std::min(early, late);
        const float second = std::max(early, late);
        time = first > 0 ? first : second;
    }
    if (time <= 0)
        return false;
    *meeting = target + velocity * time;
    return true;
}
