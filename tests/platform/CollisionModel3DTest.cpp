/*
 * Checks CollisionModel3D's mesh-against-mesh contact test against an all-pairs answer from
 * bruteForceCollision, over random meshes and placements. Separate tests then pin down single
 * behaviours: which transform counts, non-uniform scale, a transform passed in for the other
 * model, empty or unfinalized models, and bad input. makeModel builds every model in one order:
 * add triangles from a flat list of nine floats each, call finalize, then setTransform. The tests
 * rely on that order, since a triangle added after finalize is not kept and a model not yet
 * finalized touches nothing. Transforms are 16 floats, column by column, with the translation in
 * elements 12 to 14.
 */
#include "platform/CollisionModel3D.h"
#include "support/BruteForceCollision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace {

using ModelPtr = std::unique_ptr<CollisionModel3D>;

// A 4x4 matrix stored column by column: element [column * 4 + row], as setTransform takes it.
struct Affine {
    float m[16];
};

Affine identity() {
    return {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
}

Affine translation(float x, float y, float z) {
    Affine t = identity();
    t.m[12] = x;
    t.m[13] = y;
    t.m[14] = z;
    return t;
}

// A trailing group of fewer than nine floats is dropped, because the loop needs k + 8 inside the
// list; 20 floats give two triangles. An empty list gives a finalized model with no triangles.
ModelPtr makeModel(const std::vector<float>& corners, const Affine& placement = identity()) {
    ModelPtr model(newCollisionModel3D(false));
    for (size_t k = 0; k + 8 < corners.size(); k += 9) {
        const float* c = &corners[k];
        model->addTriangle(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8]);
    }
    model->finalize();
    model->setTransform(placement.m);
    return model;
}

// Random rotation, a different scale along each axis, a little shear and a translation.
Affine randomAffine(std::mt19937& random, float reach) {
    std::normal_distribution<float> gaussian;
    std::uniform_real_distribution<float> scale(0.2f, 3.0f), shear(-0.3f, 0.3f), offset(-reach, reach);
    // Four Gaussian samples normalised to unit length form a quaternion for a uniformly random
    // rotation.
    float q[4];
    float length = 0.0f;
    for (float& v : q) {
        v = gaussian(random);
        length += v * v;
    }
    length = std::sqrt(length);
    for (float& v : q)
        v /= length;
    const float w = q[0], x = q[1], y = q[2], z = q[3];
    // The standard rotation matrix of the unit quaternion (w, x, y, z).
    const float rotation[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
                                  {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
                                  {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}};
    // Upper triangular: scales from 0.2 to 3 on the diagonal and shears of up to 0.3 above it.
    const float stretch[3][3] = {
        {scale(random), shear(random), 0}, {0, scale(random), shear(random)}, {0, 0, scale(random)}};
    Affine a = identity();
    // The upper 3x3 is rotation times stretch, written column by column, and each axis gets a
    // translation within plus or minus reach.
    for (int row = 0; row < 3; row++) {
        for (int column = 0; column < 3; column++) {
            float sum = 0.0f;
            for (int k = 0; k < 3; k++)
                sum += rotation[row][k] * stretch[k][column];
            a.m[column * 4 + row] = sum;
        }
        a.m[12 + row] = offset(random);
    }
    return a;
}

// Axis swaps and flips, power-of-two scales per axis and whole-number moves: every placed
// coordinate of a small-integer mesh stays exact, so contacts between differently placed models
// are exact too.
Affine randomExactAffine(std::mt19937& random) {
    // Each column gets a single nonzero entry, plus or minus 0.5, 1 or 2, in row axes[column], so
    // each model axis maps to a distinct world axis. Example: coordinate 3 scaled by 0.5 and moved
    // by -2 gives -0.5, exact in float.
    std::uniform_int_distribution<int> permutation(0, 5), flip(0, 1), power(-1, 1), offset(-2, 2);
    static const int kPermutations[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    const int* axes = kPermutations[permutation(random)];
    Affine a = identity();
    for (int column = 0; column < 3; column++) {
        for (int row = 0; row < 3; row++)
            a.m[column * 4 + row] = 0.0f;
        a.m[column * 4 + axes[column]] = (flip(random) ? -1.0f : 1.0f) * std::ldexp(1.0f, power(random));
        a.m[12 + column] = float(offset(random));
    }
    return a;
}

// Clusters of triangles of mixed sizes in a unit-sized region, with some zero-area ones.
std::vector<float> randomSoup(std::mt19937& random, int count) {
    // Each corner coordinate is the triangle's centre, inside [-1, 1], plus up to plus or minus
    // its size, which ranges from 0.02 to 0.6.
    std::uniform_real_distribution<float> centre(-1.0f, 1.0f), unit(-1.0f, 1.0f), size(0.02f, 0.6f);
    std::uniform_int_distribution<int> kind(0, 9);
    std::vector<float> corners;
    for (int t = 0; t < count; t++) {
        const float c[3] = {centre(random), centre(random), centre(random)};
        const float s = size(random);
        float triangle[9];
        for (int k = 0; k < 9; k++)
            triangle[k] = c[k % 3] + s * unit(random);
        // Shapes 0 and 1, one draw in ten each, make zero-area triangles: one with a repeated
        // corner, one with three collinear corners. The other eight shapes keep the triangle as
        // drawn.
        const int shape = kind(random);
        if (shape == 0) { // two corners equal
            for (int axis = 0; axis < 3; axis++)
                triangle[6 + axis] = triangle[axis];
        } else if (shape == 1) { // third corner halfway along the first edge
            for (int axis = 0; axis < 3; axis++)
                triangle[6 + axis] = 0.5f * (triangle[axis] + triangle[3 + axis]);
        }
        corners.insert(corners.end(), triangle, triangle + 9);
    }
    return corners;
}

// With coordinates from -3 to 3 only, exact touching, repeated corners and collinear corners come
// up by chance.
std::vector<float> randomIntegerSoup(std::mt19937& random, int count) {
    std::uniform_int_distribution<int> coordinate(-3, 3);
    std::vector<float> corners;
    for (int k = 0; k < count * 9; k++)
        corners.push_back(float(coordinate(random)));
    return corners;
}

// Triangles of `from` that share a corner or an edge with one of its own triangles, reflected or
// folded away from it, each optionally nudged by a tiny step.
std::vector<float> touchingSoup(std::mt19937& random, const std::vector<float>& from, int count,
                                float nudge) {
    // from must hold at least one triangle.
    std::uniform_int_distribution<size_t> pick(0, from.size() / 9 - 1);
    std::uniform_int_distribution<int> kind(0, 1);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::vector<float> corners;
    for (int t = 0; t < count; t++) {
        const float* source = &from[pick(random) * 9];
        float triangle[9];
        // The first corner is always the source's p. Sharing an edge keeps q as the second corner;
        // otherwise q is reflected through p, so p = (0,0,0) and q = (1,0,0) give (-1,0,0). The
        // third corner is r reflected through p with up to 0.3 of jitter.
        const bool shareEdge = kind(random) == 1;
        for (int axis = 0; axis < 3; axis++) {
            const float p = source[axis], q = source[3 + axis], r = source[6 + axis];
            triangle[axis] = p;
            triangle[3 + axis] = shareEdge ? q : 2 * p - q;
            triangle[6 + axis] = 2 * p - r + 0.3f * unit(random);
        }
        // One shift moves all three corners together. The unit draws happen even when nudge is 0,
        // so the same generator state yields the same picks whatever the nudge.
        const float step[3] = {nudge * unit(random), nudge * unit(random), nudge * unit(random)};
        for (int k = 0; k < 9; k++)
            triangle[k] += step[k % 3];
        corners.insert(corners.end(), triangle, triangle + 9);
    }
    return corners;
}

// Asks both ways and checks both answers against all pairs; returns the answer.
bool checkedCollision(CollisionModel3D& a, CollisionModel3D& b, const char* kind, int n) {
    // Each model is asked about the other, and both answers must match the reference.
    const bool expected = bruteForceCollision(a, b);
    EXPECT_EQ(a.collision(&b), expected) << kind << " case " << n;
    EXPECT_EQ(b.collision(&a), expected) << kind << " case " << n << ", asked the other way";
    return expected;
}

} // namespace

// The tree must give the all-pairs answer every time, whichever model asks.
TEST(CollisionModel3D, TreeAgreesWithAllPairsOnRandomMeshesAndPlacements) {
    // A fixed seed, so every run sees the same cases.
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> triangleCount(1, 40);
    const int kCasesPerKind = 1000;
    int independentTouching = 0, sharedTouching = 0, onlyTheSharedPartTouches = 0, gridTouching = 0;
    for (int n = 0; n < kCasesPerKind; n++) {
        {
            ModelPtr a = makeModel(randomSoup(random, triangleCount(random)), randomAffine(random, 1.0f));
            ModelPtr b = makeModel(randomSoup(random, triangleCount(random)), randomAffine(random, 2.0f));
            independentTouching += checkedCollision(*a, *b, "independent", n);
        }
        {
            // The same placement for both, so shared corners stay shared to the last bit; the
            // copy nudged by 1e-4 shows whether anything but the shared part touches.
            const std::vector<float> aCorners = randomSoup(random, triangleCount(random));
            // With 1 to 40 from triangleCount, this gives 1 to 6 touching triangles.
            const int count = triangleCount(random) / 8 + 1;
            // replay copies the generator state, so the nudged soup repeats the shared one's picks
            // and jitter exactly; only random goes on to make the placement.
            std::mt19937 replay = random;
            const std::vector<float> shared = touchingSoup(random, aCorners, count, 0.0f);
            const std::vector<float> nudged = touchingSoup(replay, aCorners, count, 1e-4f);
            const Affine place = randomAffine(random, 2.0f);
            ModelPtr a = makeModel(aCorners, place);
            ModelPtr b = makeModel(shared, place);
            ModelPtr bNudged = makeModel(nudged, place);
            const bool touching = checkedCollision(*a, *b, "shared corner or edge", n);
            const bool nudgedTouching =
                checkedCollision(*a, *bNudged, "nudged off a shared corner or edge", n);
            // A shared corner or edge must always count as contact.
            EXPECT_TRUE(touching) << "shared corner or edge case " << n;
            sharedTouching += touching;
            // Counts the cases where the 1e-4 nudge alone breaks contact, meaning only the shared
            // part touched.
            onlyTheSharedPartTouches += touching && !nudgedTouching;
        }
        {
            // 1 to 11 integer triangles per model.
            ModelPtr a = makeModel(randomIntegerSoup(random, triangleCount(random) / 4 + 1),
                                   randomExactAffine(random));
            ModelPtr b = makeModel(randomIntegerSoup(random, triangleCount(random) / 4 + 1),
                                   randomExactAffine(random));
            gridTouching += checkedCollision(*a, *b, "exact grid", n);
        }
    }
    // Each kind must land on both sides often enough to mean something.
    EXPECT_GT(independentTouching, kCasesPerKind / 10);
    // Over 100 and under 900 of the 1000 cases.
    EXPECT_LT(independentTouching, kCasesPerKind - kCasesPerKind / 10);
    // More than 250 of the 1000 cases must touch only at the shared part.
    EXPECT_GT(onlyTheSharedPartTouches, kCasesPerKind / 4);
    EXPECT_GT(gridTouching, kCasesPerKind / 10);
    EXPECT_LT(gridTouching, kCasesPerKind - kCasesPerKind / 10);
    // Output for a reader only; nothing checks it.
    std::printf("touching: %d independent, %d shared (%d only there), %d on the grid, of %d each\n",
                independentTouching, sharedTouching, onlyTheSharedPartTouches, gridTouching, kCasesPerKind);
}

// The pin runs from z -1 to 1 at (0.2, 0.2) and crosses the triangle. Moving either model changes
// the answer, so each call uses the transforms most recently set on both models.
TEST(CollisionModel3D, LatestTransformCounts) {
    const std::vector<float> triangle = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const std::vector<float> pin = {0.2f, 0.2f, -1, 0.2f, 0.2f, 1, 0.3f, 0.2f, 1};
    ModelPtr mover = makeModel(triangle);
    ModelPtr probe = makeModel(pin);
    ASSERT_TRUE(mover->collision(probe.get()));
    mover->setTransform(translation(5, 0, 0).m);
    EXPECT_FALSE(mover->collision(probe.get()));
    EXPECT_FALSE(probe->collision(mover.get()));
    probe->setTransform(translation(5, 0, 0).m);
    EXPECT_TRUE(mover->collision(probe.get()));
    mover->setTransform(identity().m);
    EXPECT_FALSE(mover->collision(probe.get()));
}

TEST(CollisionModel3D, NonUniformScaleReachesWhereUniformDoesNot) {
    // A triangle standing in the plane x = 0 up to y = 1; the pin crosses that plane at y = 3.
    const std::vector<float> standing = {0, 0, -1, 0, 0, 1, 0, 1, 0};
    // The pin meets the plane x = 0 at y 3 with z from 0 to 0.05. Scaled by 4 in y, that height is
    // y 0.75 in the triangle's own terms, where it spans z from -0.25 to 0.25, so the two touch.
    const std::vector<float> pin = {-1, 3, 0, 1, 3, 0, 1, 3, 0.1f};
    ModelPtr pole = makeModel(standing);
    ModelPtr probe = makeModel(pin);
    EXPECT_FALSE(pole->collision(probe.get()));
    Affine stretched = identity();
    // m[5] is row 1, column 1: the y scale.
    stretched.m[5] = 4.0f; // y scaled by 4, the rest kept
    pole->setTransform(stretched.m);
    EXPECT_TRUE(pole->collision(probe.get()));
    EXPECT_TRUE(probe->collision(pole.get()));
}

TEST(CollisionModel3D, OtherTransformStandsInForTheOthersOwn) {
    const std::vector<float> triangle = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    ModelPtr a = makeModel(triangle);
    ModelPtr b = makeModel(triangle, translation(0, 0, 3));
    const Affine home = identity();
    EXPECT_FALSE(a->collision(b.get()));
    // Passing home in place of b's translation by 3 makes the two triangles coincide for this one
    // call.
    EXPECT_TRUE(a->collision(b.get(), -1, 0, home.m));
    EXPECT_FALSE(a->collision(b.get())); // the model's own transform is untouched
}

TEST(CollisionModel3D, EmptyOrUnfinishedModelsTouchNothing) {
    const std::vector<float> triangle = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    ModelPtr full = makeModel(triangle);
    ModelPtr empty = makeModel({});
    // This model has a triangle but has not been finalized.
    ModelPtr open(newCollisionModel3D(false));
    open->addTriangle(0, 0, 0, 1, 0, 0, 0, 1, 0);
    EXPECT_FALSE(full->collision(empty.get()));
    EXPECT_FALSE(empty->collision(full.get()));
    EXPECT_FALSE(empty->collision(empty.get()));
    EXPECT_FALSE(full->collision(open.get()));
    EXPECT_FALSE(open->collision(full.get()));
    // Asking about a null model reports no contact.
    EXPECT_FALSE(full->collision(nullptr));
    open->finalize();
    EXPECT_TRUE(full->collision(open.get()));
}

TEST(CollisionModel3D, UnexpectedInputLeavesTheModelAsItWas) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    ModelPtr model(newCollisionModel3D(false));
    model->addTriangle(0, 0, 0, 1, 0, 0, 0, 1, 0);
    // A triangle with a NaN or an infinite coordinate is not kept, and neither is the one added
    // after finalize, so nine floats remain: one triangle.
    model->addTriangle(nan, 0, 0, 1, 0, 0, 0, 1, 0);
    model->addTriangle(0, 0, 0, infinity, 0, 0, 0, 1, 0);
    model->finalize();
    model->addTriangle(5, 5, 5, 6, 5, 5, 5, 6, 5); // after finalize
    EXPECT_EQ(model->triangles.size(), 9u);

    ModelPtr far = makeModel({5, 5, 5, 6, 5, 5, 5, 6, 5});
    // far spans 5 to 6 and the model spans 0 to 1, so they are apart.
    EXPECT_FALSE(model->collision(far.get()));
    Affine broken = translation(5, 5, 5);
    broken.m[0] = nan;
    // With a NaN in the transform no contact is reported, though its translation alone would put
    // the model onto far, as the last check shows.
    model->setTransform(broken.m);
    EXPECT_FALSE(model->collision(far.get()));
    // The same holds for a NaN transform passed in for the other model.
    EXPECT_FALSE(far->collision(model.get(), -1, 0, broken.m));
    EXPECT_TRUE(far->collision(model.get(), -1, 0, translation(5, 5, 5).m));
}
