/*
 * Computes bounds, products, inverses and rotations from the six coefficients, leaving the
 * operands unchanged.
 */
#include "runtime/geom/Matrix.h"

#include <algorithm>
#include <cmath>

namespace rt {

// Takes the extremes over all four corners, since rotation, skew or a negative scale can make any
// corner the outermost.
Rectangle Matrix::transformRect(const Rectangle& r) const {
    Point p[4] = {transform({r.x, r.y}), transform({r.right(), r.y}), transform({r.x, r.bottom()}),
                  transform({r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (auto& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
}

// The right operand acts first: translation(10, 0) * scaling(2, 2) has a = 2 and tx = 10, so x = 3
// becomes 16.
Matrix Matrix::operator*(const Matrix& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

Matrix Matrix::inverted() const {
    double det = determinant();
    if (det == 0 || !std::isfinite(det)) return {0, 0, 0, 0, 0, 0};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The offset is the old one sent through the inverted linear part and negated: scale 2 with tx
    // 10 gives ia 0.5 and tx -5, taking 16 back to 3.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Matrix Matrix::rotation(double radians) {
    double cs = std::cos(radians), sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0, 0};
}

} // namespace rt
