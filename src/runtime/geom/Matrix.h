#pragma once

#include "runtime/geom/Point.h"
#include "runtime/geom/Rectangle.h"

namespace rt {

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point transform(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The bounding box of the transformed rectangle.
    Rectangle transformRect(const Rectangle& r) const;
    // This transform applied after `inner`: result(p) = this(inner(p)).
    Matrix operator*(const Matrix& inner) const;
    // The inverse; a singular matrix inverts to one that maps everything to the origin.
    Matrix inverted() const;
    double determinant() const { return a * d - b * c; }
    bool isTranslationOnly() const { return a == 1 && b == 0 && c == 0 && d == 1; }

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Matrix rotation(double radians);
    bool operator==(const Matrix&) const = default;
};

} // namespace rt
