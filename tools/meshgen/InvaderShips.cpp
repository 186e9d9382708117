#include "InvaderShips.h"

#include <algorithm>

using Ogre::Vector3;

static const float aft = -1.0f; // invaders' nozzles open toward -Z

static Vector3 rightGun(const ShipAnchors& anchors) {
    return anchors.guns[0].x > anchors.guns[1].x ? anchors.guns[0] : anchors.guns[1];
}

static float glowHalfSpread(const ShipAnchors& anchors) {
    float low = anchors.glows.front().x, high = low;
    for (const Vector3& glow : anchors.glows) {
        low = std::min(low, glow.x);
        high = std::max(high, glow.x);
    }
    return (high - low) * 0.5f;
}

static LoftStation spanStation(float x, float z, float top, float bottom, float halfWidth) {
    return {Vector3(x, (top + bottom) * 0.5f, z), halfWidth, (top - bottom) * 0.5f};
}

// A bolt is half a world unit wide: a cannon hides it until it leaves the mouth.
static const float boltHalfWidth = 0.5f;
static const float cannonWall = 1.35f; // the cannon's radius, of the bolt's half width

static float cannonRadius(const ShipAnchors& anchors) {
    return boltHalfWidth * cannonWall / anchors.nodeScale;
}

// ---------------------------------------------------------------------------------------------
// Razor: a flat blade of a fighter. Thin swept wings carry a long cannon along each tip, the
// twin engines sit high at the tail, and two mandibles reach ahead of the nose.

static const float razorSpineGap = 2.2f; // the dorsal missile rides this far above the spine
static const float razorNoseZ = 46.0f;
static const float razorCannonMouthZ = 12.0f;
static const float razorEngineRadius = 3.7f;

void buildRazor(const ShipAnchors& a, ShipParts& p) {
    const Vector3 gun = rightGun(a);
    const Vector3 engine = a.glowCentre();
    const float engineX = glowHalfSpread(a);
    const float tailZ = engine.z;
    const float spine = a.missile.y - razorSpineGap;

    // Engine pods high at the tail.
    const Vector3 pod(engineX, engine.y, 0.0f);
    const float r = razorEngineRadius;
    p.hull.addLoft({{pod + Vector3(0, 0, tailZ + 2.0f), r * 0.9f, r * 0.9f},
                    {pod + Vector3(0, 0, tailZ + 10.0f), r, r},
                    {pod + Vector3(0, 0, -22.0f), r * 0.85f, r * 0.7f},
                    {pod + Vector3(0, -2.0f, -8.0f), r * 0.3f, r * 0.3f}},
                   roundShape(8), true, true);
    addNozzle(p, Vector3(engineX, engine.y, tailZ), r * 0.9f, 3.0f, aft);

    // Swept blade wing out to the cannon along its tip.
    const float cannonR = cannonRadius(a);
    const float rootY = spine - 4.0f;
    addPlate(p.hull,
             {Vector3(5, rootY, 30), Vector3(5, rootY, -44),
              Vector3(gun.x - cannonR, gun.y - 0.5f, gun.z + 4.0f),
              Vector3(gun.x - cannonR, gun.y - 0.5f, gun.z + 30.0f)},
             1.0f);
    addPlate(p.trim,
             {Vector3(gun.x - cannonR - 10.0f, gun.y - 0.4f, gun.z + 38.0f),
              Vector3(gun.x - cannonR - 10.0f, gun.y - 0.4f, gun.z + 20.0f),
              Vector3(gun.x - cannonR, gun.y - 0.4f, gun.z + 10.0f),
              Vector3(gun.x - cannonR, gun.y - 0.4f, gun.z + 28.0f)},
             1.2f);
    addBarrel(p, gun, Vector3(gun.x, gun.y, razorCannonMouthZ), cannonR);
    // Mandibles ahead of the nose.
    p.trim.addLoft({{Vector3(7.0f, rootY, 18.0f), 2.2f, 2.6f},
                    {Vector3(7.5f, rootY - 0.5f, 40.0f), 1.6f, 2.0f},
                    {Vector3(4.5f, rootY - 1.5f, razorNoseZ + 14.0f), 0.2f, 0.2f}},
                   bladeShape(), true, true);
    // A ventral blade under each engine.
    addPlate(p.metal,
             {Vector3(engineX, engine.y - r + 0.5f, tailZ + 4.0f),
              Vector3(engineX, engine.y - r + 0.5f, tailZ + 26.0f),
              Vector3(engineX, engine.y - r - 8.0f, tailZ + 8.0f),
              Vector3(engineX, engine.y - r - 8.0f, tailZ + 2.0f)},
             0.6f);
    p.mirrorAll();

    p.insignia.addDecal(Vector3(18.0f, rootY + 1.1f, -18.0f), Vector3::UNIT_Y, Vector3::UNIT_Z, 5.5f, 5.5f);
    p.insignia.mirrorX();

    // The spine, flat on top where the missile rides.
    p.hull.addLoft({spanStation(0, tailZ + 3.0f, spine - 1.0f, rootY - 4.0f, 5.0f),
                    spanStation(0, -20.0f, spine, rootY - 5.0f, 7.0f),
                    spanStation(0, 10.0f, spine, rootY - 4.5f, 7.0f),
                    spanStation(0, 34.0f, spine - 2.0f, rootY - 3.0f, 4.0f),
                    spanStation(0, razorNoseZ, rootY - 1.0f, rootY - 2.0f, 0.4f)},
                   chineShape(), true, true);
    addCanopy(p.canopy, 0.0f, 18.0f, 36.0f, spine - 0.8f, spine - 2.4f, 2.6f, 2.4f);
    addBand(p.trim, {Vector3(0, spine, -20.0f), Vector3(0, spine, 8.0f)}, Vector3::UNIT_Y, 1.2f);
}

void buildJalthi(const ShipAnchors& a, ShipParts& p) {
    buildRazor(a, p);
}
void buildDemine(const ShipAnchors& a, ShipParts& p) {
    buildRazor(a, p);
}
void buildEwing(const ShipAnchors& a, ShipParts& p) {
    buildRazor(a, p);
}
void buildRomulanBop(const ShipAnchors& a, ShipParts& p) {
    buildRazor(a, p);
}
void buildCylon(const ShipAnchors& a, ShipParts& p) {
    buildRazor(a, p);
}
