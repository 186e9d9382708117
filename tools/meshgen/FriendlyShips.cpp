#include "FriendlyShips.h"

#include <algorithm>

using Ogre::Vector3;

// The gun on the right-hand side (largest x).
static Vector3 rightGun(const ShipAnchors& anchors) {
    Vector3 gun = anchors.guns.front();
    for (const Vector3& candidate : anchors.guns) {
        if (candidate.x > gun.x)
            gun = candidate;
    }
    return gun;
}

static Vector3 leftGun(const ShipAnchors& anchors) {
    Vector3 gun = anchors.guns.front();
    for (const Vector3& candidate : anchors.guns) {
        if (candidate.x < gun.x)
            gun = candidate;
    }
    return gun;
}

// Half the spread of the thruster emitters across the ship.
static float glowHalfSpread(const ShipAnchors& anchors) {
    float low = anchors.glows.front().x, high = low;
    for (const Vector3& glow : anchors.glows) {
        low = std::min(low, glow.x);
        high = std::max(high, glow.x);
    }
    return (high - low) * 0.5f;
}

// A fuselage station given by its top and bottom heights.
static LoftStation spanStation(float x, float z, float top, float bottom, float halfWidth) {
    return {Vector3(x, (top + bottom) * 0.5f, z), halfWidth, (top - bottom) * 0.5f};
}

// ---------------------------------------------------------------------------------------------
// Raptor: a drooped dart of a fuselage between two dorsal engine nacelles, gull wings ending in
// canted pylons that carry long cannon pods reaching far ahead of the nose, twin canted tails.
// Raptor sizes are in its mesh's units, five to the world unit.

static const float raptorSightMargin = 5.0f;  // the spine stays this far under the line of sight
static const float raptorCanopyMargin = 1.8f; // and the canopy this far
static const float raptorBellyAtTail = -9.0f;
static const float raptorBellySlope = 0.104f; // the belly drops toward the nose
static const float raptorNacelleRadius = 4.6f;
static const float raptorNacelleFront = -20.0f;
static const float raptorNozzleLength = 3.0f;
static const float raptorPodRadius = 3.0f;
static const float raptorPodBack = -20.0f;
static const float raptorPodFront = -72.0f;
static const float raptorDeltaY = -7.0f;
static const float raptorDeltaTipX = 26.0f;
static const float raptorCanardRootY = -9.0f;
static const float raptorBarrelRadius = 1.5f;
static const float raptorWingThickness = 1.2f;

void buildRaptor(const ShipAnchors& a, ShipParts& p) {
    const Vector3 gun = rightGun(a);
    const Vector3 engine = a.glowCentre();
    const float nacelleX = glowHalfSpread(a);
    const float tailZ = engine.z;
    const float spineCeiling = engine.y - 1.0f;
    auto spineTop = [&](float z) { return std::min(a.sightHeightAt(z) - raptorSightMargin, spineCeiling); };
    auto belly = [&](float z) { return raptorBellyAtTail + (z - tailZ) * raptorBellySlope; };

    // Right-hand side. The nacelle carries the nozzle where the thruster glow streams out.
    const Vector3 nacelle(nacelleX, engine.y, 0.0f);
    const float r = raptorNacelleRadius;
    p.hull.addLoft({{nacelle + Vector3(0, 0, tailZ - raptorNozzleLength + 0.5f), r * 0.92f, r * 0.92f},
                    {nacelle + Vector3(0, 0, 24.0f), r, r},
                    {nacelle + Vector3(0, 0, -6.0f), r, r},
                    {nacelle + Vector3(0, 0, raptorNacelleFront), r * 0.74f, r * 0.74f}},
                   roundShape(10), true, true);
    p.trim.addLoft({{nacelle + Vector3(0, 0, -14.0f), r * 1.05f, r * 1.05f},
                    {nacelle + Vector3(0, 0, -10.0f), r * 1.05f, r * 1.05f}},
                   roundShape(10), true, true);
    p.metal.addLoft({{nacelle + Vector3(0, 0, raptorNacelleFront + 0.5f), r * 0.7f, r * 0.7f},
                     {nacelle + Vector3(0, 0, raptorNacelleFront - 1.0f), r * 0.55f, r * 0.55f}},
                    roundShape(10), false, true);
    addNozzle(p, Vector3(nacelleX, engine.y, tailZ), r * 0.92f, raptorNozzleLength, 1.0f);
    // The missile rides between the nacelles on two rails along their inner shoulders.
    p.metal.addBox(Vector3(1.6f, a.missile.y - 3.1f, a.missile.z - 11.0f),
                   Vector3(3.4f, a.missile.y - 1.5f, a.missile.z + 13.0f));

    // A small delta at the tail, and a gull canard rising ahead to the cannon pod.
    addPlate(p.hull,
             {Vector3(7, raptorDeltaY, -8), Vector3(7, raptorDeltaY, tailZ - 4),
              Vector3(raptorDeltaTipX, raptorDeltaY + 3, tailZ - 4),
              Vector3(raptorDeltaTipX, raptorDeltaY + 3, tailZ - 14)},
             raptorWingThickness);
    const Vector3 pod(gun.x, gun.y, 0.0f);
    const Vector3 canardTip(gun.x - raptorPodRadius, gun.y - raptorPodRadius * 0.5f, 0.0f);
    addPlate(p.hull,
             {Vector3(6, raptorCanardRootY, -4), Vector3(6, raptorCanardRootY, -36),
              canardTip + Vector3(0, 0, raptorPodFront + 14.0f),
              canardTip + Vector3(0, 0, raptorPodBack - 16.0f)},
             raptorWingThickness);
    p.hull.addLoft({{pod + Vector3(0, 0, raptorPodBack), raptorPodRadius * 0.6f, raptorPodRadius * 0.6f},
                    {pod + Vector3(0, 0, raptorPodBack - 6.0f), raptorPodRadius, raptorPodRadius},
                    {pod + Vector3(0, 0, raptorPodFront + 8.0f), raptorPodRadius, raptorPodRadius},
                    {pod + Vector3(0, 0, raptorPodFront), raptorPodRadius * 0.6f, raptorPodRadius * 0.6f}},
                   roundShape(8), true, true);
    p.trim.addLoft(
        {{pod + Vector3(0, 0, raptorPodBack - 8.0f), raptorPodRadius * 1.08f, raptorPodRadius * 1.08f},
         {pod + Vector3(0, 0, raptorPodBack - 16.0f), raptorPodRadius * 1.08f, raptorPodRadius * 1.08f}},
        roundShape(8), true, true);
    addBarrel(p, pod + Vector3(0, 0, raptorPodFront + 2.0f), gun, raptorBarrelRadius);

    // Twin tails, canted out, on the nacelles.
    const float finRootY = engine.y + r - 0.8f;
    addPlate(p.trim,
             {Vector3(nacelleX + 1.0f, finRootY, tailZ - 4), Vector3(nacelleX + 1.0f, finRootY, tailZ - 20),
              Vector3(nacelleX + 5.5f, finRootY + 9.5f, tailZ - 8),
              Vector3(nacelleX + 5.5f, finRootY + 9.5f, tailZ - 2)},
             0.7f);
    // Canards beside the nose.
    addPlate(p.hull,
             {Vector3(3.5f, belly(-44.0f) + 2.5f, -46), Vector3(3.5f, belly(-30.0f) + 2.5f, -30),
              Vector3(15.0f, belly(-37.0f) + 5.0f, -36), Vector3(15.0f, belly(-41.0f) + 5.0f, -41)},
             0.6f);
    p.mirrorAll();

    // The insignia on each side of the delta, on its upper face.
    const Vector3 deltaNormal = Vector3(-3.0f, raptorDeltaTipX - 7.0f, 0.0f).normalisedCopy();
    p.insignia.addDecal(Vector3(17.0f, raptorDeltaY + 1.5f, tailZ - 10.0f) +
                            deltaNormal * (raptorWingThickness + 0.2f),
                        deltaNormal, Vector3::NEGATIVE_UNIT_Z, 4.5f, 4.5f);
    p.insignia.mirrorX();

    // The fuselage on the centre line, from the tail to the drooped nose tip.
    const float stationZ[] = {tailZ + 1.0f, 30.0f, 15.0f, 0.0f, -20.0f, -40.0f, -58.0f, -70.0f};
    const float stationHalfWidth[] = {9.0f, 10.0f, 10.0f, 9.0f, 7.5f, 5.5f, 3.0f, 0.3f};
    std::vector<LoftStation> fuselage;
    for (size_t i = 0; i < sizeof stationZ / sizeof stationZ[0]; ++i) {
        const float z = stationZ[i];
        const float top = spineTop(z);
        fuselage.push_back(spanStation(0.0f, z, top, std::min(belly(z), top - 0.5f), stationHalfWidth[i]));
    }
    p.hull.addLoft(fuselage, chineShape(), true, true);
    // The canopy, and a stripe down the spine behind it.
    const float canopyBack = -2.0f, canopyFront = -30.0f;
    const float canopyHeight = raptorSightMargin - raptorCanopyMargin + 0.5f;
    addCanopy(p.canopy, 0.0f, canopyBack, canopyFront, spineTop(canopyBack) - 0.5f,
              spineTop(canopyFront) - 0.5f, 3.2f, canopyHeight);
    addBand(p.trim,
            {Vector3(0, spineTop(30.0f), 30.0f), Vector3(0, spineTop(15.0f), 15.0f),
             Vector3(0, spineTop(0.0f), 0.0f)},
            Vector3::UNIT_Y, 1.4f);
}

// ---------------------------------------------------------------------------------------------
// Dominion: a long sand-coloured dart with forward-swept wings ending in gun pods, two engine
// blocks flanking its single main engine, and a missile rail on the right of the nose.

static const float dominionSightMargin = 2.6f;
static const float dominionCanopyMargin = 1.2f;
static const float dominionNoseZ = -34.0f;
static const float dominionBellyAtTail = -5.0f;
static const float dominionBellySlope = 0.12f;
static const float dominionEngineRadius = 3.0f;
static const float dominionPodRadius = 1.3f;
static const float dominionBarrelRadius = 0.6f;
static const float dominionBlockX = 6.5f; // the engine blocks' centres
static const float dominionBlockHalf = 2.2f;

void buildDominion(const ShipAnchors& a, ShipParts& p) {
    const Vector3 gun = rightGun(a);
    const Vector3 engine = a.glowCentre();
    const float tailZ = engine.z;
    const float spineCeiling = engine.y + dominionEngineRadius - 0.5f;
    auto spineTop = [&](float z) { return std::min(a.sightHeightAt(z) - dominionSightMargin, spineCeiling); };
    auto belly = [&](float z) { return dominionBellyAtTail + (z - tailZ) * dominionBellySlope; };

    // Engine block beside the main engine, with a nozzle of its own.
    const float blockTop = engine.y + 1.5f, blockBottom = belly(tailZ) - 0.5f;
    p.hull.addLoft(
        {spanStation(dominionBlockX, tailZ, blockTop, blockBottom, dominionBlockHalf),
         spanStation(dominionBlockX, tailZ - 14.0f, blockTop, blockBottom, dominionBlockHalf),
         spanStation(dominionBlockX - 1.0f, tailZ - 20.0f, blockTop - 2.0f, blockBottom + 1.0f, 1.0f)},
        {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}}, true, true);
    addNozzle(p, Vector3(dominionBlockX, (blockTop + blockBottom) * 0.5f, tailZ + 1.0f),
              dominionBlockHalf * 0.8f, 1.5f, 1.0f);
    p.insignia.addDecal(
        Vector3(dominionBlockX + dominionBlockHalf + 0.15f, (blockTop + blockBottom) * 0.5f, tailZ - 8.0f),
        Vector3::UNIT_X, Vector3::UNIT_Y, 2.2f, 2.2f);
    // A canted fin on the block.
    addPlate(p.trim,
             {Vector3(dominionBlockX, blockTop - 0.3f, tailZ - 1.0f),
              Vector3(dominionBlockX, blockTop - 0.3f, tailZ - 10.0f),
              Vector3(dominionBlockX + 2.5f, blockTop + 4.5f, tailZ - 2.0f),
              Vector3(dominionBlockX + 2.5f, blockTop + 4.5f, tailZ)},
             0.3f);

    // Forward-swept wing from the fuselage to the gun pod.
    const float wingRootY = belly(0.0f) + 2.5f;
    addPlate(p.hull,
             {Vector3(3.0f, wingRootY, 14.0f), Vector3(3.0f, wingRootY, -2.0f),
              Vector3(gun.x - dominionPodRadius, gun.y - 0.4f, gun.z + 5.0f),
              Vector3(gun.x - dominionPodRadius, gun.y - 0.4f, gun.z + 12.0f)},
             0.45f);
    const Vector3 pod(gun.x, gun.y, 0.0f);
    p.hull.addLoft({{pod + Vector3(0, 0, gun.z + 22.0f), dominionPodRadius * 0.5f, dominionPodRadius * 0.5f},
                    {pod + Vector3(0, 0, gun.z + 17.0f), dominionPodRadius, dominionPodRadius},
                    {pod + Vector3(0, 0, gun.z + 6.0f), dominionPodRadius, dominionPodRadius}},
                   roundShape(8), true, true);
    addBarrel(p, pod + Vector3(0, 0, gun.z + 7.0f), gun, dominionBarrelRadius);
    p.mirrorAll();

    // The main engine on the centre line.
    const float housingFront = tailZ - 8.0f;
    p.hull.addLoft(
        {{Vector3(0, engine.y, tailZ - 1.0f), dominionEngineRadius, dominionEngineRadius},
         {Vector3(0, engine.y, housingFront), dominionEngineRadius * 0.9f, dominionEngineRadius * 0.8f}},
        roundShape(12), false, true);
    addNozzle(p, engine, dominionEngineRadius, 2.0f, 1.0f);

    const float stationZ[] = {tailZ - 1.0f, 15.0f, 0.0f, -15.0f, -26.0f, dominionNoseZ};
    const float stationHalfWidth[] = {4.0f, 4.5f, 4.5f, 3.8f, 2.4f, 0.3f};
    std::vector<LoftStation> fuselage;
    for (size_t i = 0; i < sizeof stationZ / sizeof stationZ[0]; ++i) {
        const float z = stationZ[i];
        const float top = spineTop(z);
        fuselage.push_back(spanStation(0.0f, z, top, std::min(belly(z), top - 0.5f), stationHalfWidth[i]));
    }
    p.hull.addLoft(fuselage, chineShape(), true, true);
    const float canopyBack = -3.0f, canopyFront = -17.0f;
    addCanopy(p.canopy, 0.0f, canopyBack, canopyFront, spineTop(canopyBack) - 0.3f,
              spineTop(canopyFront) - 0.3f, 1.7f, dominionSightMargin - dominionCanopyMargin + 0.3f);
    addBand(p.trim,
            {Vector3(0, spineTop(15.0f), 15.0f), Vector3(0, spineTop(7.0f), 7.0f),
             Vector3(0, spineTop(-1.0f), -1.0f)},
            Vector3::UNIT_Y, 0.7f);
    // The missile rail, on the right of the nose only, where the missile is launched.
    const Vector3 missile = a.missile;
    p.metal.addBox(Vector3(missile.x + 0.4f, spineTop(missile.z) - 1.0f, missile.z - 3.0f),
                   Vector3(missile.x + 1.1f, missile.y - 0.1f, missile.z + 3.0f));
}

// ---------------------------------------------------------------------------------------------
// Jemcruiser: the heaviest fighter. A long flat hull between two long nacelles on broad pylons, the
// nacelles' guns at their bows, and a third gun on a bridge over the bow: the chase camera looks
// between the bridge's posts.

static const float jemSightMargin = 3.0f;
static const float jemTailZ = 15.0f;
static const float jemBowZ = -58.0f;
static const float jemNacelleRadius = 3.6f;
static const float jemBarrelRadius = 1.0f;
static const float jemEngineRadius = 2.6f;
static const float jemBridgeDepth = 3.0f;
static const float jemBridgeDrop = 0.6f; // the bridge's underside below the gun's axis

void buildJemcruiser(const ShipAnchors& a, ShipParts& p) {
    const Vector3 right = rightGun(a);
    const Vector3 left = leftGun(a);
    const float centreX = (right.x + left.x) * 0.5f;
    const Vector3 engine = a.glowCentre();
    const float engineOffset = engine.x - centreX;
    const float spineCeiling = a.missile.y - 0.8f;
    auto spineTop = [&](float z) { return std::min(a.sightHeightAt(z) - jemSightMargin, spineCeiling); };
    auto belly = [&](float z) { return -6.0f + (jemTailZ - z) * 0.04f; };

    // One side, built at x > 0 around the ship's own centre line and then moved there.
    ShipParts side(p.hull.material.substr(0, p.hull.material.find('/')), "Home");
    const float nacelleX = right.x - centreX;
    const Vector3 nacelle(nacelleX, right.y, 0.0f);
    const float r = jemNacelleRadius;
    side.hull.addLoft({{nacelle + Vector3(0, 0, jemTailZ + 4.0f), r * 0.8f, r * 0.8f},
                       {nacelle + Vector3(0, 0, jemTailZ - 2.0f), r, r},
                       {nacelle + Vector3(0, 0, right.z + 14.0f), r, r},
                       {nacelle + Vector3(0, 0, right.z + 8.0f), r * 0.6f, r * 0.6f}},
                      roundShape(10), true, true);
    side.trim.addLoft({{nacelle + Vector3(0, 0, right.z + 20.0f), r * 1.06f, r * 1.06f},
                       {nacelle + Vector3(0, 0, right.z + 26.0f), r * 1.06f, r * 1.06f}},
                      roundShape(10), true, true);
    addNozzle(side, Vector3(nacelleX, right.y, jemTailZ + 5.0f), r * 0.75f, 2.0f, 1.0f);
    addBarrel(side, Vector3(nacelleX, right.y, right.z + 10.0f), Vector3(nacelleX, right.y, right.z),
              jemBarrelRadius);
    // The pylon, broad as a wing.
    addPlate(side.hull,
             {Vector3(6.0f, right.y - 1.0f, 10.0f), Vector3(6.0f, right.y - 1.0f, -24.0f),
              Vector3(nacelleX - r * 0.5f, right.y, -14.0f), Vector3(nacelleX - r * 0.5f, right.y, 8.0f)},
             0.7f);
    addPlate(side.trim,
             {Vector3(nacelleX - r * 0.5f, right.y + 0.3f, 8.0f),
              Vector3(nacelleX - r * 0.5f, right.y + 0.3f, -14.0f),
              Vector3(nacelleX - r * 0.5f - 3.0f, right.y + 0.1f, -16.5f),
              Vector3(nacelleX - r * 0.5f - 3.0f, right.y + 0.1f, 9.5f)},
             0.75f);
    // The engine.
    addNozzle(side, Vector3(std::abs(engineOffset), engine.y, engine.z), jemEngineRadius, 2.5f, 1.0f);
    // A post of the bow bridge, beside the line of sight.
    // The third gun, nearest the centre line, sits on the bow bridge.
    Vector3 bowGun = right;
    for (const Vector3& gun : a.guns) {
        if (std::abs(gun.x - centreX) < std::abs(bowGun.x - centreX))
            bowGun = gun;
    }
    const float postX = bowGun.x - centreX + 3.0f;
    addPlate(side.metal,
             {Vector3(postX, spineTop(bowGun.z + 8.0f) - 0.5f, bowGun.z + 10.0f),
              Vector3(postX, spineTop(bowGun.z + 2.0f) - 0.5f, bowGun.z + 2.0f),
              Vector3(postX, bowGun.y, bowGun.z + 2.0f),
              Vector3(postX, bowGun.y, bowGun.z + jemBridgeDepth + 2.0f)},
             0.5f);
    side.mirrorAll();
    for (MeshPart* from : {&side.hull, &side.trim, &side.metal, &side.glow}) {
        MeshPart* to = from == &side.hull    ? &p.hull
                       : from == &side.trim  ? &p.trim
                       : from == &side.metal ? &p.metal
                                             : &p.glow;
        to->append(*from, Ogre::Quaternion::IDENTITY, Vector3(centreX, 0.0f, 0.0f));
    }

    // The bridge and its gun over the bow, high enough that the view passes under them.
    const float bridgeX = bowGun.x - centreX + 3.5f;
    p.trim.addBox(Vector3(centreX - bridgeX, bowGun.y - jemBridgeDrop, bowGun.z + 0.5f),
                  Vector3(centreX + bridgeX, bowGun.y + 1.2f, bowGun.z + 0.5f + jemBridgeDepth));
    addBarrel(p, Vector3(bowGun.x, bowGun.y, bowGun.z + jemBridgeDepth), bowGun, jemBarrelRadius * 0.8f);

    // The hull, flat on top where the missile lies.
    const float stationZ[] = {jemTailZ, 0.0f, -20.0f, -36.0f, -46.0f, jemBowZ};
    const float stationHalfWidth[] = {9.0f, 9.5f, 9.0f, 7.5f, 6.0f, 2.0f};
    std::vector<LoftStation> hull;
    for (size_t i = 0; i < sizeof stationZ / sizeof stationZ[0]; ++i) {
        const float z = stationZ[i];
        const float top = spineTop(z);
        hull.push_back(spanStation(centreX, z, top, std::min(belly(z), top - 1.0f), stationHalfWidth[i]));
    }
    p.hull.addLoft(hull, chineShape(), true, true);
    addCanopy(p.canopy, centreX, -24.0f, -40.0f, spineTop(-24.0f) - 0.3f, spineTop(-40.0f) - 0.3f, 2.4f,
              2.2f);
    addBand(p.trim, {Vector3(centreX, spineTop(12.0f), 12.0f), Vector3(centreX, spineTop(-10.0f), -10.0f)},
            Vector3::UNIT_Y, 1.2f);
    for (float sign : {1.0f, -1.0f})
        p.insignia.addDecal(Vector3(centreX + sign * 13.0f, right.y - 0.1f + 0.8f, -4.0f), Vector3::UNIT_Y,
                            Vector3::NEGATIVE_UNIT_Z, 3.5f, 3.5f);
}
