/*
 * Answers whether two collision models touch by placing every triangle of each under its transform
 * and testing every pair. It uses no tree, so it serves as the reference answer.
 */
#include "support/BruteForceCollision.h"

#include "platform/CollisionModel3D.h"
#include "platform/CollisionTriangle.h"

#include <cstddef>
#include <vector>

// Triangles are stored as nine floats each, three corners of x, y, z; any trailing partial
// triangle is dropped by the division.
static std::vector<CollisionTriangle> placeAll(const CollisionModel3D& model, const float* transform) {
    std::vector<CollisionTriangle> placed(model.triangles.size() / 9);
    for (size_t t = 0; t < placed.size(); t++)
        placeTriangle(transform, &model.triangles[t * 9], placed[t]);
    return placed;
}

bool bruteForceCollision(const CollisionModel3D& a, const CollisionModel3D& b, const float* bTransform) {
    const std::vector<CollisionTriangle> placedA = placeAll(a, a.transform);
    // A null bTransform means b's own transform; a always uses its own.
    const std::vector<CollisionTriangle> placedB = placeAll(b, bTransform ? bTransform : b.transform);
    for (const CollisionTriangle& s : placedA) {
        for (const CollisionTriangle& t : placedB) {
            // Stops at the first intersecting pair.
            if (trianglesIntersect(s, t))
                return true;
        }
    }
    return false;
}
