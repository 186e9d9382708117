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

// ---------------------------------------------------------------------------------------------
// Jalthi: a heavy fighter. A wedge of a body between two great engine pods on thick wings, spiked
// fins on the pods, the cannons slung under the wings and the missile under the belly.

static const float jalthiPodRadius = 4.8f;
static const float jalthiNoseZ = 34.0f;

void buildJalthi(const ShipAnchors& a, ShipParts& p) {
    const Vector3 gun = rightGun(a);
    const Vector3 engine = a.glowCentre();
    const float podX = glowHalfSpread(a);
    const float tailZ = engine.z;
    const float belly = a.missile.y + 0.9f;
    const float r = jalthiPodRadius;

    const Vector3 pod(podX, engine.y, 0.0f);
    p.hull.addLoft({{pod + Vector3(0, 0, tailZ), r * 0.8f, r * 0.8f},
                    {pod + Vector3(0, 0, tailZ + 6.0f), r, r},
                    {pod + Vector3(0, 0, 16.0f), r, r},
                    {pod + Vector3(0, 0, 24.0f), r * 0.55f, r * 0.55f}},
                   roundShape(10), true, true);
    p.metal.addLoft(
        {{pod + Vector3(0, 0, 23.0f), r * 0.5f, r * 0.5f}, {pod + Vector3(0, 0, 36.0f), 0.2f, 0.2f}},
        roundShape(6), true, false);
    p.trim.addLoft({{pod + Vector3(0, 0, 8.0f), r * 1.05f, r * 1.05f},
                    {pod + Vector3(0, 0, 12.0f), r * 1.05f, r * 1.05f}},
                   roundShape(10), true, true);
    addNozzle(p, Vector3(podX, engine.y, tailZ), r * 0.78f, 3.0f, aft);
    // Swept spikes over and under each pod.
    for (float up : {1.0f, -1.0f})
        addPlate(p.trim,
                 {Vector3(podX, engine.y + up * (r - 0.5f), tailZ + 4.0f),
                  Vector3(podX, engine.y + up * (r - 0.5f), tailZ + 16.0f),
                  Vector3(podX, engine.y + up * (r + 7.0f), tailZ - 2.0f),
                  Vector3(podX, engine.y + up * (r + 7.0f), tailZ + 1.0f)},
                 0.5f);
    // Thick wing from the body to the pod, the cannon under it.
    const float cannonR = cannonRadius(a);
    const float wingY = gun.y + cannonR + 1.0f;
    addPlate(p.hull,
             {Vector3(5, wingY, tailZ + 2.0f), Vector3(5, wingY, 26.0f),
              Vector3(podX - r * 0.5f, wingY, 14.0f), Vector3(podX - r * 0.5f, wingY, tailZ + 4.0f)},
             1.0f);
    p.metal.addBox(Vector3(gun.x - cannonR * 0.8f, gun.y, gun.z + 4.0f),
                   Vector3(gun.x + cannonR * 0.8f, wingY, 22.0f));
    addBarrel(p, gun, Vector3(gun.x, gun.y, 32.0f), cannonR);
    p.mirrorAll();
    p.insignia.addDecal(Vector3(13.0f, wingY + 1.15f, 6.0f), Vector3::UNIT_Y, Vector3::UNIT_Z, 3.5f, 3.5f);
    p.insignia.mirrorX();

    // The body: a wedge, flat underneath where the missile hangs.
    p.hull.addLoft({spanStation(0, tailZ - 2.0f, 4.0f, belly, 5.0f), spanStation(0, 4.0f, 5.0f, belly, 6.5f),
                    spanStation(0, 22.0f, 3.0f, belly, 5.5f),
                    spanStation(0, jalthiNoseZ, belly + 0.6f, belly, 0.6f)},
                   chineShape(), true, true);
    addCanopy(p.canopy, 0.0f, 8.0f, 24.0f, 4.6f, 2.6f, 2.4f, 2.0f);
    p.metal.addBox(Vector3(-0.5f, a.missile.y + 0.4f, a.missile.z - 3.0f),
                   Vector3(0.5f, belly + 0.2f, a.missile.z + 8.0f));
    addBand(p.trim, {Vector3(0, 4.9f, tailZ), Vector3(0, 5.0f, 4.0f)}, Vector3::UNIT_Y, 1.0f);
}

// ---------------------------------------------------------------------------------------------
// The commanders' ships are larger and heavier armed than the fighters: their cannons run the
// whole length of the hull and stand out ahead of it like tusks.

static const float bossCannonScale = 1.5f; // their cannons are thicker than a fighter's

// Demine: a dark crescent. A deep keel with a flat deck on top where the missile runs out between
// two armoured shoulders, the cannons through the shoulders, and great swept wings.

void buildDemine(const ShipAnchors& a, ShipParts& p) {
    const Vector3 gun = rightGun(a);
    const Vector3 engine = a.glowCentre();
    const float deck = a.missile.y - 0.4f;
    const float cannonR = cannonRadius(a) * bossCannonScale;
    const float bowZ = 62.0f;

    // Shoulder with the cannon through it.
    const float shoulderX = gun.x - 2.5f;
    p.hull.addLoft({spanStation(shoulderX, gun.z + 5.0f, deck + 3.0f, -7.0f, 3.0f),
                    spanStation(shoulderX, 0.0f, deck + 7.0f, -9.0f, 4.5f),
                    spanStation(shoulderX, 36.0f, deck + 6.0f, -8.0f, 4.5f),
                    spanStation(shoulderX - 1.0f, 54.0f, deck + 2.0f, -4.0f, 2.5f)},
                   chineShape(), true, true);
    addBarrel(p, gun, Vector3(gun.x, gun.y, bowZ + 6.0f), cannonR);
    // The wing: a blade swept far back, with a hooked tip.
    const float wingY = deck + 1.0f;
    addPlate(p.hull,
             {Vector3(shoulderX, wingY, 38.0f), Vector3(shoulderX, wingY, -6.0f),
              Vector3(36.0f, wingY - 4.0f, -24.0f), Vector3(36.0f, wingY - 4.0f, -10.0f)},
             1.1f);
    addPlate(p.trim,
             {Vector3(36.0f, wingY - 4.0f, -10.0f), Vector3(36.0f, wingY - 4.0f, -24.0f),
              Vector3(40.0f, wingY - 12.0f, -30.0f), Vector3(40.0f, wingY - 12.0f, -22.0f)},
             1.0f);
    addPlate(p.trim,
             {Vector3(shoulderX + 3.0f, wingY + 1.0f, 30.0f), Vector3(shoulderX + 3.0f, wingY + 1.0f, 8.0f),
              Vector3(26.0f, wingY - 1.5f, -6.0f), Vector3(26.0f, wingY - 1.5f, -2.0f)},
             1.2f);
    // A red eye on each shoulder's brow.
    addCanopy(p.canopy, shoulderX, 40.0f, 52.0f, deck + 5.0f, deck + 2.2f, 2.2f, 1.6f);
    p.mirrorAll();
    p.insignia.addDecal(Vector3(22.0f, wingY + 0.1f, 4.0f), Vector3::UNIT_Y, Vector3::UNIT_Z, 5.0f, 5.0f);
    p.insignia.mirrorX();

    // Keel and deck, the engine at the back of the deck.
    p.hull.addLoft({spanStation(0, engine.z - 1.0f, deck, -10.0f, 6.0f),
                    spanStation(0, 10.0f, deck, -14.0f, 8.0f), spanStation(0, 44.0f, deck, -10.0f, 6.0f),
                    spanStation(0, bowZ, deck - 1.0f, -3.0f, 1.0f)},
                   {{1, 1}, {-1, 1}, {-1, -0.2f}, {-0.3f, -1}, {0.3f, -1}, {1, -0.2f}}, true, true);
    const float engineR = 4.0f;
    p.metal.addLoft({{Vector3(0, engine.y, engine.z + 1.0f), engineR, engineR},
                     {Vector3(0, engine.y, a.missile.z - 1.0f), engineR * 0.8f, engineR * 0.9f}},
                    roundShape(12), false, true);
    addNozzle(p, engine, engineR, 2.5f, aft);
    addBand(p.trim, {Vector3(0, deck, 8.0f), Vector3(0, deck, 50.0f)}, Vector3::UNIT_Y, 0.8f);
}

// Ewing: a tall cross. Engine nacelles on either side of a long fuselage, the cannons running
// through them; long wings above and below each nacelle and a tall dorsal wing.

void buildEwing(const ShipAnchors& a, ShipParts& p) {
    const Vector3 gun = rightGun(a);
    const Vector3 engine = a.glowCentre();
    const float nacelleX = glowHalfSpread(a);
    const float cannonR = cannonRadius(a) * bossCannonScale;
    const float deck = a.missile.y - 0.4f;
    const float noseZ = 64.0f;
    const float r = 3.4f;

    const Vector3 nacelle(nacelleX, engine.y, 0.0f);
    p.hull.addLoft({{nacelle + Vector3(0, 0, engine.z), r * 0.85f, r * 0.85f},
                    {nacelle + Vector3(0, 0, engine.z + 6.0f), r, r},
                    {nacelle + Vector3(0, 0, 30.0f), r, r},
                    {nacelle + Vector3(0, 0, 38.0f), r * 0.5f, r * 0.5f}},
                   roundShape(10), true, true);
    addNozzle(p, Vector3(nacelleX, engine.y, engine.z), r * 0.8f, 2.5f, aft);
    addBarrel(p, gun, Vector3(gun.x, gun.y, 50.0f), cannonR);
    // Wings above and below, swept out to small pods.
    for (float up : {1.0f, -1.0f}) {
        const Vector3 tip(34.0f, engine.y + up * 16.0f, 0.0f);
        addPlate(p.hull,
                 {Vector3(nacelleX, engine.y + up * (r - 0.5f), 22.0f),
                  Vector3(nacelleX, engine.y + up * (r - 0.5f), -2.0f), tip + Vector3(0, 0, -8.0f),
                  tip + Vector3(0, 0, 4.0f)},
                 0.8f);
        p.trim.addLoft({{tip + Vector3(0, 0, -12.0f), 1.2f, 1.2f}, {tip + Vector3(0, 0, 14.0f), 1.2f, 1.2f}},
                       roundShape(8), true, true);
    }
    p.mirrorAll();
    p.insignia.addDecal(Vector3(22.0f, engine.y + 10.2f, 2.0f), Vector3(-16.0f, 34.0f - nacelleX, 0.0f),
                        Vector3::UNIT_Z, 4.0f, 4.0f);
    p.insignia.mirrorX();

    // The fuselage, the missile riding its flat back; the tall dorsal wing behind the launcher.
    p.hull.addLoft({spanStation(0, engine.z - 2.0f, deck - 1.0f, -6.0f, 5.0f),
                    spanStation(0, 10.0f, deck, -7.0f, 6.5f), spanStation(0, 40.0f, deck, -5.0f, 5.0f),
                    spanStation(0, noseZ, deck - 3.0f, -3.5f, 0.5f)},
                   chineShape(), true, true);
    addPlate(p.trim,
             {Vector3(0, deck - 0.5f, a.missile.z - 2.0f), Vector3(0, deck - 0.5f, engine.z - 2.0f),
              Vector3(0, 26.0f, -20.0f), Vector3(0, 26.0f, -12.0f)},
             0.8f);
    addCanopy(p.canopy, 0.0f, 30.0f, 48.0f, deck - 0.3f, deck - 1.6f, 3.0f, 2.6f);
    addBand(p.trim, {Vector3(0, deck, 8.0f), Vector3(0, deck, 28.0f)}, Vector3::UNIT_Y, 1.0f);
}

// Romulan bird of prey: a broad engine body, a long neck ahead to a flat head, and great wings
// swept down to the sides. The cannons run along the body under the wing roots.

void buildRomulanBop(const ShipAnchors& a, ShipParts& p) {
    const Vector3 gun = rightGun(a);
    const Vector3 engine = a.glowCentre();
    const float nozzleX = glowHalfSpread(a);
    const float cannonR = cannonRadius(a) * bossCannonScale;
    const float belly = a.missile.y + 0.8f;
    const float tailZ = engine.z;

    addNozzle(p, Vector3(nozzleX, engine.y, tailZ), 2.6f, 2.0f, aft);
    addBarrel(p, gun, Vector3(gun.x, gun.y, 30.0f), cannonR);
    // The wing: from the body's shoulder down to a broad, feathered tip.
    addPlate(p.hull,
             {Vector3(6.0f, 5.0f, 14.0f), Vector3(6.0f, 5.0f, tailZ + 2.0f), Vector3(44.0f, -14.0f, -4.0f),
              Vector3(44.0f, -14.0f, 16.0f)},
             1.0f);
    for (int feather = 0; feather < 3; ++feather) {
        const float along = 0.45f + 0.2f * feather;
        const Vector3 root(6.0f + 38.0f * along, 5.0f - 19.0f * along,
                           tailZ + 2.0f + (-4.0f - tailZ - 2.0f) * along);
        addPlate(p.trim,
                 {root + Vector3(-2.0f, 1.0f, 1.0f), root + Vector3(2.0f, -1.0f, 1.0f),
                  root + Vector3(3.0f, -1.5f, -7.0f), root + Vector3(1.0f, -0.5f, -8.0f)},
                 0.6f);
    }
    p.trim.addLoft({{Vector3(44.0f, -14.0f, -8.0f), 1.3f, 1.3f}, {Vector3(44.0f, -14.0f, 24.0f), 1.3f, 1.3f}},
                   roundShape(8), true, true);
    p.mirrorAll();
    p.insignia.addDecal(Vector3(24.0f, -3.9f, 6.0f), Vector3(19.0f, 38.0f, 0.0f), Vector3::UNIT_Z, 5.0f,
                        5.0f);
    p.insignia.mirrorX();

    // Body, neck and head on the centre line; the missile hangs under the body.
    p.hull.addLoft({spanStation(0, tailZ - 1.0f, 5.0f, belly, 8.0f), spanStation(0, 0.0f, 7.0f, belly, 10.0f),
                    spanStation(0, 12.0f, 5.0f, belly + 1.0f, 7.0f),
                    spanStation(0, 18.0f, 4.0f, belly + 3.0f, 2.5f)},
                   chineShape(), true, true);
    p.hull.addLoft({spanStation(0, 16.0f, 4.0f, 1.5f, 2.2f), spanStation(0, 42.0f, 3.5f, 1.0f, 2.0f)},
                   chineShape(), true, true);
    p.hull.addLoft({spanStation(0, 40.0f, 4.5f, -0.5f, 5.0f), spanStation(0, 50.0f, 5.0f, -1.0f, 8.0f),
                    spanStation(0, 60.0f, 3.0f, 0.0f, 3.0f)},
                   chineShape(), true, true);
    addCanopy(p.canopy, 0.0f, 46.0f, 58.0f, 4.6f, 2.8f, 3.0f, 1.6f);
    p.metal.addBox(Vector3(-0.5f, a.missile.y + 0.4f, a.missile.z - 2.0f),
                   Vector3(0.5f, belly + 0.2f, a.missile.z + 8.0f));
    addBand(p.trim, {Vector3(0, 7.0f, 0.0f), Vector3(0, 5.0f, 12.0f)}, Vector3::UNIT_Y, 1.5f);
}

// Cylon: a flattened crescent with horns, its mouth open at the front where the missile leaves,
// a red eye over the mouth, three engines at the back and the cannons through the lower jaw.

void buildCylon(const ShipAnchors& a, ShipParts& p) {
    const Vector3 gun = rightGun(a);
    const Vector3 engine = a.glowCentre();
    const float cannonR = cannonRadius(a) * bossCannonScale;
    const float tailZ = engine.z + 1.0f;
    const float mouthTop = a.missile.y + 0.9f;
    const float mouthBottom = a.missile.y - 0.9f;

    // Horns: the crescent's tips, swept back then curving ahead.
    p.hull.addLoft({{Vector3(18.0f, 0.0f, -8.0f), 6.0f, 4.0f},
                    {Vector3(32.0f, -1.0f, -18.0f), 4.0f, 3.0f},
                    {Vector3(42.0f, -2.0f, -10.0f), 2.5f, 2.0f},
                    {Vector3(44.0f, -2.0f, 12.0f), 0.3f, 0.3f}},
                   bladeShape(), true, true);
    addBarrel(p, gun, Vector3(gun.x, gun.y, 40.0f), cannonR);
    // The outer engines, each opening where its glow streams out.
    for (const Vector3& glow : a.glows) {
        if (glow.x > 1.0f)
            addNozzle(p, glow, 2.2f, 2.0f, aft);
    }
    p.mirrorAll();
    p.insignia.addDecal(Vector3(20.0f, 5.6f, 0.0f), Vector3(-0.1f, 1.0f, 0.0f), Vector3::UNIT_Z, 4.5f, 4.5f);
    p.insignia.mirrorX();
    for (const Vector3& glow : a.glows) {
        if (std::abs(glow.x) < 1.0f)
            addNozzle(p, glow, 2.0f, 2.0f, aft);
    }

    // The body behind the mouth, then the upper and lower jaws.
    const std::vector<Ogre::Vector2> disc = roundShape(12);
    p.hull.addLoft({{Vector3(0, -1.0f, tailZ), 10.0f, 4.0f},
                    {Vector3(0, -0.5f, -14.0f), 24.0f, 7.0f},
                    {Vector3(0, 0.0f, a.missile.z - 1.0f), 26.0f, 7.0f}},
                   disc, true, true);
    const std::vector<Ogre::Vector2> upperHalf = {{1, 0},        {0.8f, 0.6f},  {0.3f, 1.0f},
                                                  {-0.3f, 1.0f}, {-0.8f, 0.6f}, {-1, 0}};
    const std::vector<Ogre::Vector2> lowerHalf = {{1, 0},         {-1, 0},       {-0.8f, -0.6f},
                                                  {-0.3f, -1.0f}, {0.3f, -1.0f}, {0.8f, -0.6f}};
    p.hull.addLoft({{Vector3(0, mouthTop, a.missile.z - 1.0f), 26.0f, 6.0f},
                    {Vector3(0, mouthTop, 14.0f), 20.0f, 5.0f},
                    {Vector3(0, mouthTop, 28.0f), 6.0f, 2.0f}},
                   upperHalf, true, true);
    p.hull.addLoft({{Vector3(0, mouthBottom, a.missile.z - 1.0f), 26.0f, 7.5f},
                    {Vector3(0, mouthBottom, 16.0f), 20.0f, 6.0f},
                    {Vector3(0, mouthBottom, 30.0f), 5.0f, 2.0f}},
                   lowerHalf, true, true);
    p.metal.addBox(Vector3(-18.0f, mouthBottom - 0.2f, a.missile.z - 1.2f),
                   Vector3(18.0f, mouthTop + 0.2f, a.missile.z - 0.6f));
    // The red eye: a slit across the brow over the mouth.
    p.canopy.addLoft(
        {{Vector3(0, mouthTop + 2.0f, 22.0f), 9.0f, 0.9f}, {Vector3(0, mouthTop + 1.4f, 25.2f), 6.0f, 0.6f}},
        roundShape(8), true, true);
    addBand(p.trim, {Vector3(0, 6.9f, -14.0f), Vector3(0, 6.9f, 2.0f)}, Vector3::UNIT_Y, 1.2f);
}
