#pragma once
// The reference answer for model-against-model queries: every triangle of one model against every
// triangle of the other, no tree.
class CollisionModel3D;

bool bruteForceCollision(const CollisionModel3D& a, const CollisionModel3D& b,
                         const float* bTransform = nullptr);
