#pragma once
// Builds meshes in memory the way the engine stores loaded ones, for the collision model walk.
// Each vertex carries a normal before its position and a texture coordinate in a second buffer,
// so readers must use the position element's offset, the vertex size and the buffer binding.
#include <Ogre.h>

#include <string>
#include <vector>

struct TestSubMesh {
    bool useShared = false;
    std::vector<float> points; // own vertices, x, y, z each; unused with shared vertices
    std::vector<uint32_t> indices;
    // Unused entries ahead of the sub-mesh's own vertices and indices, skipped through the
    // vertex data's vertexStart and the index data's indexStart.
    size_t skippedVertices = 0;
    size_t skippedIndices = 0;
};

// Needs a running engine (HeadlessOgre). The mesh has no shared vertex data when sharedPoints is
// empty.
Ogre::MeshPtr createCollisionTestMesh(const std::string& name, const std::vector<float>& sharedPoints,
                                      const std::vector<TestSubMesh>& subMeshes,
                                      Ogre::HardwareIndexBuffer::IndexType indexType);
