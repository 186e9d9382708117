#pragma once
// Turns an entity's mesh into a triangle collision model, and hands a scene node's transform to
// a model each frame.
#include <OgrePrerequisites.h>

#include <cstdint>
#include <vector>

class CollisionModel3D;

// The mesh's points, numbered in sub-mesh order with the shared vertices at the place of the
// first sub-mesh that uses them, and three point numbers per triangle.
struct MeshTriangles {
    std::vector<float> points; // x, y, z per point
    std::vector<uint32_t> corners;
};

// Walks the mesh as the engine stores it. With a transform every point is replaced by
// transform * point, divided by the resulting w. Triangles naming a vertex their vertex data
// does not have are left out, and so are sub-meshes whose positions are not three or four floats.
void readMeshTriangles(const Ogre::Mesh& mesh, const Ogre::Matrix4* transform, MeshTriangles& out);

// A new, finalized model holding every triangle of the entity's mesh (none without an entity).
CollisionModel3D* buildCollisionModel(Ogre::Entity* entity, const Ogre::Matrix4* transform);

// Places the model by an engine matrix (row-major, translation in the last column).
void setCollisionTransform(CollisionModel3D* model, const Ogre::Matrix4& m);
