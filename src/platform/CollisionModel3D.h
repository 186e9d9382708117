#pragma once
// A triangle model that can be moved and asked whether it touches another one. Triangles are
// kept in model space; finalize builds a box tree over them, and each query places both trees by
// their latest transforms and only tests triangles whose boxes cannot be told apart.
#include <cstdint>
#include <vector>

// A box in model space around some triangles. An inner node's children are nodes[first] and
// nodes[first + 1]; a leaf holds triangleOrder[first] to triangleOrder[first + count - 1].
struct CollisionNode {
    double center[3];
    double halfSize[3];
    int32_t first;
    int32_t count;
};

class CollisionModel3D {
public:
    // Corners in model space. Ignored once the model is finalized, and for corners that are not
    // finite numbers (such a triangle touches nothing).
    void addTriangle(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3,
                     float z3);

    // Closes the model: builds the tree. Later calls do nothing.
    void finalize();

    // Column-major 4x4 affine matrix, translation in elements 12 to 14, scale and shear allowed.
    // A matrix with a non-finite element is ignored.
    void setTransform(const float matrix[16]);

    // True when a triangle of this model touches a triangle of the other, each placed by its
    // latest transform, or the other by otherTransform when one is given. The placed corners are
    // rounded to double, and the triangle test is exact on those rounded corners: a contact that
    // exists only in exact arithmetic (a corner lying exactly on a face under a rotation) can be
    // missed by a rounding step. The accuracy depth and the time limit are accepted for the
    // callers' sake and never cut the search short. A model that is empty or not finalized
    // touches nothing.
    bool collision(CollisionModel3D* other, int accuracyDepth = -1, int maxProcessingTime = 0,
                   const float* otherTransform = nullptr) const;

    std::vector<float> triangles; // nine floats per triangle, in the order they were added
    std::vector<uint32_t> triangleOrder;
    std::vector<CollisionNode> nodes; // nodes[0] is the root
    float transform[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    bool finalized = false;
};

// Static and movable models behave alike: the tree lives in model space, so moving either costs
// nothing but the new matrix.
CollisionModel3D* newCollisionModel3D(bool isStatic = false);
