#include "platform/CollisionTriangle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

// a and b each hold three corners as consecutive x, y, z triples; touching is the expected answer
// for every corner order and for either triangle given first.
struct TrianglePairCase {
    const char* name;
    double a[9];
    double b[9];
    bool touching;
};

// Unit triangle in the z = 0 plane unless a case says otherwise.
const TrianglePairCase kPairCases[] = {
    {"only a shared corner", {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 0, 0, -1, 0, 1, 0, -1, 1}, true},
    {"only a shared corner, coplanar", {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 0, 0, -1, 0, 0, 0, -1, 0}, true},
    {"a shared edge, folded", {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 0, 0, 1, 0, 0, 0, -1, 1}, true},
    {"a shared edge, coplanar", {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 0, 0, 1, 0, 0, 0, -1, 0}, true},
    {"coplanar overlapping", {0, 0, 0, 2, 0, 0, 0, 2, 0}, {1, 1, 0, -1, 1, 0, 1, -1, 0}, true},
    {"coplanar, one inside the other", {0, 0, 0, 4, 0, 0, 0, 4, 0}, {1, 1, 0, 2, 1, 0, 1, 2, 0}, true},
    {"coplanar, corner on an edge", {0, 0, 0, 2, 0, 0, 0, 2, 0}, {1, 1, 0, 2, 2, 0, 3, 1, 0}, true},
    {"coplanar disjoint, boxes overlapping",
     {0, 0, 0, 2, 0, 0, 0, 2, 0},
     {1.01, 1.01, 0, 3, 1, 0, 1, 3, 0},
     false},
    {"one piercing the other", {0, 0, 0, 2, 0, 0, 0, 2, 0}, {0.5, 0.5, -1, 0.5, 0.5, 1, 1.5, 0.5, 1}, true},
    {"crossing edges like a chain link", {-1, 0, 0, 1, 0, 0, 0, 2, 0}, {0, 1, -1, 0, 1, 1, 0, -1, 0}, true},
    {"corner resting on the face", {0, 0, 0, 2, 0, 0, 0, 2, 0}, {0.5, 0.5, 0, 0.5, 0.5, 1, 1, 0.5, 1}, true},
    {"corner 1e-6 above the face",
     {0, 0, 0, 2, 0, 0, 0, 2, 0},
     {0.5, 0.5, 1e-6, 0.5, 0.5, 1, 1, 0.5, 1},
     false},
    {"parallel planes 1e-4 apart", {0, 0, 0, 2, 0, 0, 0, 2, 0}, {0, 0, 1e-4, 2, 0, 1e-4, 0, 2, 1e-4}, false},
    {"crossing planes, apart along their line",
     {0, 0, 0, 1, 0, 0, 0, 1, 0},
     {2, 0.5, -1, 2, 0.5, 1, 3, 0.5, 0},
     false},
    {"edge passing just beside an edge",
     {0, 0, 0, 2, 0, 0, 0, 2, 0},
     {1.0001, 1.0001, -1, 1.0001, 1.0001, 1, 3, 3, 0},
     false},
    {"zero-area sliver piercing the face",
     {0, 0, 0, 2, 0, 0, 0, 2, 0},
     {0.5, 0.5, -1, 0.5, 0.5, 1, 0.5, 0.5, 0.3},
     true},
    {"zero-area sliver missing the face",
     {0, 0, 0, 2, 0, 0, 0, 2, 0},
     {1.5, 1.5, -1, 1.5, 1.5, 1, 1.5, 1.5, 0.3},
     false},
    {"zero-area sliver lying on the face",
     {0, 0, 0, 2, 0, 0, 0, 2, 0},
     {-1, 0.5, 0, 3, 0.5, 0, 1, 0.5, 0},
     true},
    {"point on the face", {0, 0, 0, 2, 0, 0, 0, 2, 0}, {0.3, 0.3, 0, 0.3, 0.3, 0, 0.3, 0.3, 0}, true},
    {"point above the face",
     {0, 0, 0, 2, 0, 0, 0, 2, 0},
     {0.3, 0.3, 0.1, 0.3, 0.3, 0.1, 0.3, 0.3, 0.1},
     false},
    {"two slivers crossing", {0, 0, 0, 2, 2, 2, 1, 1, 1}, {0, 2, 0, 2, 0, 2, 1, 1, 1}, true},
    {"two slivers on one line, overlapping",
     {0, 0, 0, 2, 0, 0, 1, 0, 0},
     {1.5, 0, 0, 3, 0, 0, 2, 0, 0},
     true},
    {"two slivers on one line, apart", {0, 0, 0, 2, 0, 0, 1, 0, 0}, {2.5, 0, 0, 3, 0, 0, 2.75, 0, 0}, false},
    {"two slivers, skew", {0, 0, 0, 2, 0, 0, 1, 0, 0}, {1, -1, 0.01, 1, 1, 0.01, 1, 0, 0.01}, false},
    {"two equal points", {1, 2, 3, 1, 2, 3, 1, 2, 3}, {1, 2, 3, 1, 2, 3, 1, 2, 3}, true},
};

// Corner k of the result takes source corner (firstCorner + k) % 3, or (firstCorner + 3 - k) % 3
// when reversed, so the six choices give all six orders. For example, firstCorner 1 reversed gives
// source corners 1, 0, 2.
CollisionTriangle makeTriangle(const double corners[9], int firstCorner, bool reversed) {
    CollisionTriangle t;
    for (int k = 0; k < 3; k++) {
        // The + 3 keeps the reversed index nonnegative before the modulo, since k reaches 2.
        const int source = reversed ? (firstCorner + 3 - k) % 3 : (firstCorner + k) % 3;
        for (int axis = 0; axis < 3; axis++)
            t.corner[k][axis] = corners[source * 3 + axis];
    }
    return t;
}

} // namespace

// Every order of corners and both orders of the pair must agree: the orientation signs change
// with them, and a sign slip shows up in one of the 72 arrangements.
TEST(CollisionTriangle, HandMadePairsInEveryCornerOrder) {
    for (const TrianglePairCase& c : kPairCases) {
        // Arrangement unpacks as a's first corner = arrangement % 3, a reversed = (arrangement /
        // 3) % 2, b's first corner = (arrangement / 6) % 3 and b reversed = arrangement / 18. For
        // example, 23 gives a from corner 2 reversed and b from corner 0 reversed.
        for (int arrangement = 0; arrangement < 36; arrangement++) {
            const CollisionTriangle a = makeTriangle(c.a, arrangement % 3, (arrangement / 3) % 2);
            const CollisionTriangle b = makeTriangle(c.b, (arrangement / 6) % 3, arrangement / 18);
            EXPECT_EQ(trianglesIntersect(a, b), c.touching) << c.name << ", arrangement " << arrangement;
            // Swapping the arguments must give the same answer, because intersection is symmetric.
            EXPECT_EQ(trianglesIntersect(b, a), c.touching)
                << c.name << ", swapped, arrangement " << arrangement;
        }
    }
}

namespace {

// An independent reference for integer corners, all arithmetic exact: two convex sets are apart
// exactly when the shortest vector between them separates them, and that vector is a face normal
// of their difference set (a triangle normal or an edge-edge cross product), a vertex difference
// with an edge direction taken out, or a vertex difference itself.
struct IntTriangle {
    // 64-bit integers keep every cross and dot product exact for the small grid coordinates used
    // below.
    int64_t corner[3][3];
};

// Component-wise difference p - q.
void sub(const int64_t p[3], const int64_t q[3], int64_t out[3]) {
    for (int i = 0; i < 3; i++)
        out[i] = p[i] - q[i];
}

void crossInt(const int64_t u[3], const int64_t v[3], int64_t out[3]) {
    out[0] = u[1] * v[2] - u[2] * v[1];
    out[1] = u[2] * v[0] - u[0] * v[2];
    out[2] = u[0] * v[1] - u[1] * v[0];
}

int64_t dotInt(const int64_t u[3], const int64_t v[3]) {
    return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
}

// Projects all six corners onto the axis and reports a gap only when one interval ends strictly
// before the other begins. Touching intervals count as overlapping, so shared corners and edges
// stay touching. A zero axis, such as the cross product of parallel edges, projects every corner
// to 0 and never separates.
bool axisSeparates(const int64_t axis[3], const IntTriangle& a, const IntTriangle& b) {
    int64_t aLow = dotInt(axis, a.corner[0]), aHigh = aLow;
    int64_t bLow = dotInt(axis, b.corner[0]), bHigh = bLow;
    for (int k = 1; k < 3; k++) {
        aLow = std::min(aLow, dotInt(axis, a.corner[k]));
        aHigh = std::max(aHigh, dotInt(axis, a.corner[k]));
        bLow = std::min(bLow, dotInt(axis, b.corner[k]));
        bHigh = std::max(bHigh, dotInt(axis, b.corner[k]));
    }
    return aHigh < bLow || bHigh < aLow;
}

// Returns false as soon as any candidate axis separates the triangles, and true only when none
// does.
bool referenceIntersect(const IntTriangle& a, const IntTriangle& b) {
    int64_t edges[6][3];
    for (int k = 0; k < 3; k++) {
        sub(a.corner[(k + 1) % 3], a.corner[k], edges[k]);
        sub(b.corner[(k + 1) % 3], b.corner[k], edges[3 + k]);
    }
    int64_t axis[3];
    // The 15 pairs of the six edges include the three pairs within each triangle, whose cross
    // products are that triangle's normal or zero when it is flat, and the nine edge-edge crosses
    // between the triangles.
    for (int i = 0; i < 6; i++) {
        for (int j = i + 1; j < 6; j++) {
            crossInt(edges[i], edges[j], axis);
            if (axisSeparates(axis, a, b))
                return false;
        }
    }
    for (int k = 0; k < 3; k++) {
        for (int l = 0; l < 3; l++) {
            int64_t gap[3], across[3];
            // gap runs from corner l of b to corner k of a.
            sub(a.corner[k], b.corner[l], gap);
            if (axisSeparates(gap, a, b))
                return false;
            for (const int64_t* edge : edges) {
                crossInt(gap, edge, across);
                // edge × (gap × edge) equals gap·|edge|² − edge·(edge·gap), the part of gap square
                // to the edge, scaled so that it stays an integer.
                crossInt(edge, across, axis);
                if (axisSeparates(axis, a, b))
                    return false;
            }
        }
    }
    return true;
}

// Grid coordinates are small integers that double holds exactly, so the code under test sees the
// same geometry as the reference.
CollisionTriangle toDouble(const IntTriangle& t) {
    CollisionTriangle d;
    for (int k = 0; k < 3; k++) {
        for (int axis = 0; axis < 3; axis++)
            d.corner[k][axis] = double(t.corner[k][axis]);
    }
    return d;
}

} // namespace

// Small integer grids make shared corners, shared edges, coplanar pairs and zero-area triangles
// common, which is where an exact test goes wrong if it is going to.
TEST(CollisionTriangle, AgreesWithExactSeparatingAxesOnIntegerGrids) {
    // The fixed seed makes every run draw the same cases, so a reported case number can be
    // reproduced.
    std::mt19937 random(7);
    const int kRanges[] = {1, 2, 6};
    const int kCasesPerRange = 20000;
    for (int range : kRanges) {
        // Bounds are inclusive, so ranges 1, 2 and 6 give 3, 5 and 13 values per coordinate.
        std::uniform_int_distribution<int> coordinate(-range, range);
        int touching = 0, flat = 0;
        for (int n = 0; n < kCasesPerRange; n++) {
            IntTriangle a, b;
            for (int k = 0; k < 3; k++) {
                for (int axis = 0; axis < 3; axis++) {
                    a.corner[k][axis] = coordinate(random);
                    b.corner[k][axis] = coordinate(random);
                }
            }
            const bool expected = referenceIntersect(a, b);
            touching += expected;
            int64_t u[3], v[3], normal[3];
            sub(a.corner[1], a.corner[0], u);
            sub(a.corner[2], a.corner[0], v);
            crossInt(u, v, normal);
            // A zero normal means a's corners are collinear or coincide, which is a zero-area
            // triangle.
            flat += normal[0] == 0 && normal[1] == 0 && normal[2] == 0;
            // ASSERT stops at the first disagreement, and the message names the range and case so
            // it can be replayed.
            ASSERT_EQ(trianglesIntersect(toDouble(a), toDouble(b)), expected)
                << "range " << range << " case " << n;
        }
        // With 20000 cases, touching must lie strictly between 1000 and 19000, so both answers are
        // exercised.
        EXPECT_GT(touching, kCasesPerRange / 20) << "range " << range;
        EXPECT_LT(touching, kCasesPerRange - kCasesPerRange / 20) << "range " << range;
        // Only the coarser grids are required to produce more than 400 flat triangles; at range 6
        // collinear corners are rarer.
        if (range < 6) {
            EXPECT_GT(flat, kCasesPerRange / 50) << "range " << range;
        }
    }
}

TEST(CollisionTriangle, PlacingAppliesScaleRotationAndTranslation) {
    // Column-major: x scaled by 2 lands on y, y scaled by 3 lands on -x, z kept, moved by (10, 20, 30).
    const float transform[16] = {0, 2, 0, 0, -3, 0, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1};
    // Three points, (1,0,0), (0,1,0) and (0,0,1), laid out like the pair cases.
    const float corners[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    CollisionTriangle placed;
    placeTriangle(transform, corners, placed);
    // Traced through the transform: (1,0,0) maps to (0,2,0) + (10,20,30) = (10,22,30), (0,1,0)
    // maps to (−3,0,0) + (10,20,30) = (7,20,30), and (0,0,1) gives (10,20,31). All values are
    // small integers, so the exact comparison below is expected to hold.
    const double expected[3][3] = {{10, 22, 30}, {7, 20, 30}, {10, 20, 31}};
    for (int k = 0; k < 3; k++) {
        for (int axis = 0; axis < 3; axis++)
            EXPECT_EQ(placed.corner[k][axis], expected[k][axis]) << k << ", " << axis;
    }
}
