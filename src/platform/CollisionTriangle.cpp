#include "platform/CollisionTriangle.h"

#include "platform/CollisionPredicates.h"

#include <algorithm>
#include <cmath>

static const int kEdgeEnd[3] = {1, 2, 0};

void placeTriangle(const float transform[16], const float modelCorners[9], CollisionTriangle& placed) {
    for (int c = 0; c < 3; c++) {
        const double x = modelCorners[c * 3 + 0];
        const double y = modelCorners[c * 3 + 1];
        const double z = modelCorners[c * 3 + 2];
        for (int row = 0; row < 3; row++) {
            placed.corner[c][row] = double(transform[row]) * x + double(transform[4 + row]) * y +
                                    double(transform[8 + row]) * z + double(transform[12 + row]);
        }
    }
}

static bool boxesApart(const CollisionTriangle& a, const CollisionTriangle& b) {
    for (int axis = 0; axis < 3; axis++) {
        const double aMin = std::min(a.corner[0][axis], std::min(a.corner[1][axis], a.corner[2][axis]));
        const double aMax = std::max(a.corner[0][axis], std::max(a.corner[1][axis], a.corner[2][axis]));
        const double bMin = std::min(b.corner[0][axis], std::min(b.corner[1][axis], b.corner[2][axis]));
        const double bMax = std::max(b.corner[0][axis], std::max(b.corner[1][axis], b.corner[2][axis]));
        if (aMax < bMin || bMax < aMin)
            return true;
    }
    return false;
}

// A point off the triangle's plane, or false when the corners are collinear (or all equal).
// Stepping a corner along each axis in turn: the step leaves the plane exactly when the normal
// has a component along that axis, and a non-degenerate triangle's normal has one.
static bool findPointOffPlane(const CollisionTriangle& t, double offPlane[3]) {
    for (int axis = 0; axis < 3; axis++) {
        for (int i = 0; i < 3; i++)
            offPlane[i] = t.corner[0][i];
        // At least as large as the coordinate itself, so the sum never rounds back to it.
        offPlane[axis] += 1.0 + std::fabs(offPlane[axis]);
        if (orientation(t.corner[0], t.corner[1], t.corner[2], offPlane) != 0)
            return true;
    }
    return false;
}

// For collinear p, q, x: whether x lies on the closed segment p q.
static bool collinearPointOnSegment(const double p[3], const double q[3], const double x[3]) {
    for (int i = 0; i < 3; i++) {
        if (x[i] < std::min(p[i], q[i]) || x[i] > std::max(p[i], q[i]))
            return false;
    }
    return true;
}

static bool oppositeSigns(int s, int t) {
    return (s > 0 && t < 0) || (s < 0 && t > 0);
}

// Closed segments a b and c d lying in one plane; offPlane is any point off that plane, which
// turns the 3D orientation into a consistent orientation within the plane. When all four points
// are collinear every orientation is zero and only the overlap along the line decides.
static bool coplanarSegmentsMeet(const double a[3], const double b[3], const double c[3], const double d[3],
                                 const double offPlane[3]) {
    const int cSide = orientation(a, b, c, offPlane);
    const int dSide = orientation(a, b, d, offPlane);
    const int aSide = orientation(c, d, a, offPlane);
    const int bSide = orientation(c, d, b, offPlane);
    if (oppositeSigns(cSide, dSide) && oppositeSigns(aSide, bSide))
        return true;
    if (cSide == 0 && collinearPointOnSegment(a, b, c))
        return true;
    if (dSide == 0 && collinearPointOnSegment(a, b, d))
        return true;
    if (aSide == 0 && collinearPointOnSegment(c, d, a))
        return true;
    if (bSide == 0 && collinearPointOnSegment(c, d, b))
        return true;
    return false;
}

static bool coplanarPointInTriangle(const double x[3], const CollisionTriangle& t, const double offPlane[3]) {
    const int turn = orientation(t.corner[0], t.corner[1], t.corner[2], offPlane);
    for (int i = 0; i < 3; i++) {
        if (oppositeSigns(turn, orientation(t.corner[i], t.corner[kEdgeEnd[i]], x, offPlane)))
            return false;
    }
    return true;
}

static bool coplanarSegmentMeetsTriangle(const double a[3], const double b[3], const CollisionTriangle& t,
                                         const double offPlane[3]) {
    if (coplanarPointInTriangle(a, t, offPlane) || coplanarPointInTriangle(b, t, offPlane))
        return true;
    for (int i = 0; i < 3; i++) {
        if (coplanarSegmentsMeet(a, b, t.corner[i], t.corner[kEdgeEnd[i]], offPlane))
            return true;
    }
    return false;
}

// Closed segment a b against a non-degenerate triangle; aSide and bSide are the orientations of a
// and b against the triangle's plane.
static bool segmentMeetsTriangle(const double a[3], const double b[3], int aSide, int bSide,
                                 const CollisionTriangle& t, const double offPlane[3]) {
    if (aSide * bSide > 0)
        return false;
    if (aSide == 0 && bSide == 0)
        return coplanarSegmentMeetsTriangle(a, b, t, offPlane);
    // The segment crosses the plane at one point; the line through it meets the closed triangle
    // exactly when no two edges wind around the line in opposite senses.
    bool clockwise = false, counterClockwise = false;
    for (int i = 0; i < 3; i++) {
        const int turn = orientation(a, b, t.corner[i], t.corner[kEdgeEnd[i]]);
        clockwise |= turn < 0;
        counterClockwise |= turn > 0;
    }
    return !(clockwise && counterClockwise);
}

// Segments a b and c d anywhere in space, either of them possibly a single point.
static bool segmentsMeet(const double a[3], const double b[3], const double c[3], const double d[3]) {
    if (orientation(a, b, c, d) != 0)
        return false;
    // Any three of the four that are not collinear give the common plane and a point off it;
    // with none, the four are collinear and the point is never consulted.
    const double* points[4] = {a, b, c, d};
    static const int kTriples[4][3] = {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}};
    double offPlane[3] = {a[0], a[1], a[2]};
    for (const int* triple : kTriples) {
        CollisionTriangle t;
        for (int k = 0; k < 3; k++) {
            for (int i = 0; i < 3; i++)
                t.corner[k][i] = points[triple[k]][i];
        }
        if (findPointOffPlane(t, offPlane))
            break;
    }
    return coplanarSegmentsMeet(a, b, c, d, offPlane);
}

static bool edgesMeetTriangle(const CollisionTriangle& edges, const CollisionTriangle& t,
                              const double offPlane[3], const int side[3]) {
    for (int i = 0; i < 3; i++) {
        const int j = kEdgeEnd[i];
        if (segmentMeetsTriangle(edges.corner[i], edges.corner[j], side[i], side[j], t, offPlane))
            return true;
    }
    return false;
}

static bool allOnOneSide(const int side[3]) {
    return (side[0] > 0 && side[1] > 0 && side[2] > 0) || (side[0] < 0 && side[1] < 0 && side[2] < 0);
}

// Two closed triangles meet exactly when an edge of one meets the other: where they meet, the
// common part has a boundary point, and that point lies on an edge of one of them. A zero-area
// triangle is the union of its edges, so it is only ever tested through them.
bool trianglesIntersect(const CollisionTriangle& a, const CollisionTriangle& b) {
    if (boxesApart(a, b))
        return false;

    double aOffPlane[3], bOffPlane[3];
    const bool aFlat = !findPointOffPlane(a, aOffPlane);
    const bool bFlat = !findPointOffPlane(b, bOffPlane);

    int aSides[3] = {0, 0, 0}, bSides[3] = {0, 0, 0};
    if (!bFlat) {
        for (int i = 0; i < 3; i++)
            aSides[i] = orientation(b.corner[0], b.corner[1], b.corner[2], a.corner[i]);
        if (allOnOneSide(aSides))
            return false;
    }
    if (!aFlat) {
        for (int i = 0; i < 3; i++)
            bSides[i] = orientation(a.corner[0], a.corner[1], a.corner[2], b.corner[i]);
        if (allOnOneSide(bSides))
            return false;
    }

    if (!bFlat && edgesMeetTriangle(a, b, bOffPlane, aSides))
        return true;
    if (!aFlat && edgesMeetTriangle(b, a, aOffPlane, bSides))
        return true;
    if (!aFlat || !bFlat)
        return false;
    for (int i = 0; i < 3; i++) {
        for (int j = 0; j < 3; j++) {
            if (segmentsMeet(a.corner[i], a.corner[kEdgeEnd[i]], b.corner[j], b.corner[kEdgeEnd[j]]))
                return true;
        }
    }
    return false;
}
