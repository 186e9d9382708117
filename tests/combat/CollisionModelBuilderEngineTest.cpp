/*
 * Checks how readMeshTriangles and buildCollisionModel turn a generated test mesh into a flat
 * point list, a corner index list and a finalized collision model. Meshes come from
 * createCollisionTestMesh on one headless engine shared by the whole suite, and each mesh gets a
 * fresh name. The layout cases fix the numbering: each sub-mesh's own points are appended in
 * sub-mesh order. The shared block is appended once, at the first sub-mesh that uses it, and later
 * users point back into it. Further tests cover data the buffers do not hold, unreadable
 * positions, transforms with a projective divide, a node transform handed over later, and a null
 * entity.
 */
#include "combat/CollisionModelBuilder.h"
#include "platform/CollisionModel3D.h"
#include "support/CollisionTestMesh.h"
#include "support/HeadlessOgre.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ModelPtr = std::unique_ptr<CollisionModel3D>;

// Three blocks of points with distinct coordinates: the shared vertices and two sub-meshes' own.
const std::vector<float> kShared = {20, 0, 1, 21, 1, 1, 22, 4, 1, 23, 9, 1};
const std::vector<float> kOwnA = {10, 0, 2, 11, 1, 2, 12, 4, 2};
const std::vector<float> kOwnB = {30, 0, 3, 31, 1, 3, 32, 4, 3};

// Builds a sub-mesh that reads the mesh's shared vertex block; its indices count from the start of
// that block.
TestSubMesh shared(std::vector<uint32_t> indices) {
    TestSubMesh s;
    s.useShared = true;
    s.indices = std::move(indices);
    return s;
}

// Builds a sub-mesh with its own vertex block of flat x, y, z triples, three floats per vertex;
// its indices count from 0 within that block.
TestSubMesh own(const std::vector<float>& points, std::vector<uint32_t> indices) {
    TestSubMesh s;
    s.points = points;
    s.indices = std::move(indices);
    return s;
}

// Joins point blocks in the given order, which is how the expected numbering lays out shared and
// own vertices.
std::vector<float> concat(std::initializer_list<std::vector<float>> blocks) {
    std::vector<float> all;
    for (const std::vector<float>& block : blocks)
        all.insert(all.end(), block.begin(), block.end());
    return all;
}

// One mesh layout with the points and corners the walk should produce; expectedCorners index whole
// points in expectedPoints, not floats.
struct LayoutCase {
    const char* name;
    std::vector<float> sharedPoints;
    std::vector<TestSubMesh> subMeshes;
    std::vector<float> expectedPoints;
    std::vector<uint32_t> expectedCorners;
};

// In the mixed case sub-mesh A takes points 0 to 2 and the first shared user places the four
// shared points at 3 to 6, so its {2, 3, 0} becomes {5, 6, 3}. B follows at 7 to 9, so {2, 1, 0}
// becomes {9, 8, 7}. The second shared user reuses base 3, so {3, 2, 1} becomes {6, 5, 4}, and the
// shared block is never copied twice.
std::vector<LayoutCase> layoutCases() {
    return {
        {"own vertices only",
         {},
         {own(kOwnA, {0, 1, 2}), own(kOwnB, {2, 1, 0, 0, 1, 2})},
         concat({kOwnA, kOwnB}),
         {0, 1, 2, 5, 4, 3, 3, 4, 5}},
        {"all sharing one buffer",
         kShared,
         {shared({0, 1, 2}), shared({2, 3, 0})},
         kShared,
         {0, 1, 2, 2, 3, 0}},
        {"mixed, shared vertices placed at their first user",
         kShared,
         {own(kOwnA, {0, 1, 2}), shared({0, 1, 2, 2, 3, 0}), own(kOwnB, {2, 1, 0}), shared({3, 2, 1})},
         concat({kOwnA, kShared, kOwnB}),
         {0, 1, 2, 3, 4, 5, 5, 6, 3, 9, 8, 7, 6, 5, 4}},
        {"mixed, shared first",
         kShared,
         {shared({1, 2, 3}), own(kOwnA, {0, 1, 2}), shared({0, 1, 2})},
         concat({kShared, kOwnA}),
         {1, 2, 3, 4, 5, 6, 0, 1, 2}},
    };
}

// Expands corner numbers into the flat list of nine floats per triangle that the model holds;
// corner 2 copies floats 6 to 8. Every corner must be below points.size() / 3.
std::vector<float> trianglesFrom(const std::vector<float>& points, const std::vector<uint32_t>& corners) {
    std::vector<float> triangles;
    for (uint32_t corner : corners)
        triangles.insert(triangles.end(), &points[corner * 3], &points[corner * 3] + 3);
    return triangles;
}

class CollisionModelBuilderEngineTest : public testing::Test {
protected:
    // One engine serves the whole suite, so scene objects a test creates stay until the suite ends
    // unless the test removes them.
    static void SetUpTestSuite() { engine = new HeadlessOgre(false); }
    static void TearDownTestSuite() {
        delete engine;
        engine = nullptr;
    }

    Ogre::MeshPtr makeMesh(const std::vector<float>& sharedPoints, const std::vector<TestSubMesh>& subMeshes,
                           Ogre::HardwareIndexBuffer::IndexType indexType) {
        // The counter gives each mesh a name no earlier mesh in the suite has used, since one
        // layout is turned into several meshes.
        return createCollisionTestMesh("CollisionTestMesh" + std::to_string(meshCount++), sharedPoints,
                                       subMeshes, indexType);
    }

    Ogre::Entity* makeEntity(const Ogre::MeshPtr& mesh) { return engine->sceneManager->createEntity(mesh); }

    static HeadlessOgre* engine;
    static int meshCount;
};

HeadlessOgre* CollisionModelBuilderEngineTest::engine = nullptr;
int CollisionModelBuilderEngineTest::meshCount = 0;

} // namespace

TEST_F(CollisionModelBuilderEngineTest, NumbersSharedAndOwnVerticesInSubMeshOrderForBothIndexSizes) {
    for (const LayoutCase& c : layoutCases()) {
        std::vector<float> modelTriangles[2];
        const Ogre::HardwareIndexBuffer::IndexType kIndexTypes[2] = {Ogre::HardwareIndexBuffer::IT_16BIT,
                                                                     Ogre::HardwareIndexBuffer::IT_32BIT};
        for (int size = 0; size < 2; size++) {
            SCOPED_TRACE(std::string(c.name) + (size == 0 ? ", 16-bit indices" : ", 32-bit indices"));
            Ogre::MeshPtr mesh = makeMesh(c.sharedPoints, c.subMeshes, kIndexTypes[size]);
            MeshTriangles walked;
            readMeshTriangles(*mesh, nullptr, walked);
            EXPECT_EQ(walked.points, c.expectedPoints);
            EXPECT_EQ(walked.corners, c.expectedCorners);

            // With no transform the model's triangles must be exactly the untransformed points,
            // laid out in corner order.
            ModelPtr model(buildCollisionModel(makeEntity(mesh), nullptr));
            EXPECT_TRUE(model->finalized);
            EXPECT_EQ(model->triangles, trianglesFrom(c.expectedPoints, c.expectedCorners));
            modelTriangles[size] = model->triangles;
        }
        // Both index widths must yield the same model, so the index size changes only how indices
        // are stored.
        EXPECT_EQ(modelTriangles[0], modelTriangles[1]) << c.name;
    }
}

TEST_F(CollisionModelBuilderEngineTest, LeavesOutWhatTheBuffersDoNotHold) {
    // Two junk vertices and three junk indices sit ahead of this sub-mesh's data, yet the
    // expectations still number A's points from 0.
    TestSubMesh afterJunk = own(kOwnA, {2, 1, 0});
    afterJunk.skippedVertices = 2;
    afterJunk.skippedIndices = 3;
    const std::vector<float> bothBlocks = concat({kOwnA, kOwnB});
    // The second case drops the trailing lone index. In the third, A's triangle {0, 1, 3} names a
    // vertex A does not have, so that whole triangle is left out, while all of A's points are kept
    // and B still starts at 3. In the fourth, A contributes points but no corners.
    const LayoutCase cases[] = {
        {"vertexStart and indexStart skip what lies ahead", {}, {afterJunk}, kOwnA, {2, 1, 0}},
        {"indices short of a whole triangle", {}, {own(kOwnA, {0, 1, 2, 1})}, kOwnA, {0, 1, 2}},
        {"a corner beyond the vertex data",
         {},
         {own(kOwnA, {0, 1, 2, 0, 1, 3}), own(kOwnB, {0, 1, 2})},
         bothBlocks,
         {0, 1, 2, 3, 4, 5}},
        {"no indices at all", {}, {own(kOwnA, {}), own(kOwnB, {0, 1, 2})}, bothBlocks, {3, 4, 5}},
    };
    for (const LayoutCase& c : cases) {
        Ogre::MeshPtr mesh = makeMesh(c.sharedPoints, c.subMeshes, Ogre::HardwareIndexBuffer::IT_16BIT);
        MeshTriangles walked;
        readMeshTriangles(*mesh, nullptr, walked);
        EXPECT_EQ(walked.points, c.expectedPoints) << c.name;
        EXPECT_EQ(walked.corners, c.expectedCorners) << c.name;
        ModelPtr model(buildCollisionModel(makeEntity(mesh), nullptr));
        EXPECT_EQ(model->triangles, trianglesFrom(c.expectedPoints, c.expectedCorners)) << c.name;
    }
}

TEST_F(CollisionModelBuilderEngineTest, SubMeshesWithoutReadablePositionsAddNoTriangles) {
    Ogre::MeshPtr mesh = makeMesh({}, {own(kOwnA, {0, 1, 2}), own(kOwnB, {0, 1, 2}), own(kOwnA, {2, 1, 0})},
                                  Ogre::HardwareIndexBuffer::IT_32BIT);
    // Sub-mesh 0 loses its position element altogether.
    mesh->getSubMesh(0)->vertexData->vertexDeclaration->removeElement(Ogre::VES_POSITION);
    Ogre::VertexDeclaration* shorts = mesh->getSubMesh(2)->vertexData->vertexDeclaration;
    // Sub-mesh 2 keeps a position element, but as four shorts instead of floats, and the walk is
    // expected to skip it.
    for (unsigned short i = 0; i < shorts->getElementCount(); i++) {
        const Ogre::VertexElement* element = shorts->getElement(i);
        if (element->getSemantic() == Ogre::VES_POSITION)
            shorts->modifyElement(i, element->getSource(), element->getOffset(), Ogre::VET_SHORT4,
                                  Ogre::VES_POSITION);
    }

    MeshTriangles walked;
    readMeshTriangles(*mesh, nullptr, walked);
    // Only B's points remain, renumbered from 0, so unreadable sub-meshes add neither points nor
    // corners.
    EXPECT_EQ(walked.points, kOwnB);
    EXPECT_EQ(walked.corners, std::vector<uint32_t>({0, 1, 2}));
}

TEST_F(CollisionModelBuilderEngineTest, TransformsEveryPointWithTheProjectiveDivide) {
    Ogre::Matrix4 scaledTurn;
    scaledTurn.makeTransform(Ogre::Vector3(5, -2, 7), Ogre::Vector3(0.3f, 0.3f, 0.3f),
                             Ogre::Quaternion(Ogre::Degree(40), Ogre::Vector3(1, 2, 3).normalisedCopy()));
    // The rows are given in row-major order. The bottom row makes w = 0.1x + 2, so kOwnA's first
    // point (10, 0, 2) maps to (21, 0, 2) / 3 = (7, 0, 0.667).
    const Ogre::Matrix4 projective(2, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0.1f, 0, 0, 2);
    Ogre::MeshPtr mesh =
        makeMesh(kShared, {own(kOwnA, {0, 1, 2}), shared({1, 2, 3})}, Ogre::HardwareIndexBuffer::IT_32BIT);
    // A is the first sub-mesh, so its points come before the shared block, which holds all four
    // shared points though only 1 to 3 are used.
    const std::vector<float> plain = concat({kOwnA, kShared});

    const Ogre::Matrix4* transforms[] = {&scaledTurn, &projective};
    for (const Ogre::Matrix4* m : transforms) {
        MeshTriangles walked;
        readMeshTriangles(*mesh, m, walked);
        ASSERT_EQ(walked.points.size(), plain.size());
        for (size_t j = 0; j < plain.size(); j += 3) {
            double row[4];
            // Each expected point is the full 4x4 product in double precision, divided by its
            // fourth component.
            for (int r = 0; r < 4; r++)
                row[r] = (*m)[r][0] * plain[j] + (*m)[r][1] * plain[j + 1] + (*m)[r][2] * plain[j + 2] +
                         (*m)[r][3];
            for (int axis = 0; axis < 3; axis++)
                EXPECT_NEAR(walked.points[j + axis], row[axis] / row[3], 1e-4)
                    << "point " << j / 3 << " axis " << axis;
        }
        ModelPtr model(buildCollisionModel(makeEntity(mesh), m));
        // The model built with the same matrix must equal the walked points expanded by corner,
        // which ties buildCollisionModel to readMeshTriangles.
        EXPECT_EQ(model->triangles, trianglesFrom(walked.points, walked.corners));
    }
}

// The model follows a moved, turned and unevenly scaled node once handed the node's transform.
TEST_F(CollisionModelBuilderEngineTest, HandedNodeTransformPlacesTheModelLikeTheNode) {
    const std::vector<float> triangle = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    Ogre::MeshPtr mesh = makeMesh({}, {own(triangle, {0, 1, 2})}, Ogre::HardwareIndexBuffer::IT_16BIT);
    Ogre::Entity* entity = makeEntity(mesh);
    Ogre::SceneNode* node = engine->sceneManager->getRootSceneNode()->createChildSceneNode();
    node->attachObject(entity);
    // The model is built with no transform, so its triangle stays in mesh space and only the
    // transform handed over later places it.
    ModelPtr model(buildCollisionModel(entity, nullptr));

    node->setPosition(40, -10, 25);
    node->setOrientation(Ogre::Quaternion(Ogre::Degree(70), Ogre::Vector3(0, 1, 1).normalisedCopy()));
    node->setScale(2, 0.5f, 3);
    // The full transform is read after the scene graph update, so it reflects the position,
    // orientation and scale just set.
    engine->updateSceneGraph();
    const Ogre::Matrix4 full = node->_getFullTransform();
    setCollisionTransform(model.get(), full);

    // The model stores the matrix column by column: entry column * 4 + row holds
    // full[row][column].
    for (int column = 0; column < 4; column++) {
        for (int row = 0; row < 4; row++)
            EXPECT_EQ(model->transform[column * 4 + row], full[row][column]);
    }

    // A pin through the placed triangle's centroid, along its world normal.
    const Ogre::Vector3 p = full * Ogre::Vector3(0, 0, 0), q = full * Ogre::Vector3(1, 0, 0);
    const Ogre::Vector3 r = full * Ogre::Vector3(0, 1, 0);
    const Ogre::Vector3 centroid = (p + q + r) / 3.0f;
    const Ogre::Vector3 normal = (q - p).crossProduct(r - p).normalisedCopy();
    // The pins are thin triangles, 0.01 wide along the first edge, so only their extent along the
    // normal matters.
    const Ogre::Vector3 side = (q - p).normalisedCopy() * 0.01f;
    // The first pin runs from one unit below to one unit above the centroid and so crosses the
    // triangle; the second spans two to three units above it and cannot touch it.
    const Ogre::Vector3 pinCorners[2][3] = {
        {centroid - normal, centroid + normal, centroid + normal + side},
        {centroid + 2.0f * normal, centroid + 3.0f * normal, centroid + 3.0f * normal + side},
    };
    for (int k = 0; k < 2; k++) {
        ModelPtr pin(newCollisionModel3D(false));
        const Ogre::Vector3* c = pinCorners[k];
        pin->addTriangle(c[0].x, c[0].y, c[0].z, c[1].x, c[1].y, c[1].z, c[2].x, c[2].y, c[2].z);
        pin->finalize();
        EXPECT_EQ(model->collision(pin.get()), k == 0) << (k == 0 ? "pin through" : "pin beside");
    }
    // The engine outlives this test, so its node is removed here.
    engine->sceneManager->destroySceneNode(node);
}

TEST_F(CollisionModelBuilderEngineTest, WithoutAnEntityTheModelIsEmpty) {
    // A null entity still gives a model, finalized and empty.
    ModelPtr model(buildCollisionModel(nullptr, nullptr));
    EXPECT_TRUE(model->finalized);
    EXPECT_TRUE(model->triangles.empty());
}
