#include "platform/CollisionPredicates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

namespace {

// Points with integer coordinates below 2^40, exact in double, whose orientation is decided by a
// few units out of products near 2^120: c - a is nearly parallel to b - a, and d sits on or just
// beside the plane of a, b, c.
struct HardQuadruple {
    int64_t point[4][3];
};

HardQuadruple makeHardQuadruple(std::mt19937_64& random) {
    const int64_t kLarge = int64_t(1) << 36;
    std::uniform_int_distribution<int64_t> large(-kLarge, kLarge);
    std::uniform_int_distribution<int64_t> small(-3, 3);
    std::uniform_int_distribution<int64_t> nonZero(1, 3);
    std::uniform_int_distribution<int> coin(0, 2);
    HardQuadruple q;
    int64_t u[3], v[3];
    const int64_t k = nonZero(random);
    const int64_t i = small(random), j = small(random);
    const bool onPlane = coin(random) == 0;
    for (int axis = 0; axis < 3; axis++) {
        q.point[0][axis] = large(random);
        u[axis] = large(random);
        v[axis] = k * u[axis] + small(random);
        const int64_t nudge = onPlane ? 0 : small(random);
        q.point[1][axis] = q.point[0][axis] + u[axis];
        q.point[2][axis] = q.point[0][axis] + v[axis];
        q.point[3][axis] = q.point[0][axis] + i * u[axis] + j * v[axis] + nudge;
    }
    return q;
}

int exactSign(const HardQuadruple& q) {
    int64_t u[3], v[3], w[3];
    for (int axis = 0; axis < 3; axis++) {
        u[axis] = q.point[1][axis] - q.point[0][axis];
        v[axis] = q.point[2][axis] - q.point[0][axis];
        w[axis] = q.point[3][axis] - q.point[0][axis];
    }
    const __int128 determinant = __int128(u[0]) * (__int128(v[1]) * w[2] - __int128(v[2]) * w[1]) +
                                 __int128(u[1]) * (__int128(v[2]) * w[0] - __int128(v[0]) * w[2]) +
                                 __int128(u[2]) * (__int128(v[0]) * w[1] - __int128(v[1]) * w[0]);
    return determinant > 0 ? 1 : (determinant < 0 ? -1 : 0);
}

int plainDoubleSign(const double p[4][3]) {
    double u[3], v[3], w[3];
    for (int axis = 0; axis < 3; axis++) {
        u[axis] = p[1][axis] - p[0][axis];
        v[axis] = p[2][axis] - p[0][axis];
        w[axis] = p[3][axis] - p[0][axis];
    }
    const double determinant = u[0] * (v[1] * w[2] - v[2] * w[1]) + u[1] * (v[2] * w[0] - v[0] * w[2]) +
                               u[2] * (v[0] * w[1] - v[1] * w[0]);
    return determinant > 0 ? 1 : (determinant < 0 ? -1 : 0);
}

} // namespace

TEST(CollisionPredicates, OrientationSignIsExactWherePlainDoublesGetItWrong) {
    std::mt19937_64 random(20240611);
    const int kCases = 4000;
    // Scaling by a power of two keeps every value exact, so the signs must not change; the
    // scaled points are no longer integers.
    const double kScales[] = {1.0, std::ldexp(1.0, -70), std::ldexp(1.0, 30)};
    int plainMistakes = 0, coplanar = 0;
    for (int n = 0; n < kCases; n++) {
        const HardQuadruple q = makeHardQuadruple(random);
        const int expected = exactSign(q);
        coplanar += expected == 0;
        for (double scale : kScales) {
            double p[4][3];
            for (int k = 0; k < 4; k++) {
                for (int axis = 0; axis < 3; axis++)
                    p[k][axis] = double(q.point[k][axis]) * scale;
            }
            ASSERT_EQ(orientation(p[0], p[1], p[2], p[3]), expected) << "case " << n << " scale " << scale;
            // Swapping two points flips the sign.
            ASSERT_EQ(orientation(p[1], p[0], p[2], p[3]), -expected) << "case " << n;
            ASSERT_EQ(orientation(p[3], p[1], p[2], p[0]), -expected) << "case " << n;
            plainMistakes += plainDoubleSign(p) != expected;
        }
    }
    // The cases are hard enough to matter, and both coplanar and off-plane ones occur.
    EXPECT_GT(plainMistakes, kCases / 10);
    EXPECT_GT(coplanar, kCases / 10);
    EXPECT_LT(coplanar, kCases - kCases / 10);
}

TEST(CollisionPredicates, OrientationFollowsTheRightHandRule) {
    const double origin[3] = {0, 0, 0}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
    const double above[3] = {0.25, 0.25, 1e-30}, below[3] = {0.25, 0.25, -1e-30}, on[3] = {5, -7, 0};
    EXPECT_EQ(orientation(origin, x, y, above), 1);
    EXPECT_EQ(orientation(origin, x, y, below), -1);
    EXPECT_EQ(orientation(origin, x, y, on), 0);
}
