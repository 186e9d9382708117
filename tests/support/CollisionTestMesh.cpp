/*
 * Builds in-memory OGRE meshes for collision tests with the awkward layout of loaded meshes. In
 * the first vertex buffer a normal comes before each position, a second buffer holds texture
 * coordinates, and real vertices and indices may follow unused leading entries.
 * createCollisionTestMesh makes the mesh and gives it shared vertex data when shared points are
 * given. For each sub-mesh it builds the sub-mesh's own vertex data or uses the shared one, fills
 * its index buffer, grows the mesh bounds over the real points, and finally loads the mesh.
 */
#include "support/CollisionTestMesh.h"

#include <algorithm>

// Written where skipped vertices and indices sit, so reading them shows up in the results.
static const float kSkippedCoordinate = 999.0f;
static const uint32_t kSkippedIndex = 0;

// Stores `skipped` filler vertices, then the real ones; vertexStart points past the filler and
// vertexCount counts only real vertices, so points of 6 floats with skipped 2 give 4 stored
// vertices, start 2, count 2.
static Ogre::VertexData* createVertexData(const std::vector<float>& points, size_t skipped) {
    const size_t count = points.size() / 3;
    const size_t stored = skipped + count;
    auto* data = new Ogre::VertexData();
    data->vertexStart = skipped;
    data->vertexCount = count;
    Ogre::VertexDeclaration* declaration = data->vertexDeclaration;
    size_t offset = 0;
    // The normal sits at offset 0 of buffer 0 and the position after it at offset 12, the size of
    // three floats, so readers cannot assume the position is first.
    offset += declaration->addElement(0, offset, Ogre::VET_FLOAT3, Ogre::VES_NORMAL).getSize();
    declaration->addElement(0, offset, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    // Texture coordinates go to buffer 1 at its own offset 0, a separate stream from the
    // positions.
    declaration->addElement(1, 0, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES);

    auto& buffers = Ogre::HardwareBufferManager::getSingleton();
    // Both buffers hold every stored vertex, filler included; strides come from the declaration,
    // 24 bytes for buffer 0 and 8 for buffer 1.
    Ogre::HardwareVertexBufferSharedPtr main = buffers.createVertexBuffer(
        declaration->getVertexSize(0), stored, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    Ogre::HardwareVertexBufferSharedPtr extra = buffers.createVertexBuffer(
        declaration->getVertexSize(1), stored, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    // Six floats per stored vertex; filler vertices keep 999 in all six.
    std::vector<float> mainData(stored * 6, kSkippedCoordinate);
    for (size_t j = 0; j < count; j++) {
        // Real vertex j sits after the filler, e.g. skipped 2 and j 0 fill floats 12 to 17.
        float* vertex = &mainData[(skipped + j) * 6];
        vertex[0] = 0.0f; // normal
        vertex[1] = 1.0f;
        vertex[2] = 0.0f;
        std::copy(&points[j * 3], &points[j * 3] + 3, vertex + 3);
    }
    std::vector<float> extraData(stored * 2, 0.5f);
    main->writeData(0, main->getSizeInBytes(), mainData.data());
    extra->writeData(0, extra->getSizeInBytes(), extraData.data());
    data->vertexBufferBinding->setBinding(0, main);
    data->vertexBufferBinding->setBinding(1, extra);
    return data;
}

// Puts skippedIndices zero entries before the real indices; indexStart skips them and indexCount
// counts only the real ones.
static void fillIndexData(Ogre::IndexData& data, const TestSubMesh& subMesh,
                          Ogre::HardwareIndexBuffer::IndexType indexType) {
    std::vector<uint32_t> stored(subMesh.skippedIndices, kSkippedIndex);
    stored.insert(stored.end(), subMesh.indices.begin(), subMesh.indices.end());
    data.indexStart = subMesh.skippedIndices;
    data.indexCount = subMesh.indices.size();
    // With no indices and none skipped, no index buffer is created.
    if (stored.empty())
        return;
    data.indexBuffer = Ogre::HardwareBufferManager::getSingleton().createIndexBuffer(
        indexType, stored.size(), Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    if (indexType == Ogre::HardwareIndexBuffer::IT_32BIT) {
        data.indexBuffer->writeData(0, data.indexBuffer->getSizeInBytes(), stored.data());
        return;
    }
    // For 16-bit buffers each index is narrowed by conversion, so a value of 65536 would be stored
    // as 0.
    std::vector<uint16_t> narrow(stored.begin(), stored.end());
    data.indexBuffer->writeData(0, data.indexBuffer->getSizeInBytes(), narrow.data());
}

// Merges each full x, y, z triple; one or two leftover floats are ignored.
static void growBounds(Ogre::AxisAlignedBox& bounds, const std::vector<float>& points) {
    for (size_t j = 0; j + 2 < points.size(); j += 3)
        bounds.merge(Ogre::Vector3(points[j], points[j + 1], points[j + 2]));
}

Ogre::MeshPtr createCollisionTestMesh(const std::string& name, const std::vector<float>& sharedPoints,
                                      const std::vector<TestSubMesh>& subMeshes,
                                      Ogre::HardwareIndexBuffer::IndexType indexType) {
    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(
        name, Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
    Ogre::AxisAlignedBox bounds;
    // Shared data has no filler vertices; sub-meshes with useShared index straight into it.
    if (!sharedPoints.empty()) {
        mesh->sharedVertexData = createVertexData(sharedPoints, 0);
        growBounds(bounds, sharedPoints);
    }
    for (const TestSubMesh& spec : subMeshes) {
        Ogre::SubMesh* subMesh = mesh->createSubMesh();
        subMesh->useSharedVertices = spec.useShared;
        if (!spec.useShared) {
            // Own vertex data uses the spec's filler count; its points are still merged into the
            // bounds.
            subMesh->vertexData = createVertexData(spec.points, spec.skippedVertices);
            growBounds(bounds, spec.points);
        }
        fillIndexData(*subMesh->indexData, spec, indexType);
    }
    // Bounds cover only real points, shared and own, never filler; with no points the box stays as
    // default-constructed.
    mesh->_setBounds(bounds);
    mesh->load();
    return mesh;
}
