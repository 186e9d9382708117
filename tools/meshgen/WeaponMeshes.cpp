#include "WeaponMeshes.h"

#include "MeshPart.h"

// The bolt: two crossed glowing planes along Z, and a round glow across them so that a bolt seen
// end-on, as the player sees his own, still shows. The bolt texture is an atlas: its left half
// is the stretched bolt, the top square of its right half the round glow.
static const char* const laserMeshFile = "laser1.mesh";
static const char* const laserMaterial = "laser1";
static const float boltLength = 8.0f;
static const float boltHalfWidth = 0.5f;
static const float boltAtlasSplitU = 0.5f;
static const float glowAtlasBottomV = 0.25f;

void writeLaserMesh(Ogre::SceneManager* sceneManager, const std::string& directory) {
    MeshPart bolt(laserMaterial);
    const float halfLength = boltLength * 0.5f;
    const float w = boltHalfWidth;
    const Ogre::Vector2 boltUvs[4] = {
        {0.0f, 0.0f}, {boltAtlasSplitU, 0.0f}, {boltAtlasSplitU, 1.0f}, {0.0f, 1.0f}};

    const Ogre::Vector3 flat[4] = {
        {-w, 0, -halfLength}, {w, 0, -halfLength}, {w, 0, halfLength}, {-w, 0, halfLength}};
    bolt.addQuad(flat, Ogre::Vector3::UNIT_Y, boltUvs);
    const Ogre::Vector3 upright[4] = {
        {0, -w, -halfLength}, {0, w, -halfLength}, {0, w, halfLength}, {0, -w, halfLength}};
    bolt.addQuad(upright, Ogre::Vector3::UNIT_X, boltUvs);

    const Ogre::Vector2 glowUvs[4] = {
        {boltAtlasSplitU, glowAtlasBottomV}, {1.0f, glowAtlasBottomV}, {1.0f, 0.0f}, {boltAtlasSplitU, 0.0f}};
    const Ogre::Vector3 across[4] = {{-w, -w, 0}, {w, -w, 0}, {w, w, 0}, {-w, w, 0}};
    bolt.addQuad(across, Ogre::Vector3::UNIT_Z, glowUvs);

    exportMesh(sceneManager, {bolt}, directory, laserMeshFile);
}

// A missile: a metal body, a painted nose and fins, and a glowing nozzle. It is drawn nose toward
// -Z with its nozzle at the tail. The trail's node sits 3 units behind the missile's origin along
// its local +Z, so a player missile (flying toward -Z) is 6 units long and centred, while an enemy
// missile (flying toward +Z) is turned round and set ahead of its origin with the nozzle at z = 3:
// either way the trail streams from the nozzle.
struct MissileDesign {
    const char* fileName;
    const char* paintMaterial;
    bool fliesTowardPlusZ;
    float length; // nozzle end to nose tip
    float radius;
    float noseLength;
    float finSpan;   // beyond the body
    float finLength; // along the body, at the root
    bool canards;    // small vanes behind the nose
};

static const MissileDesign missileDesigns[] = {
    {"missile1.mesh", "missile1Paint", false, 6.0f, 0.32f, 1.5f, 0.55f, 1.3f, false},
    {"missile2.mesh", "missile2Paint", false, 6.0f, 0.38f, 1.3f, 0.6f, 1.1f, true},
    {"enemyMissile1.mesh", "enemyMissile1Paint", true, 5.0f, 0.3f, 1.2f, 0.5f, 1.2f, false},
    {"enemyMissile2.mesh", "enemyMissile2Paint", true, 5.5f, 0.34f, 1.1f, 0.55f, 1.0f, true},
};

static const char* const missileMetalMaterial = "missileMetal";
static const char* const missileNozzleMaterial = "missileNozzle";
static const float trailNodeZ = 3.0f;
static const int missileSides = 16;
static const float nozzleLength = 0.25f;
static const float nozzleMouthRadius = 0.72f; // of the body's radius
static const float nozzleThroatRadius = 0.55f;
static const float noseKneeAlong = 0.55f; // the ogive's knee: along the nose, and its radius there
static const float noseKneeRadius = 0.7f;
static const float finRootInset = 0.9f; // fin roots sink into the body so no seam shows
static const float finTipChord = 0.4f;  // of the root's length
static const float finHalfThickness = 0.035f;
static const float finAngleDegrees = 45.0f; // fins in an X, canards in a +
static const int finCount = 4;
static const float canardLength = 0.45f;
static const float canardSpan = 0.22f;
static const float canardGapBehindNose = 0.35f;

// A fin on the plane through the axis at angle around Z, its root from rootBackZ forward.
static void addFin(MeshPart& part, float angleRadians, float bodyRadius, float rootBackZ, float rootLength,
                   float span, float halfThickness) {
    const Ogre::Vector3 radial(std::cos(angleRadians), std::sin(angleRadians), 0.0f);
    const Ogre::Vector3 tangent(-radial.y, radial.x, 0.0f);
    const float rootRadius = bodyRadius * finRootInset;
    const float tipRadius = bodyRadius + span;
    const float tipFrontZ = rootBackZ - rootLength * finTipChord;
    const std::vector<Ogre::Vector3> outline = {
        radial * rootRadius + Ogre::Vector3(0, 0, rootBackZ),
        radial * rootRadius + Ogre::Vector3(0, 0, rootBackZ - rootLength),
        radial * tipRadius + Ogre::Vector3(0, 0, tipFrontZ),
        radial * tipRadius + Ogre::Vector3(0, 0, rootBackZ),
    };
    part.addSlab(outline, tangent * halfThickness);
}

static void writeMissileMesh(Ogre::SceneManager* sceneManager, const std::string& directory,
                             const MissileDesign& design) {
    // Drawn nose toward -Z, nozzle end at z = length / 2.
    const float tailZ = design.length * 0.5f;
    const float bodyBackZ = tailZ - nozzleLength;
    const float noseTipZ = -tailZ;
    const float shoulderZ = noseTipZ + design.noseLength;
    const float r = design.radius;

    MeshPart metal(missileMetalMaterial);
    metal.addLathe({{bodyBackZ, r}, {shoulderZ, r}}, missileSides);
    metal.addDisc(bodyBackZ, r, 1.0f, missileSides);

    MeshPart paint(design.paintMaterial);
    paint.addLathe({{shoulderZ, r},
                    {shoulderZ - design.noseLength * noseKneeAlong, r * noseKneeRadius},
                    {noseTipZ, 0.0f}},
                   missileSides);
    const float finAngle = Ogre::Degree(finAngleDegrees).valueRadians();
    for (int fin = 0; fin < finCount; ++fin)
        addFin(paint, finAngle + Ogre::Math::HALF_PI * fin, r, bodyBackZ, design.finLength, design.finSpan,
               finHalfThickness);
    if (design.canards) {
        for (int fin = 0; fin < finCount; ++fin)
            addFin(paint, Ogre::Math::HALF_PI * fin, r, shoulderZ + canardGapBehindNose + canardLength,
                   canardLength, canardSpan, finHalfThickness);
    }

    MeshPart nozzle(missileNozzleMaterial);
    nozzle.addLathe({{bodyBackZ, r * nozzleMouthRadius}, {tailZ, r * nozzleThroatRadius}}, missileSides);
    nozzle.addDisc(tailZ, r * nozzleThroatRadius, 1.0f, missileSides);

    std::vector<MeshPart> parts = {metal, paint, nozzle};
    if (design.fliesTowardPlusZ) {
        const Ogre::Quaternion turnRound(0.0f, 0.0f, 1.0f, 0.0f); // half a turn about Y, exactly
        const Ogre::Vector3 nozzleOnTrailNode(0.0f, 0.0f, trailNodeZ + tailZ);
        for (MeshPart& part : parts)
            part.transform(turnRound, nozzleOnTrailNode);
    }
    exportMesh(sceneManager, parts, directory, design.fileName);
}

void writeMissileMeshes(Ogre::SceneManager* sceneManager, const std::string& directory) {
    for (const MissileDesign& design : missileDesigns)
        writeMissileMesh(sceneManager, directory, design);
}
