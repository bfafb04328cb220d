#pragma once

#include <cmath>

namespace rt {

// A point or vector in some coordinate space.
struct Point {
    double x = 0;
    double y = 0;

    double length() const { return std::hypot(x, y); }
    static double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }
    bool operator==(const Point&) const = default;
};

} // namespace rt
