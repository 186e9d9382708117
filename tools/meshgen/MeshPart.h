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

    std::string material;
    std::vector<MeshVertex> vertices;
    std::vector<Ogre::uint32> indices;
};

// Writes parts as the sections of one mesh file, bounds fitted exactly to the geometry.
void exportMesh(Ogre::SceneManager* sceneManager, const std::vector<MeshPart>& parts,
                const std::string& directory, const std::string& fileName);
