#pragma once
// Geometry of one material, gathered shape by shape, then written as one section of a mesh.
// Every shape is wound counter-clockwise seen from the side its normal points to.
#include <Ogre.h>

#include <string>
#include <vector>

struct MeshVertex {
    Ogre::Vector3 position;
    Ogre::Vector3 normal;
    Ogre::Vector2 uv;
};

// A profile point of a solid of revolution around the Z axis.
struct LatheStation {
    float z;
    float radius;
};

// One station of a loft: the cross-section shape placed at centre, stretched to these half sizes.
struct LoftStation {
    Ogre::Vector3 centre;
    float halfWidth;
    float halfHeight;
};

class MeshPart {
public:
    explicit MeshPart(const std::string& material) : material(material) {}

    void addTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c);
    // A flat quad a-b-c-d facing along normal.
    void addQuad(const Ogre::Vector3 corners[4], const Ogre::Vector3& normal, const Ogre::Vector2 uvs[4]);
    // The surface swept by a profile around Z, smooth around the axis and creased at each station.
    void addLathe(const std::vector<LatheStation>& stations, int sides);
    // A flat disc across the Z axis facing along facing (+1 or -1).
    void addDisc(float z, float radius, float facing, int sides);
    // A flat polygon on its mid-plane, thickened by halfThickness on both sides: fins and vanes.
    void addSlab(const std::vector<Ogre::Vector3>& outline, const Ogre::Vector3& halfThickness);
    // Turns and moves everything added so far; a rotation keeps the winding.
    void transform(const Ogre::Quaternion& rotation, const Ogre::Vector3& translation);

    // A hull through stations along its length: the cross-section is a convex outline around the
    // origin (x right, y up, in -1..1), flat-shaded facet by facet. Open ends get flat caps.
    void addLoft(const std::vector<LoftStation>& stations, const std::vector<Ogre::Vector2>& shape,
                 bool capFirst, bool capLast);
    // A box between two corners, faces flat.
    void addBox(const Ogre::Vector3& minimum, const Ogre::Vector3& maximum);
    // A flat quad of the whole texture, centred at centre, lying across normal with its texture's
    // top toward up: decals such as insignia.
    void addDecal(const Ogre::Vector3& centre, const Ogre::Vector3& normal, const Ogre::Vector3& up,
                  float halfWidth, float halfHeight);
    // Everything of other, turned and moved, added to this part.
    void append(const MeshPart& other, const Ogre::Quaternion& rotation, const Ogre::Vector3& translation);
    // Adds a copy of everything added so far, mirrored across the x = 0 plane.
    void mirrorX();
    // Texture coordinates by box projection, one repeat of the texture per tileSize units: each
    // vertex is mapped on the plane its normal faces most.
    void boxMap(float tileSize);

    std::string material;
    std::vector<MeshVertex> vertices;
    std::vector<Ogre::uint32> indices;
};

// Writes parts as the sections of one mesh file, bounds fitted exactly to the geometry.
void exportMesh(Ogre::SceneManager* sceneManager, const std::vector<MeshPart>& parts,
                const std::string& directory, const std::string& fileName);
