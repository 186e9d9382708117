/*
 * Answers whether two triangle models touch once placed by their matrices. finalize() sorts a
 * model's triangles into a tree of boxes, each inner node owning two adjacent children and each
 * leaf a short run of triangleOrder. collision() walks pairs of nodes from both roots on an
 * explicit stack, drops a pair when a separating-axis test keeps the placed boxes apart, otherwise
 * opens the larger node, and at two leaves tests every triangle pair. Triangles must be added
 * before finalize(), and a model never finalized collides with nothing.
 */
#include "platform/CollisionModel3D.h"

#include "platform/CollisionTriangle.h"

#include <algorithm>
#include <cmath>

// A node holding this many triangles or fewer becomes a leaf; leavesTouch sizes its arrays by it,
// so one leaf pair costs at most 16 triangle tests.
static const int32_t kLeafTriangles = 4;

// Three face directions of each placed box and the nine crossings of their edge directions.
static const int kSeparatingAxes = 15;

// Boxes are told apart only by more than this share of the world's coordinate magnitude, so the
// rounding of placing boxes and corners can never hide a contact from the exact triangle test.
static const double kBoxTolerance = 1e-9;

// Each step takes one pair and puts back at most two, so the pending pairs never outnumber the
// two trees' depths together, and a median-split tree over 2^31 triangles is 29 levels deep.
static const int kMaxPendingPairs = 128;

// One direction to project both placed boxes on. A box of A with model-space centre c and half
// size h projects to onA . c, plus A's translation, with radius absOnA . h; likewise for B.
struct SeparatingAxis {
    double onA[3], absOnA[3];
    double onB[3], absOnB[3];
    double offset; // the projection of A's translation minus B's
    double tolerance;
};

// Everything fixed for one collision() call, worked out once by prepareQuery so each node pair
// costs only dot products; a is the model asked, b the other.
struct TreeQuery {
    const CollisionModel3D* a;
    const CollisionModel3D* b;
    const float* aTransform;
    const float* bTransform;
    double aGrowth; // the longest column of A's matrix: how much a model-space length grows
    double bGrowth;
    SeparatingAxis axes[kSeparatingAxes];
};

struct NodePair {
    int32_t a;
    int32_t b;
};

CollisionModel3D* newCollisionModel3D(bool /*isStatic*/) {
    return new CollisionModel3D();
}

static bool isFiniteMatrix(const float matrix[16]) {
    for (int i = 0; i < 16; i++) {
        if (!std::isfinite(matrix[i]))
            return false;
    }
    return true;
}

// Stores the nine coordinates flat, triangle t at t * 9; a triangle with any non-finite coordinate
// is dropped whole, and none is taken after finalize().
void CollisionModel3D::addTriangle(float x1, float y1, float z1, float x2, float y2, float z2, float x3,
                                   float y3, float z3) {
    if (finalized)
        return;
    const float corners[9] = {x1, y1, z1, x2, y2, z2, x3, y3, z3};
    for (float value : corners) {
        if (!std::isfinite(value))
            return;
    }
    triangles.insert(triangles.end(), corners, corners + 9);
}

// A non-finite matrix leaves the previous transform in place. The layout is column-major,
// translation in entries 12 to 14, as matrixColumn reads it.
void CollisionModel3D::setTransform(const float matrix[16]) {
    if (!isFiniteMatrix(matrix))
        return;
    std::copy(matrix, matrix + 16, transform);
}

// Per triangle, for building the tree: its box (low x, y, z, then high x, y, z) and its centroid.
struct TriangleSummary {
    std::vector<float> bounds;
    std::vector<float> centroids;
};

// The union of the boxes of the run of triangleOrder from first; count must be at least one, as it
// starts from the first.
static void fitBox(CollisionModel3D& model, int32_t nodeIndex, int32_t first, int32_t count,
                   const TriangleSummary& summary) {
    float box[6];
    const float* start = &summary.bounds[size_t(model.triangleOrder[first]) * 6];
    std::copy(start, start + 6, box);
    for (int32_t k = first + 1; k < first + count; k++) {
        const float* bounds = &summary.bounds[size_t(model.triangleOrder[k]) * 6];
        for (int axis = 0; axis < 3; axis++) {
            box[axis] = std::min(box[axis], bounds[axis]);
            box[3 + axis] = std::max(box[3 + axis], bounds[3 + axis]);
        }
    }
    // Both are exact in double, so the box holds every corner without padding.
    CollisionNode& node = model.nodes[nodeIndex];
    for (int axis = 0; axis < 3; axis++) {
        node.center[axis] = 0.5 * (double(box[axis]) + double(box[3 + axis]));
        node.halfSize[axis] = 0.5 * (double(box[3 + axis]) - double(box[axis]));
    }
}

// A leaf keeps first and a nonzero count into triangleOrder; an inner node keeps count 0 and in
// first its left child's index, the right child being first + 1.
static void buildNode(CollisionModel3D& model, int32_t nodeIndex, int32_t first, int32_t count,
                      const TriangleSummary& summary) {
    fitBox(model, nodeIndex, first, count, summary);
    if (count <= kLeafTriangles) {
        model.nodes[nodeIndex].first = first;
        model.nodes[nodeIndex].count = count;
        return;
    }

    // Halve at the median centroid along the axis where the centroids spread most.
    uint32_t* order = model.triangleOrder.data();
    const std::vector<float>& centroids = summary.centroids;
    float low[3], high[3];
    for (int axis = 0; axis < 3; axis++)
        low[axis] = high[axis] = centroids[size_t(order[first]) * 3 + axis];
    for (int32_t k = first + 1; k < first + count; k++) {
        for (int axis = 0; axis < 3; axis++) {
            const float value = centroids[size_t(order[k]) * 3 + axis];
            low[axis] = std::min(low[axis], value);
            high[axis] = std::max(high[axis], value);
        }
    }
    int splitAxis = 0;
    for (int axis = 1; axis < 3; axis++) {
        if (high[axis] - low[axis] > high[splitAxis] - low[splitAxis])
            splitAxis = axis;
    }
    // For count 9 from first 0, middle is 4: the left child takes four triangles and becomes a
    // leaf, the right five and splits again. As count exceeds four here, no child is ever empty.
    const int32_t middle = first + count / 2;
    // Splitting by count rather than by position keeps halves even when every centroid coincides.
    std::nth_element(order + first, order + middle, order + first + count, [&](uint32_t p, uint32_t q) {
        return centroids[size_t(p) * 3 + splitAxis] < centroids[size_t(q) * 3 + splitAxis];
    });

    // The parent is reached by index again rather than by a held reference, since push_back may
    // move the vector.
    const int32_t left = int32_t(model.nodes.size());
    model.nodes.push_back(CollisionNode());
    model.nodes.push_back(CollisionNode());
    model.nodes[nodeIndex].first = left;
    model.nodes[nodeIndex].count = 0;
    buildNode(model, left, first, middle - first, summary);
    buildNode(model, left + 1, middle, first + count - middle, summary);
}

// Runs once. With no triangles it still marks the model finalized and leaves the tree empty, so
// collision() answers false for it.
void CollisionModel3D::finalize() {
    if (finalized)
        return;
    finalized = true;
    const int32_t triangleCount = int32_t(triangles.size() / 9);
    if (triangleCount == 0)
        return;

    TriangleSummary summary;
    summary.bounds.resize(size_t(triangleCount) * 6);
    summary.centroids.resize(size_t(triangleCount) * 3);
    for (int32_t t = 0; t < triangleCount; t++) {
        const float* corners = &triangles[size_t(t) * 9];
        float* bounds = &summary.bounds[size_t(t) * 6];
        for (int axis = 0; axis < 3; axis++) {
            const float p = corners[axis], q = corners[3 + axis], r = corners[6 + axis];
            bounds[axis] = std::min(p, std::min(q, r));
            bounds[3 + axis] = std::max(p, std::max(q, r));
            summary.centroids[size_t(t) * 3 + axis] = float((double(p) + q + r) / 3.0);
        }
    }
    triangleOrder.resize(triangleCount);
    for (int32_t t = 0; t < triangleCount; t++)
        triangleOrder[t] = uint32_t(t);
    // Each leaf holds at least one triangle and each inner node two children, so the tree has at
    // most 2n - 1 nodes and this reserve holds them.
    nodes.reserve(size_t(triangleCount) * 2);
    nodes.push_back(CollisionNode());
    buildNode(*this, 0, 0, triangleCount, summary);
}

static void matrixColumn(const float matrix[16], int column, double out[3]) {
    for (int row = 0; row < 3; row++)
        out[row] = matrix[column * 4 + row];
}

static void cross(const double u[3], const double v[3], double out[3]) {
    out[0] = u[1] * v[2] - u[2] * v[1];
    out[1] = u[2] * v[0] - u[0] * v[2];
    out[2] = u[0] * v[1] - u[1] * v[0];
}

static double dot(const double u[3], const double v[3]) {
    return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
}

// The largest absolute world coordinate any corner of the model can be placed at.
static double worldReach(const CollisionModel3D& model, const float matrix[16]) {
    const CollisionNode& root = model.nodes[0];
    double modelReach = 0.0;
    for (int axis = 0; axis < 3; axis++)
        modelReach = std::max(modelReach, std::fabs(root.center[axis]) + root.halfSize[axis]);
    double linear = 0.0, translation = 0.0;
    for (int column = 0; column < 3; column++) {
        for (int row = 0; row < 3; row++)
            linear += std::fabs(matrix[column * 4 + row]);
    }
    for (int row = 0; row < 3; row++)
        translation += std::fabs(matrix[12 + row]);
    // A bound, not the exact reach: it sums all nine absolute entries and all three translations.
    // For the identity, a model reaching 10 and translation (5, 0, 0), it gives 35 where the true
    // reach is 15.
    return linear * modelReach + translation;
}

static void prepareQuery(TreeQuery& query) {
    double aColumns[3][3], bColumns[3][3], aTranslation[3], bTranslation[3];
    for (int i = 0; i < 3; i++) {
        matrixColumn(query.aTransform, i, aColumns[i]);
        matrixColumn(query.bTransform, i, bColumns[i]);
    }
    matrixColumn(query.aTransform, 3, aTranslation);
    matrixColumn(query.bTransform, 3, bTranslation);

    query.aGrowth = query.bGrowth = 0.0;
    for (int i = 0; i < 3; i++) {
        query.aGrowth = std::max(query.aGrowth, std::sqrt(dot(aColumns[i], aColumns[i])));
        query.bGrowth = std::max(query.bGrowth, std::sqrt(dot(bColumns[i], bColumns[i])));
    }

    // Crossing two columns gives the normal of the box faces they span, even under shear;
    // directions 0 to 2 are A's, 3 to 5 B's, 6 to 14 each A column crossed with each B column.
    // They are not normalised, and parallel columns give a zero direction.
    double directions[kSeparatingAxes][3];
    for (int i = 0; i < 3; i++) {
        cross(aColumns[(i + 1) % 3], aColumns[(i + 2) % 3], directions[i]);
        cross(bColumns[(i + 1) % 3], bColumns[(i + 2) % 3], directions[3 + i]);
        for (int j = 0; j < 3; j++)
            cross(aColumns[i], bColumns[j], directions[6 + i * 3 + j]);
    }

    const double reach = worldReach(*query.a, query.aTransform) + worldReach(*query.b, query.bTransform);
    for (int k = 0; k < kSeparatingAxes; k++) {
        const double* direction = directions[k];
        SeparatingAxis& axis = query.axes[k];
        for (int i = 0; i < 3; i++) {
            // Projecting a placed point M x + t gives the sum of onA[i] times x[i] plus direction
            // . t, so boxesApart works from model-space centres and half sizes.
            axis.onA[i] = dot(direction, aColumns[i]);
            axis.absOnA[i] = std::fabs(axis.onA[i]);
            axis.onB[i] = dot(direction, bColumns[i]);
            axis.absOnB[i] = std::fabs(axis.onB[i]);
        }
        axis.offset = dot(direction, aTranslation) - dot(direction, bTranslation);
        // The L1 length bounds how far a point within reach projects, so the tolerance scales with
        // unnormalised directions; a zero direction gets zero tolerance and, as 0 > 0 is false,
        // separates nothing.
        const double length = std::fabs(direction[0]) + std::fabs(direction[1]) + std::fabs(direction[2]);
        axis.tolerance = kBoxTolerance * length * reach;
    }
}

// True as soon as one axis shows a gap wider than both radii plus its tolerance; boxes that only
// nearly touch fall through to the triangle test.
static bool boxesApart(const TreeQuery& query, const CollisionNode& a, const CollisionNode& b) {
    for (const SeparatingAxis& axis : query.axes) {
        const double distance = dot(axis.onA, a.center) - dot(axis.onB, b.center) + axis.offset;
        const double radii = dot(axis.absOnA, a.halfSize) + dot(axis.absOnB, b.halfSize);
        if (std::fabs(distance) > radii + axis.tolerance)
            return true;
    }
    return false;
}

// Leaf counts never exceed kLeafTriangles, so the arrays hold them; the first touching pair ends
// the search.
static bool leavesTouch(const TreeQuery& query, const CollisionNode& a, const CollisionNode& b) {
    CollisionTriangle placedA[kLeafTriangles], placedB[kLeafTriangles];
    for (int32_t i = 0; i < a.count; i++) {
        const uint32_t t = query.a->triangleOrder[a.first + i];
        placeTriangle(query.aTransform, &query.a->triangles[size_t(t) * 9], placedA[i]);
    }
    for (int32_t j = 0; j < b.count; j++) {
        const uint32_t t = query.b->triangleOrder[b.first + j];
        placeTriangle(query.bTransform, &query.b->triangles[size_t(t) * 9], placedB[j]);
    }
    for (int32_t i = 0; i < a.count; i++) {
        for (int32_t j = 0; j < b.count; j++) {
            if (trianglesIntersect(placedA[i], placedB[j]))
                return true;
        }
    }
    return false;
}

static double largestHalfSize(const CollisionNode& node) {
    return std::max(node.halfSize[0], std::max(node.halfSize[1], node.halfSize[2]));
}

bool CollisionModel3D::collision(CollisionModel3D* other, int /*accuracyDepth*/, int /*maxProcessingTime*/,
                                 const float* otherTransform) const {
    if (!other || nodes.empty() || other->nodes.empty())
        return false;
    // This model is placed by its own transform, the other by otherTransform when given, else by
    // its stored one.
    const float* bTransform = otherTransform ? otherTransform : other->transform;
    if (!isFiniteMatrix(bTransform))
        return false;

    TreeQuery query;
    query.a = this;
    query.b = other;
    query.aTransform = transform;
    query.bTransform = bTransform;
    prepareQuery(query);

    NodePair pending[kMaxPendingPairs];
    int pendingCount = 0;
    pending[pendingCount++] = {0, 0};
    while (pendingCount > 0) {
        // Popping from the end walks depth first.
        const NodePair pair = pending[--pendingCount];
        const CollisionNode& a = nodes[pair.a];
        const CollisionNode& b = other->nodes[pair.b];
        if (boxesApart(query, a, b))
            continue;
        const bool aLeaf = a.count > 0;
        const bool bLeaf = b.count > 0;
        if (aLeaf && bLeaf) {
            if (leavesTouch(query, a, b))
                return true;
            continue;
        }
        // Open the node that is larger in the world.
        const bool openA =
            bLeaf || (!aLeaf && query.aGrowth * largestHalfSize(a) >= query.bGrowth * largestHalfSize(b));
        // World size is the largest half size times the model's growth: aGrowth 2 with half size 3
        // gives 6, beating bGrowth 1 with 5, so A is opened. Ties open A, and a leaf is never
        // opened.
        if (openA) {
            pending[pendingCount++] = {a.first, pair.b};
            pending[pendingCount++] = {a.first + 1, pair.b};
        } else {
            pending[pendingCount++] = {pair.a, b.first};
            pending[pendingCount++] = {pair.a, b.first + 1};
        }
    }
    return false;
}
