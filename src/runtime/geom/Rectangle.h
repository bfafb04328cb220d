/*
 * Holds a rectangle as position and size and derives the edges from them on each call. The
 * combining methods return new rectangles and treat empty inputs specially.
 */
#pragma once

#include "runtime/geom/Point.h"

#include <algorithm>

namespace rt {

// An axis-aligned rectangle; an empty rectangle (width or height 0) unites as nothing.
struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    // A negative size counts as empty as well.
    bool isEmpty() const { return width <= 0 || height <= 0; }

    // Inside when left <= px < right and top <= py < bottom.
    bool contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool intersects(const Rectangle& o) const {
        // The comparisons are strict, so spans 0..10 and 10..20, which only touch, don't
        // intersect.
        return !isEmpty() && !o.isEmpty() && o.x < right() && x < o.right() && o.y < bottom() && y < o.bottom();
    }
    Rectangle united(const Rectangle& o) const {
        // An empty rectangle's position must not stretch the result. When both are empty, o is
        // returned as it is.
        if (isEmpty()) return o;
        if (o.isEmpty()) return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    Rectangle intersection(const Rectangle& o) const {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        // Touching or separate rectangles give the default one at the origin, not a zero-size one
        // where they meet.
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
    bool operator==(const Rectangle&) const = default;
};

} // namespace rt
