/*
 * Builds ship pieces into a ShipParts, whose parts take their material names from the ship's
 * prefix (hull, trim, metal, glow) or the side's prefix (canopy, insignia). The cross-section
 * helpers return unit outlines that addBarrel, addNozzle and addCanopy sweep through a few
 * stations with MeshPart::addLoft. addPlate and addBand add flat pieces through addSlab and
 * addQuad. A design adds its pieces, calls mirrorAll once, and hands sections() to the exporter.
 */
#include "ShipKit.h"

static const int barrelSides = 8;
static const int nozzleSides = 12;
static const float collarRadius = 1.35f; // of the barrel's radius
static const float collarLength = 0.12f; // of the barrel's length
static const float nozzleThroat = 0.72f; // of the mouth's radius
static const float glowRecess = 0.12f;   // of the bell's length
static const float glowSize = 0.72f;     // half size of the glow square, of the mouth's radius
static const float bandLift = 0.08f;     // bands float this far off the surface below them

ShipParts::ShipParts(const std::string& shipMaterials, const std::string& sideMaterials)
    : hull(shipMaterials + "/Hull"), trim(shipMaterials + "/Trim"), metal(shipMaterials + "/Metal"),
      glow(shipMaterials + "/Glow"), canopy(sideMaterials + "/Canopy"),
      insignia(sideMaterials + "/Insignia") {}

void ShipParts::mirrorAll() {
    for (MeshPart* part : {&hull, &trim, &metal, &glow, &canopy})
        part->mirrorX();
}

std::vector<MeshPart> ShipParts::sections() const {
    std::vector<MeshPart> result;
    for (const MeshPart* part : {&hull, &trim, &metal, &glow, &canopy, &insignia}) {
        // Parts left empty are dropped, so a ship with no canopy exports no canopy section; the
        // kept parts are copied into the result.
        if (!part->indices.empty())
            result.push_back(*part);
    }
    return result;
}

std::vector<Ogre::Vector2> roundShape(int sides) {
    std::vector<Ogre::Vector2> shape;
    for (int i = 0; i < sides; ++i) {
        // The half-step offset puts vertices at 22.5°, 67.5° and so on for 8 sides, so a flat edge
        // lies across the top, bottom and flanks rather than a point.
        const float angle = Ogre::Math::TWO_PI * (i + 0.5f) / sides;
        shape.emplace_back(std::cos(angle), std::sin(angle));
    }
    return shape;
}

std::vector<Ogre::Vector2> chineShape() {
    return {{1.0f, 0.0f},  {0.6f, 0.75f},  {0.0f, 1.0f}, {-0.6f, 0.75f},
            {-1.0f, 0.0f}, {-0.7f, -1.0f}, {0.7f, -1.0f}};
}

std::vector<Ogre::Vector2> bladeShape() {
    return {{1.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}, {0.0f, -1.0f}};
}

void addBarrel(ShipParts& parts, const Ogre::Vector3& back, const Ogre::Vector3& front, float radius) {
    const std::vector<Ogre::Vector2> round = roundShape(barrelSides);
    parts.metal.addLoft({{back, radius, radius}, {front, radius, radius}}, round, true, true);
    // A collar near the muzzle, a little wider.
    const Ogre::Vector3 collarBack = front + (back - front) * collarLength * 2.0f;
    const Ogre::Vector3 collarFront = front + (back - front) * collarLength;
    const float r = radius * collarRadius;
    parts.trim.addLoft({{collarBack, r, r}, {collarFront, r, r}}, round, true, true);
}

void addNozzle(ShipParts& parts, const Ogre::Vector3& mouth, float radius, float length, float aft) {
    // The throat lies aft * length behind the mouth, so the bell widens toward its opening. With
    // mouth z = 10, radius 1, length 2 and aft +1, the throat sits at z = 8 with radius 0.72.
    const Ogre::Vector3 throat = mouth - Ogre::Vector3(0.0f, 0.0f, aft * length);
    const float throatRadius = radius * nozzleThroat;
    parts.metal.addLoft({{throat, throatRadius, throatRadius}, {mouth, radius, radius}},
                        roundShape(nozzleSides), true, false);
    // In that example the glow square sits at z = 9.76, faces along aft with +Y up, and reaches
    // 0.72 from its centre each way.
    const Ogre::Vector3 glowCentre = mouth - Ogre::Vector3(0.0f, 0.0f, aft * length * glowRecess);
    parts.glow.addDecal(glowCentre, Ogre::Vector3(0.0f, 0.0f, aft), Ogre::Vector3::UNIT_Y, radius * glowSize,
                        radius * glowSize);
}

void addCanopy(MeshPart& part, float x, float backZ, float frontZ, float backBaseY, float frontBaseY,
               float halfWidth, float height) {
    // A dome from a low back over a high middle to a pointed front.
    const std::vector<Ogre::Vector2> dome = {{1.0f, 0.0f},    {0.8f, 0.55f},  {0.35f, 0.95f},
                                             {-0.35f, 0.95f}, {-0.8f, 0.55f}, {-1.0f, 0.0f}};
    struct Station {
        float along; // 0 at the back, 1 at the front
        float width;
        float height;
    };
    // Each station gives a position from back (0) to front (1) and fractions of halfWidth and
    // height. The dome is widest at 0.3 and nearly closes at the front.
    const Station stations[] = {
        {0.0f, 0.6f, 0.45f}, {0.3f, 1.0f, 1.0f}, {0.65f, 0.85f, 0.85f}, {1.0f, 0.15f, 0.1f}};
    std::vector<LoftStation> loft;
    for (const Station& s : stations) {
        const float z = backZ + (frontZ - backZ) * s.along;
        // The base follows a straight line between the two base heights, so the canopy can sit on
        // a sloping deck.
        const float y = backBaseY + (frontBaseY - backBaseY) * s.along;
        loft.push_back({Ogre::Vector3(x, y, z), halfWidth * s.width, height * s.height});
    }
    part.addLoft(loft, dome, true, true);
}

void addPlate(MeshPart& part, const std::vector<Ogre::Vector3>& outline, float halfThickness) {
    // The normal comes from the first three corners, so their winding decides which face points
    // where, and those three must not lie on one line.
    const Ogre::Vector3 normal =
        (outline[1] - outline[0]).crossProduct(outline[2] - outline[0]).normalisedCopy();
    part.addSlab(outline, normal * halfThickness);
}

void addBand(MeshPart& part, const std::vector<Ogre::Vector3>& path, const Ogre::Vector3& up,
             float halfWidth) {
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const Ogre::Vector3 along = path[i + 1] - path[i];
        // The double cross product keeps the part of up that is square to the segment, then flips
        // it to face up. Each segment becomes its own quad with UVs 0 to 1, lifted 0.08 off the
        // surface, and neighbouring quads are not joined.
        Ogre::Vector3 normal = along.crossProduct(up).crossProduct(along).normalisedCopy();
        if (normal.dotProduct(up) < 0.0f)
            normal = -normal;
        const Ogre::Vector3 side = along.crossProduct(normal).normalisedCopy() * halfWidth;
        const Ogre::Vector3 lift = normal * bandLift;
        const Ogre::Vector3 corners[4] = {path[i] - side + lift, path[i] + side + lift,
                                          path[i + 1] + side + lift, path[i + 1] - side + lift};
        const Ogre::Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        part.addQuad(corners, normal, uvs);
    }
}
