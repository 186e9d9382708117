// Ship-against-ship queries on two generated ship-sized meshes, tree against all pairs, and the
// cost of building a model from an entity's mesh.
#include "combat/CollisionModelBuilder.h"
#include "platform/CollisionModel3D.h"
#include "support/BruteForceCollision.h"
#include "support/CollisionTestMesh.h"
#include "support/HeadlessOgre.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The hull is a sphere of 40 bands and 48 segments stretched by kHullRadii: 39 inner rings of 48
// points plus nose and tail give 1874 points and 48 × (2 + 2 × 38) = 3744 triangles; the three fin
// boxes add 36 more.
const int kHullRings = 40;
const int kHullSegments = 48;
const Ogre::Vector3 kHullRadii(6.0f, 1.5f, 2.0f);
const float kShipScale = 0.3f;
const float kPi = 3.14159265358979f;

struct IndexedMesh {
    std::vector<float> points;
    std::vector<uint32_t> indices;
};

// Returns the index of the point just added, counted in xyz triples: after the first call the size
// is 3, so the index is 3 / 3 - 1 = 0.
uint32_t addPoint(IndexedMesh& mesh, float x, float y, float z) {
    mesh.points.insert(mesh.points.end(), {x, y, z});
    return uint32_t(mesh.points.size() / 3 - 1);
}

void addBox(IndexedMesh& mesh, const Ogre::Vector3& low, const Ogre::Vector3& high) {
    uint32_t corner[8];
    // Bits 0, 1 and 2 of k choose high over low on x, y and z, so corner 0 is low on all three
    // axes and corner 7 high on all three.
    for (int k = 0; k < 8; k++)
        corner[k] = addPoint(mesh, k & 1 ? high.x : low.x, k & 2 ? high.y : low.y, k & 4 ? high.z : low.z);
    static const int kFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                     {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    // Each quad face becomes two triangles sharing the diagonal from f[0] to f[2]; the box's 8
    // points are its own and shared with nothing else.
    for (const int* f : kFaces) {
        mesh.indices.insert(mesh.indices.end(), {corner[f[0]], corner[f[1]], corner[f[2]]});
        mesh.indices.insert(mesh.indices.end(), {corner[f[0]], corner[f[2]], corner[f[3]]});
    }
}

// A closed, lumpy hull, longest along x, with a fin on top and one on each side.
IndexedMesh makeShip(float lumpPhase) {
    IndexedMesh mesh;
    const uint32_t nose = addPoint(mesh, kHullRadii.x, 0, 0);
    // Rings start at 1 and stop before kHullRings, because theta of 0 and of pi would put a whole
    // ring on the nose or the tail point.
    for (int i = 1; i < kHullRings; i++) {
        const float theta = kPi * i / kHullRings;
        for (int j = 0; j < kHullSegments; j++) {
            const float phi = 2 * kPi * j / kHullSegments;
            // The lump factor stays within 1 ± 0.12; a different lumpPhase gives ship B a surface
            // unlike ship A's.
            const float lump = 1 + 0.08f * std::sin(3 * theta + lumpPhase) * std::cos(5 * phi) +
                               0.04f * std::sin(7 * phi + theta + lumpPhase);
            addPoint(mesh, kHullRadii.x * std::cos(theta) * lump,
                     kHullRadii.y * std::sin(theta) * std::cos(phi) * lump,
                     kHullRadii.z * std::sin(theta) * std::sin(phi) * lump);
        }
    }
    const uint32_t tail = addPoint(mesh, -kHullRadii.x, 0, 0);
    // Adding 1 skips the nose point, and the modulo closes the seam: ring 2, segment 48 maps to 1
    // + 48 + 0 = 49, the same point as segment 0.
    auto ringPoint = [&](int ring, int segment) {
        return uint32_t(1 + (ring - 1) * kHullSegments + segment % kHullSegments);
    };
    for (int j = 0; j < kHullSegments; j++) {
        mesh.indices.insert(mesh.indices.end(), {nose, ringPoint(1, j), ringPoint(1, j + 1)});
        // The tail fan lists j + 1 before j, the reverse of the nose fan, because it sits at the
        // opposite end of the hull.
        mesh.indices.insert(mesh.indices.end(),
                            {tail, ringPoint(kHullRings - 1, j + 1), ringPoint(kHullRings - 1, j)});
        for (int i = 1; i < kHullRings - 1; i++) {
            mesh.indices.insert(mesh.indices.end(),
                                {ringPoint(i, j), ringPoint(i + 1, j), ringPoint(i + 1, j + 1)});
            mesh.indices.insert(mesh.indices.end(),
                                {ringPoint(i, j), ringPoint(i + 1, j + 1), ringPoint(i, j + 1)});
        }
    }
    // The top fin rises past the hull's 1.5 radius along y, and the side fins reach past its 2.0
    // radius along z.
    addBox(mesh, Ogre::Vector3(-4, 1.2f, -0.08f), Ogre::Vector3(-1, 2.8f, 0.08f));
    addBox(mesh, Ogre::Vector3(-3, -0.08f, 1.6f), Ogre::Vector3(0, 0.08f, 3.5f));
    addBox(mesh, Ogre::Vector3(-3, -0.08f, -3.5f), Ogre::Vector3(0, 0.08f, -1.6f));
    return mesh;
}

// Copies each indexed triangle's corners into a new model and finalizes it; the caller owns the
// returned pointer.
CollisionModel3D* modelOf(const IndexedMesh& mesh) {
    CollisionModel3D* model = newCollisionModel3D(false);
    for (size_t k = 0; k < mesh.indices.size(); k += 3) {
        const float* p = &mesh.points[mesh.indices[k] * 3];
        const float* q = &mesh.points[mesh.indices[k + 1] * 3];
        const float* r = &mesh.points[mesh.indices[k + 2] * 3];
        model->addTriangle(p[0], p[1], p[2], q[0], q[1], q[2], r[0], r[1], r[2]);
    }
    model->finalize();
    return model;
}

struct Placement {
    const char* name;
    Ogre::Vector3 offset; // of the second ship, in ship units
    float yawDegrees;
    bool boxesOverlap;
    bool touching;
};

// The benchmark argument indexes this array, and the expected flags are checked in checkPlacements
// before any timing.
const Placement kPlacements[] = {
    {"apart", Ogre::Vector3(40, 0, 0), 0, false, false},
    {"boxes overlap, hulls apart", Ogre::Vector3(10.2f, 0, 3.4f), 6, true, false},
    {"interpenetrating", Ogre::Vector3(5, 0.5f, 1), 20, true, true},
};

// Both ships are turned together off the world axes and scaled like the game's ship nodes.
Ogre::Matrix4 shipTransform(const Placement* placement) {
    // The shared rotation is 25 degrees about a tilted axis, so the ships' boxes do not line up
    // with the world axes.
    const Ogre::Quaternion world(Ogre::Degree(25), Ogre::Vector3(1, 2, 0.5f).normalisedCopy());
    Ogre::Matrix4 m;
    m.makeTransform(Ogre::Vector3::ZERO, Ogre::Vector3(kShipScale, kShipScale, kShipScale), world);
    if (!placement)
        return m;
    Ogre::Matrix4 local;
    local.makeTransform(placement->offset, Ogre::Vector3::UNIT_SCALE,
                        Ogre::Quaternion(Ogre::Degree(placement->yawDegrees), Ogre::Vector3::UNIT_Y));
    // local is applied before the scale, so offsets are in ship units: the 40 units of "apart"
    // become 12 in the world.
    return m * local;
}

Ogre::AxisAlignedBox worldBox(const IndexedMesh& mesh, const Ogre::Matrix4& m) {
    Ogre::AxisAlignedBox box;
    // Every point is transformed, so the box fits the turned mesh rather than the turned corners
    // of its local box.
    for (size_t j = 0; j < mesh.points.size(); j += 3)
        box.merge(m * Ogre::Vector3(mesh.points[j], mesh.points[j + 1], mesh.points[j + 2]));
    return box;
}

struct Scene {
    IndexedMesh shipA = makeShip(0.0f);
    IndexedMesh shipB = makeShip(1.3f);
    // Members initialize in declaration order, so shipA is already built when modelA is made from
    // it.
    std::unique_ptr<CollisionModel3D> modelA{modelOf(shipA)};
    std::unique_ptr<CollisionModel3D> modelB[3];
    Ogre::Entity* entityA = nullptr;
};

Scene* scene = nullptr;

// Refuses to measure placements that are not what their names say.
bool checkPlacements() {
    setCollisionTransform(scene->modelA.get(), shipTransform(nullptr));
    const Ogre::AxisAlignedBox boxA = worldBox(scene->shipA, shipTransform(nullptr));
    bool good = true;
    for (int k = 0; k < 3; k++) {
        const Placement& p = kPlacements[k];
        // One model of ship B per placement, each keeping its own transform, so no benchmark
        // iteration has to reset it.
        scene->modelB[k].reset(modelOf(scene->shipB));
        setCollisionTransform(scene->modelB[k].get(), shipTransform(&p));
        const bool overlap = boxA.intersects(worldBox(scene->shipB, shipTransform(&p)));
        // The all-pairs result is the reference; the tree query has to agree with it.
        const bool touching = bruteForceCollision(*scene->modelA, *scene->modelB[k]);
        if (overlap != p.boxesOverlap || touching != p.touching ||
            scene->modelA->collision(scene->modelB[k].get()) != touching) {
            std::fprintf(stderr, "placement \"%s\": boxes overlap %d, touching %d, tree %d\n", p.name,
                         overlap, touching, scene->modelA->collision(scene->modelB[k].get()));
            good = false;
        }
    }
    return good;
}

void BM_TreeCollision(benchmark::State& state) {
    // range(0) is the placement index from DenseRange and picks the matching model of ship B.
    CollisionModel3D* other = scene->modelB[state.range(0)].get();
    for (auto _ : state)
        benchmark::DoNotOptimize(scene->modelA->collision(other));
    state.SetLabel(kPlacements[state.range(0)].name);
}

void BM_BruteForceCollision(benchmark::State& state) {
    const CollisionModel3D& other = *scene->modelB[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(bruteForceCollision(*scene->modelA, other));
    state.SetLabel(kPlacements[state.range(0)].name);
}

void BM_BuildCollisionModel(benchmark::State& state) {
    const Ogre::Matrix4 atOrigin = shipTransform(nullptr);
    for (auto _ : state) {
        std::unique_ptr<CollisionModel3D> model(buildCollisionModel(scene->entityA, &atOrigin));
        // The model is destroyed at the end of each iteration, so its teardown is part of the time
        // measured.
        benchmark::DoNotOptimize(model->nodes.data());
    }
    state.SetLabel(std::to_string(scene->shipA.indices.size() / 3) + " triangles");
}

BENCHMARK(BM_TreeCollision)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BruteForceCollision)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildCollisionModel)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Declared before ships, the engine outlives the scene's models and the entity pointer held in
    // it.
    HeadlessOgre engine(false);
    Scene ships;
    scene = &ships;
    TestSubMesh hull;
    hull.points = ships.shipA.points;
    hull.indices = ships.shipA.indices;
    Ogre::MeshPtr mesh =
        createCollisionTestMesh("BenchShip", {}, {hull}, Ogre::HardwareIndexBuffer::IT_16BIT);
    ships.entityA = engine.sceneManager->createEntity(mesh);
    // The placements are checked before the benchmark flags are parsed, so a mislabelled placement
    // stops the run before any timing.
    if (!checkPlacements())
        return EXIT_FAILURE;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
