#pragma once
// The pieces ships are built from, each drawn in the material it belongs to: plated hull, painted
// trim, dark metal (guns, nozzles, intakes), engine glow, canopy glass and insignia.
#include "MeshPart.h"

#include <string>
#include <vector>

struct ShipParts {
    ShipParts(const std::string& shipMaterials, const std::string& sideMaterials);

    MeshPart hull;
    MeshPart trim;
    MeshPart metal;
    MeshPart glow;
    MeshPart canopy;
    MeshPart insignia;

    // Everything but the insignia is mirrored: a design builds its right-hand side (x > 0) and the
    // parts on the centre line, then calls this once.
    void mirrorAll();
    std::vector<MeshPart> sections() const;
};

// Cross-sections for lofts, x right and y up in -1..1.
std::vector<Ogre::Vector2> roundShape(int sides);
// Flat belly, sloping flanks, a ridge on top.
std::vector<Ogre::Vector2> chineShape();
// A diamond, wide and thin: blades and wings seen end-on.
std::vector<Ogre::Vector2> bladeShape();

// A round barrel from back to front (the two ends differ only in z), with a darker collar.
void addBarrel(ShipParts& parts, const Ogre::Vector3& back, const Ogre::Vector3& front, float radius);
// An engine bell opening along aft (+1: toward +Z, -1: toward -Z) at mouth, with its glow inside.
void addNozzle(ShipParts& parts, const Ogre::Vector3& mouth, float radius, float length, float aft);
// A canopy sitting on a sloped line: base heights at the back and front ends.
void addCanopy(MeshPart& part, float x, float backZ, float frontZ, float backBaseY, float frontBaseY,
               float halfWidth, float height);
// A flat plate of thickness 2 * halfThickness through four coplanar corners (a convex outline).
void addPlate(MeshPart& part, const std::vector<Ogre::Vector3>& outline, float halfThickness);
// A painted band lifted off a surface along a path: each point with the surface's normal there.
void addBand(MeshPart& part, const std::vector<Ogre::Vector3>& path, const Ogre::Vector3& up,
             float halfWidth);
