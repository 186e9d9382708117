/*
 * Builds triangle collision models from engine meshes and hands them engine transforms.
 * readMeshTriangles walks each sub-mesh: readPoints appends its positions to one flat point list,
 * then readCorners appends its triangles as indices into that list, offset by where the sub-mesh's
 * points begin. Vertex data shared by several sub-meshes is read once, and its place in the list
 * is reused. buildCollisionModel feeds the resulting triangles to a new model and finalizes it.
 * setCollisionTransform reorders an engine matrix into the layout the model reads.
 */
#include "combat/CollisionModelBuilder.h"

#include "platform/CollisionModel3D.h"

#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMatrix4.h>
#include <OgreMesh.h>
#include <OgreSubMesh.h>

static const int kCornersPerTriangle = 3;

// Appends the vertex data's positions; false when it has none the walk can read.
static bool readPoints(const Ogre::VertexData& vertices, const Ogre::Matrix4* transform,
                       std::vector<float>& points) {
    // Each check below returns before anything is appended, so on false the point list is
    // unchanged and later sub-meshes still get correct bases.
    const Ogre::VertexElement* position =
        vertices.vertexDeclaration->findElementBySemantic(Ogre::VES_POSITION);
    if (!position)
        return false;
    if (position->getType() != Ogre::VET_FLOAT3 && position->getType() != Ogre::VET_FLOAT4)
        return false;
    if (!vertices.vertexBufferBinding->isBufferBound(position->getSource()))
        return false;
    const Ogre::HardwareVertexBufferSharedPtr& buffer =
        vertices.vertexBufferBinding->getBuffer(position->getSource());
    if (vertices.vertexStart + vertices.vertexCount > buffer->getNumVertices())
        return false;
    // An empty range still counts as readable; it just adds no points, and no buffer is locked.
    if (vertices.vertexCount == 0)
        return true;

    const size_t stride = buffer->getVertexSize();
    // Only the vertex range is locked, so lock.pData already points at vertexStart; the loop steps
    // one whole vertex (stride bytes) at a time.
    Ogre::HardwareBufferLockGuard lock(buffer, vertices.vertexStart * stride, vertices.vertexCount * stride,
                                       Ogre::HardwareBuffer::HBL_READ_ONLY);
    unsigned char* vertex = static_cast<unsigned char*>(lock.pData);
    for (size_t j = 0; j < vertices.vertexCount; j++, vertex += stride) {
        float* xyz;
        // Adds the position element's offset within the vertex; with FLOAT4 the fourth float is
        // never read.
        position->baseVertexPointerToElement(vertex, &xyz);
        Ogre::Vector3 point(xyz[0], xyz[1], xyz[2]);
        if (transform)
            point = *transform * point; // divides by w
        points.push_back(point.x);
        points.push_back(point.y);
        points.push_back(point.z);
    }
    return true;
}

// Appends the sub-mesh's triangles as point numbers from base on.
static void readCorners(const Ogre::IndexData* indices, uint32_t base, size_t vertexCount,
                        std::vector<uint32_t>& corners) {
    if (!indices || !indices->indexBuffer)
        return;
    // A trailing partial triangle is ignored: 10 indices give 3 triangles, and only 9 indices are
    // read.
    const size_t triangleCount = indices->indexCount / kCornersPerTriangle;
    if (triangleCount == 0)
        return;
    const Ogre::HardwareIndexBufferSharedPtr& buffer = indices->indexBuffer;
    const size_t used = triangleCount * kCornersPerTriangle;
    // The range of indices actually read must lie inside the buffer, or the sub-mesh adds no
    // triangles.
    if (indices->indexStart + used > buffer->getNumIndexes())
        return;

    const size_t indexSize = buffer->getIndexSize();
    Ogre::HardwareBufferLockGuard lock(buffer, indices->indexStart * indexSize, used * indexSize,
                                       Ogre::HardwareBuffer::HBL_READ_ONLY);
    // Both views share the locked memory; only the one matching the buffer's index width is read.
    const bool wide = buffer->getType() == Ogre::HardwareIndexBuffer::IT_32BIT;
    const uint32_t* wideIndices = static_cast<const uint32_t*>(lock.pData);
    const uint16_t* narrowIndices = static_cast<const uint16_t*>(lock.pData);
    for (size_t t = 0; t < triangleCount; t++) {
        uint32_t triangle[kCornersPerTriangle];
        bool inRange = true;
        for (int c = 0; c < kCornersPerTriangle; c++) {
            const size_t k = t * kCornersPerTriangle + c;
            triangle[c] = wide ? wideIndices[k] : narrowIndices[k];
            inRange = inRange && triangle[c] < vertexCount;
        }
        // Any corner past the vertex count drops the whole triangle, so corners stay in groups of
        // three.
        if (!inRange)
            continue;
        for (int c = 0; c < kCornersPerTriangle; c++)
            corners.push_back(base + triangle[c]);
    }
}

void readMeshTriangles(const Ogre::Mesh& mesh, const Ogre::Matrix4* transform, MeshTriangles& out) {
    out.points.clear();
    out.corners.clear();
    // Shared vertex data is read at most once per mesh; later sub-meshes that use it reuse its
    // base and its readability.
    bool sharedSeen = false, sharedReadable = false;
    uint32_t sharedBase = 0;
    for (unsigned short i = 0; i < mesh.getNumSubMeshes(); i++) {
        const Ogre::SubMesh* subMesh = mesh.getSubMesh(i);
        const Ogre::VertexData* vertices =
            subMesh->useSharedVertices ? mesh.sharedVertexData : subMesh->vertexData;
        if (!vertices)
            continue;
        // The next free point number. Example: sub-mesh 0 has 4 own points (numbers 0 to 3); the
        // first sub-mesh using 6 shared points gets base 4. A later shared sub-mesh reuses 4
        // without appending.
        uint32_t base = uint32_t(out.points.size() / 3);
        bool readable;
        if (subMesh->useSharedVertices) {
            if (!sharedSeen) {
                sharedSeen = true;
                sharedBase = base;
                sharedReadable = readPoints(*vertices, transform, out.points);
            }
            base = sharedBase;
            readable = sharedReadable;
        } else {
            readable = readPoints(*vertices, transform, out.points);
        }
        // Unreadable vertex data contributes neither points nor triangles.
        if (readable)
            readCorners(subMesh->indexData, base, vertices->vertexCount, out.corners);
    }
}

CollisionModel3D* buildCollisionModel(Ogre::Entity* entity, const Ogre::Matrix4* transform) {
    CollisionModel3D* model = newCollisionModel3D(false);
    if (entity) {
        MeshTriangles mesh;
        readMeshTriangles(*entity->getMesh(), transform, mesh);
        // Corners come in threes, so each step forms one triangle from three points, each read at
        // three floats per point number.
        for (size_t k = 0; k + 2 < mesh.corners.size(); k += kCornersPerTriangle) {
            const float* p = &mesh.points[size_t(mesh.corners[k]) * 3];
            const float* q = &mesh.points[size_t(mesh.corners[k + 1]) * 3];
            const float* r = &mesh.points[size_t(mesh.corners[k + 2]) * 3];
            model->addTriangle(p[0], p[1], p[2], q[0], q[1], q[2], r[0], r[1], r[2]);
        }
    }
    // Finalized even without an entity or triangles, so callers always get a finished model.
    model->finalize();
    return model;
}

void setCollisionTransform(CollisionModel3D* model, const Ogre::Matrix4& m) {
    if (!model)
        return;
    // The model reads columns: hand over the transpose of the engine's rows.
    float columns[16];
    // Writes the transpose. The engine's translation in m[0][3], m[1][3] and m[2][3] lands at
    // columns[12], [13] and [14].
    for (int column = 0; column < 4; column++) {
        for (int row = 0; row < 4; row++)
            columns[column * 4 + row] = m[row][column];
    }
    model->setTransform(columns);
}
