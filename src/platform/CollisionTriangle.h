#pragma once
// Exact intersection of two closed triangles in world space. Touching counts: a shared corner,
// a shared edge, a corner resting on a face. Zero-area triangles are the segments or points they
// cover.

struct CollisionTriangle {
    double corner[3][3];
};

// Places model-space corners (nine floats) by a column-major 4x4 affine matrix, translation in
// elements 12 to 14. The bottom row is not used: models move rigidly, with scale and shear.
void placeTriangle(const float transform[16], const float modelCorners[9], CollisionTriangle& placed);

bool trianglesIntersect(const CollisionTriangle& a, const CollisionTriangle& b);
