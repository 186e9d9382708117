#pragma once
// Sign-exact orientation of four points: the triangle tests are built on this one predicate, so
// touching and coplanar contacts are decided without rounding getting a say.

// The sign of (b - a) x (c - a) . (d - a): +1 when d lies on the side the normal of the
// counter-clockwise triangle a, b, c points to, -1 on the other side, 0 when the four are coplanar.
int orientation(const double a[3], const double b[3], const double c[3], const double d[3]);
