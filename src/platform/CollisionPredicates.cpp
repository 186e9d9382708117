#include "platform/CollisionPredicates.h"

#include <cfloat>
#include <cmath>

// The plain double evaluation is trusted when its magnitude clears this multiple of the permanent
// (the same sum with every product taken absolute). The rounding of three differences, products
// and sums stays below 7 units in the last place of the permanent.
static const double kOrientationErrorFactor = 8.0 * DBL_EPSILON;

// Three differences, two products and a difference of products per term: 2 * 2 * 2 * 2 * 2 * 2
// parts, three terms, with room to spare.
static const int kMaxExpansionParts = 256;

// A sum of doubles whose parts do not overlap, in increasing magnitude; the largest part carries
// the sign of the whole.
struct Expansion {
    int count = 0;
    double part[kMaxExpansionParts];
};

// a + b == sum + error exactly.
static void twoSum(double a, double b, double& sum, double& error) {
    sum = a + b;
    const double bPart = sum - a;
    const double aPart = sum - bPart;
    error = (a - aPart) + (b - bPart);
}

// a * b == product + error exactly.
static void twoProduct(double a, double b, double& product, double& error) {
    product = a * b;
    error = std::fma(a, b, -product);
}

static void addDouble(Expansion& e, double value) {
    double carry = value;
    int kept = 0;
    for (int i = 0; i < e.count; i++) {
        double error;
        twoSum(carry, e.part[i], carry, error);
        if (error != 0.0)
            e.part[kept++] = error;
    }
    if (carry != 0.0)
        e.part[kept++] = carry;
    e.count = kept;
}

static void addExpansion(Expansion& e, const Expansion& f) {
    for (int i = 0; i < f.count; i++)
        addDouble(e, f.part[i]);
}

static void negate(Expansion& e) {
    for (int i = 0; i < e.count; i++)
        e.part[i] = -e.part[i];
}

static Expansion difference(double a, double b) {
    Expansion e;
    addDouble(e, a);
    addDouble(e, -b);
    return e;
}

static Expansion product(const Expansion& e, const Expansion& f) {
    Expansion result;
    for (int i = 0; i < e.count; i++) {
        for (int j = 0; j < f.count; j++) {
            double p, error;
            twoProduct(e.part[i], f.part[j], p, error);
            addDouble(result, error);
            addDouble(result, p);
        }
    }
    return result;
}

// e * f - g * h
static Expansion crossTerm(const Expansion& e, const Expansion& f, const Expansion& g, const Expansion& h) {
    Expansion result = product(e, f);
    Expansion subtracted = product(g, h);
    negate(subtracted);
    addExpansion(result, subtracted);
    return result;
}

static int sign(const Expansion& e) {
    if (e.count == 0)
        return 0;
    return e.part[e.count - 1] > 0.0 ? 1 : -1;
}

static int exactOrientation(const double a[3], const double b[3], const double c[3], const double d[3]) {
    Expansion u[3], v[3], w[3];
    for (int i = 0; i < 3; i++) {
        u[i] = difference(b[i], a[i]);
        v[i] = difference(c[i], a[i]);
        w[i] = difference(d[i], a[i]);
    }
    Expansion total = product(u[0], crossTerm(v[1], w[2], v[2], w[1]));
    addExpansion(total, product(u[1], crossTerm(v[2], w[0], v[0], w[2])));
    addExpansion(total, product(u[2], crossTerm(v[0], w[1], v[1], w[0])));
    return sign(total);
}

int orientation(const double a[3], const double b[3], const double c[3], const double d[3]) {
    const double ux = b[0] - a[0], uy = b[1] - a[1], uz = b[2] - a[2];
    const double vx = c[0] - a[0], vy = c[1] - a[1], vz = c[2] - a[2];
    const double wx = d[0] - a[0], wy = d[1] - a[1], wz = d[2] - a[2];
    const double determinant = ux * (vy * wz - vz * wy) + uy * (vz * wx - vx * wz) + uz * (vx * wy - vy * wx);
    const double permanent = std::fabs(ux) * (std::fabs(vy * wz) + std::fabs(vz * wy)) +
                             std::fabs(uy) * (std::fabs(vz * wx) + std::fabs(vx * wz)) +
                             std::fabs(uz) * (std::fabs(vx * wy) + std::fabs(vy * wx));
    const double bound = kOrientationErrorFactor * permanent;
    if (determinant > bound)
        return 1;
    if (determinant < -bound)
        return -1;
    return exactOrientation(a, b, c, d);
}
