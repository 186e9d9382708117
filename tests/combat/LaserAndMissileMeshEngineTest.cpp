// The generated meshes of the shots, loaded as the game loads them.
#include "support/HeadlessOgre.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const float axisTolerance = 1e-4f;
const float trailNodeZ = 3.0f; // where a missile's trail node sits, in its local axes

// Reads every sub-mesh's positions from its vertex buffer as three floats each, taking the shared
// block for sub-meshes that use it, so a shared block is read once per user. Each vertex data must
// have a position element, and each buffer is unlocked before moving on.
std::vector<Ogre::Vector3> positionsOf(const Ogre::MeshPtr& mesh) {
    std::vector<Ogre::Vector3> positions;
    for (const Ogre::SubMesh* subMesh : mesh->getSubMeshes()) {
        const Ogre::VertexData* data =
            subMesh->useSharedVertices ? mesh->sharedVertexData : subMesh->vertexData;
        const Ogre::VertexElement* element =
            data->vertexDeclaration->findElementBySemantic(Ogre::VES_POSITION);
        const Ogre::HardwareVertexBufferSharedPtr buffer =
            data->vertexBufferBinding->getBuffer(element->getSource());
        const unsigned char* vertex =
            static_cast<const unsigned char*>(buffer->lock(Ogre::HardwareBuffer::HBL_READ_ONLY));
        // Steps by the buffer's vertex size, so positions interleaved with other elements are
        // still found at their offset.
        for (size_t i = 0; i < data->vertexCount; ++i, vertex += buffer->getVertexSize()) {
            float* position = nullptr;
            element->baseVertexPointerToElement(const_cast<unsigned char*>(vertex), &position);
            positions.emplace_back(position[0], position[1], position[2]);
        }
        buffer->unlock();
    }
    return positions;
}

Ogre::AxisAlignedBox boundsOf(const std::vector<Ogre::Vector3>& positions) {
    // The box starts null, so with no positions the result is null too.
    Ogre::AxisAlignedBox box;
    for (const Ogre::Vector3& position : positions)
        box.merge(position);
    return box;
}

// Every material a mesh names must come from the game's scripts: a name the engine cannot find
// is drawn plain white.
void expectMaterialsExist(Ogre::Entity* entity) {
    for (const Ogre::SubEntity* subEntity : entity->getSubEntities()) {
        const std::string name = subEntity->getMaterialName();
        EXPECT_NE(name, "BaseWhite");
        EXPECT_TRUE(Ogre::MaterialManager::getSingleton().resourceExists(name)) << name;
    }
}

TEST(LaserAndMissileMeshEngineTest, LaserBoltIsASlimBoltAlongZWithExactBoundsAndItsColours) {
    HeadlessOgre engine;
    Ogre::Entity* bolt = engine.sceneManager->createEntity("mainlase3_1", "laser1.mesh");
    expectMaterialsExist(bolt);
    EXPECT_EQ(bolt->getSubEntity(0)->getMaterialName(), "laser1");

    const Ogre::MeshPtr& mesh = bolt->getMesh();
    // Comparing with the box merged from the raw points rules out any padding on the stored
    // bounds.
    EXPECT_EQ(mesh->getBounds(), boundsOf(positionsOf(mesh))) << "hits are found on these bounds";
    const Ogre::Vector3 size = mesh->getBounds().getSize();
    // The bolt's length along Z must exceed five times its wider cross-section side.
    EXPECT_GT(size.z, 5.0f * std::max(size.x, size.y));

    for (const char* colour : {"laser3", "laser4"}) {
        // Retinting is a material swap on the sub-entity, and each name must stick as set.
        bolt->setMaterialName(colour);
        EXPECT_EQ(bolt->getSubEntity(0)->getMaterialName(), colour);
    }
}

struct MissileMeshCase {
    const char* mesh;
    float noseDirection; // the way it flies along its local Z
};

TEST(LaserAndMissileMeshEngineTest, MissilesPointTheirNoseTheWayTheyFlyAndTrailFromTheirTail) {
    const MissileMeshCase cases[] = {
        {"missile1.mesh", -1.0f},
        {"missile2.mesh", -1.0f},
        {"enemyMissile1.mesh", 1.0f},
        {"enemyMissile2.mesh", 1.0f},
    };
    HeadlessOgre engine;
    for (const MissileMeshCase& c : cases) {
        SCOPED_TRACE(c.mesh);
        Ogre::Entity* missile = engine.sceneManager->createEntity(c.mesh);
        expectMaterialsExist(missile);
        EXPECT_GE(missile->getNumSubEntities(), 2u) << "a metal body and painted parts";

        const Ogre::MeshPtr& mesh = missile->getMesh();
        const std::vector<Ogre::Vector3> positions = positionsOf(mesh);
        EXPECT_EQ(mesh->getBounds(), boundsOf(positions)) << "hits are found on these bounds";

        // The nose comes to a point on the axis; the fins make the tail end wide.
        const Ogre::Vector3* nose = &positions.front();
        for (const Ogre::Vector3& position : positions) {
            if (position.z * c.noseDirection > nose->z * c.noseDirection)
                nose = &position;
        }
        EXPECT_NEAR(nose->x, 0.0f, axisTolerance);
        EXPECT_NEAR(nose->y, 0.0f, axisTolerance);
        // The tail is the end of the bounds opposite the nose, for example the maximum z for a
        // missile flying toward -Z. It must sit where the trail node is placed.
        const float tailZ =
            c.noseDirection < 0.0f ? mesh->getBounds().getMaximum().z : mesh->getBounds().getMinimum().z;
        EXPECT_NEAR(tailZ, trailNodeZ, axisTolerance) << "the trail comes out of the nozzle";
    }
}

} // namespace
