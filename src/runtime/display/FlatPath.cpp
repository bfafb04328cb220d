#include "runtime/display/FlatPath.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// Keeps absurd coordinates from turning one curve into millions of chords.
constexpr int kMaxChords = 1000;

// Chords that keep a Bézier of the given degree within the tolerance: Wang's bound, from the largest second
// difference of its control points. Uniform steps suffice because the bound already adapts to the curve's bend.
int chordsFor(double secondDifference, int degree) {
    double n = std::ceil(std::sqrt(degree * (degree - 1) / 8.0 * secondDifference / FlatPath::kTolerance));
    if (!(n > 1)) return 1; // also NaN
    return static_cast<int>(std::min(n, static_cast<double>(kMaxChords)));
}

double secondDifference(Point a, Point b, Point c) { return Point{a.x - 2 * b.x + c.x, a.y - 2 * b.y + c.y}.length(); }

// q: start, control, end.
Point quadAt(const Point* q, double t) {
    double u = 1 - t;
    return {u * u * q[0].x + 2 * u * t * q[1].x + t * t * q[2].x, u * u * q[0].y + 2 * u * t * q[1].y + t * t * q[2].y};
}

// c: start, two controls, end.
Point cubicAt(const Point* c, double t) {
    double u = 1 - t;
    double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    return {w0 * c[0].x + w1 * c[1].x + w2 * c[2].x + w3 * c[3].x,
            w0 * c[0].y + w1 * c[1].y + w2 * c[2].y + w3 * c[3].y};
}

// Curve parameters strictly inside (0, 1), where a coordinate may be extreme.
struct Extrema {
    double t[4];
    int count = 0;
    void keep(double value) {
        if (value > 0 && value < 1) t[count++] = value;
    }
};

void quadExtremum(double p0, double c, double p1, Extrema& out) {
    double denominator = p0 - 2 * c + p1;
    if (denominator != 0) out.keep((p0 - c) / denominator);
}

// Roots of the derivative of one coordinate of a cubic, a*t^2 + b*t + c, solved in the cancellation-free form.
void cubicExtrema(double p0, double c1, double c2, double p3, Extrema& out) {
    double a = -p0 + 3 * c1 - 3 * c2 + p3, b = 2 * (p0 - 2 * c1 + c2), c = c1 - p0;
    if (a == 0) {
        if (b != 0) out.keep(-c / b);
        return;
    }
    double discriminant = b * b - 4 * a * c;
    if (discriminant < 0) return;
    double q = -0.5 * (b + std::copysign(std::sqrt(discriminant), b));
    out.keep(q / a);
    if (q != 0) out.keep(c / q);
}

double distanceSquaredToSegment(Point p, Point a, Point b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double lengthSquared = dx * dx + dy * dy;
    double t = lengthSquared > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0) : 0;
    double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return ex * ex + ey * ey;
}

} // namespace

void FlatPath::moveTo(Point p) {
    // A subpath that is still a lone point draws nothing, so the new start replaces it.
    if (!m_subpaths.empty() && !m_subpaths.back().closed && m_subpaths.back().begin + 1 == m_points.size()) {
        m_points.back() = p;
        return;
    }
    m_subpaths.push_back({m_points.size(), false});
    m_points.push_back(p);
}

void FlatPath::lineTo(Point p) {
    beginSegment();
    m_points.push_back(p);
    include(p);
}

void FlatPath::quadTo(Point c, Point p) {
    beginSegment();
    const Point q[3] = {current(), c, p};
    Extrema extrema;
    quadExtremum(q[0].x, c.x, p.x, extrema);
    quadExtremum(q[0].y, c.y, p.y, extrema);
    for (int i = 0; i < extrema.count; ++i)
        include(quadAt(q, extrema.t[i]));
    addFlattened(chordsFor(secondDifference(q[0], c, p), 2), quadAt, q, p);
    include(p);
}

void FlatPath::cubicTo(Point c1, Point c2, Point p) {
    beginSegment();
    const Point q[4] = {current(), c1, c2, p};
    Extrema extrema;
    cubicExtrema(q[0].x, c1.x, c2.x, p.x, extrema);
    cubicExtrema(q[0].y, c1.y, c2.y, p.y, extrema);
    for (int i = 0; i < extrema.count; ++i)
        include(cubicAt(q, extrema.t[i]));
    double bend = std::max(secondDifference(q[0], c1, c2), secondDifference(c1, c2, p));
    addFlattened(chordsFor(bend, 3), cubicAt, q, p);
    include(p);
}

void FlatPath::close() {
    if (m_subpaths.empty() || m_subpaths.back().closed) return;
    Subpath& subpath = m_subpaths.back();
    if (m_points.size() - subpath.begin >= 2) m_points.push_back(m_points[subpath.begin]);
    subpath.closed = true;
}

Rectangle FlatPath::bounds() const {
    if (!m_hasExtent) return {};
    return {m_minX, m_minY, m_maxX - m_minX, m_maxY - m_minY};
}

FlatPath::Crossings FlatPath::crossings(Point p) const {
    Crossings result;
    for (size_t i = 0; i < m_subpaths.size(); ++i) {
        size_t begin = m_subpaths[i].begin, end = subpathEnd(i);
        if (end - begin < 2) continue;
        for (size_t j = begin; j < end; ++j) {
            Point a = m_points[j], b = m_points[j + 1 < end ? j + 1 : begin];
            // Half-open in y, so a ray through a vertex counts the two edges that meet there once.
            bool upward = a.y <= p.y && b.y > p.y;
            bool downward = b.y <= p.y && a.y > p.y;
            if (!upward && !downward) continue;
            // Positive when the edge passes the point's height to its right on an upward edge.
            double side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
            if (upward && side > 0) {
                ++result.winding;
                ++result.count;
            } else if (downward && side < 0) {
                --result.winding;
                ++result.count;
            }
        }
    }
    return result;
}

bool FlatPath::nearOutline(Point p, double radius) const {
    double radiusSquared = radius * radius;
    for (size_t i = 0; i < m_subpaths.size(); ++i) {
        size_t begin = m_subpaths[i].begin, end = subpathEnd(i);
        for (size_t j = begin; j + 1 < end; ++j)
            if (distanceSquaredToSegment(p, m_points[j], m_points[j + 1]) <= radiusSquared) return true;
    }
    return false;
}

Point FlatPath::current() const { return m_points.empty() ? Point{} : m_points.back(); }

// Makes sure a segment has an open subpath to extend: after close() the next one starts where the closed one did.
void FlatPath::beginSegment() {
    if (m_subpaths.empty() || m_subpaths.back().closed) {
        Point start = current();
        m_subpaths.push_back({m_points.size(), false});
        m_points.push_back(start);
    }
    include(current());
}

void FlatPath::include(Point p) {
    if (!m_hasExtent) {
        m_minX = m_maxX = p.x;
        m_minY = m_maxY = p.y;
        m_hasExtent = true;
        return;
    }
    m_minX = std::min(m_minX, p.x);
    m_maxX = std::max(m_maxX, p.x);
    m_minY = std::min(m_minY, p.y);
    m_maxY = std::max(m_maxY, p.y);
}

// Adds the chord ends of a curve after its start; the last one is the exact end point.
void FlatPath::addFlattened(int chords, Point (*at)(const Point*, double), const Point* controls, Point end) {
    for (int i = 1; i < chords; ++i)
        m_points.push_back(at(controls, static_cast<double>(i) / chords));
    m_points.push_back(end);
}

size_t FlatPath::subpathEnd(size_t index) const {
    return index + 1 < m_subpaths.size() ? m_subpaths[index + 1].begin : m_points.size();
}

} // namespace rt
