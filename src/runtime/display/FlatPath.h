#pragma once

#include "runtime/geom/Point.h"
#include "runtime/geom/Rectangle.h"

#include <cstddef>
#include <vector>

namespace rt {

// A path flattened to polylines for geometric questions: curves become chords that stay within kTolerance of the
// curve, while the bounds keep the exact extent of the curves. Built by the same calls that describe a drawn path.
class FlatPath {
public:
    // The largest distance between a curve and its chords, in the path's own units.
    static constexpr double kTolerance = 0.05;

    // How a point lies against the subpaths, each closed back to its start: the signed winding number and the
    // number of edges that a ray from the point crosses (its parity is the even-odd answer).
    struct Crossings {
        int winding = 0;
        int count = 0;
    };

    // Starts a new subpath at p.
    void moveTo(Point p);
    // Adds a line; without a subpath the line starts at the origin.
    void lineTo(Point p);
    // Adds a quadratic curve with control c.
    void quadTo(Point c, Point p);
    // Adds a cubic curve with controls c1 and c2.
    void cubicTo(Point c1, Point c2, Point p);
    // Adds a line back to the subpath's start; what is drawn next starts a new subpath there.
    void close();

    // True while no segment was drawn (a lone moveTo draws nothing).
    bool empty() const { return !m_hasExtent; }
    // The exact extent of what was drawn, curves by their extrema; a line may give zero width or height.
    Rectangle bounds() const;
    // The crossings of the point against the closed subpaths.
    Crossings crossings(Point p) const;
    // True when p lies within `radius` of a drawn segment: what a stroke with round caps and joins covers.
    bool nearOutline(Point p, double radius) const;

private:
    // A subpath owns the points from `begin` up to the next subpath's begin.
    struct Subpath {
        size_t begin;
        bool closed;
    };

    Point current() const;
    void beginSegment();
    void include(Point p);
    void addFlattened(int chords, Point (*at)(const Point*, double), const Point* controls, Point end);
    size_t subpathEnd(size_t index) const;

    std::vector<Point> m_points;
    std::vector<Subpath> m_subpaths;
    bool m_hasExtent = false;
    double m_minX = 0, m_minY = 0, m_maxX = 0, m_maxY = 0;
};

} // namespace rt
