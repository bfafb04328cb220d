#include "runtime/render/DirtyRegion.h"

#include <cmath>
#include <limits>

namespace rt {

namespace {
double areaOf(const Rectangle& r) { return r.isEmpty() ? 0 : r.width * r.height; }

// When the merged rectangles cover more than this share of the limit, the whole limit is redrawn.
constexpr double kWholeShare = 0.6;
// Two rectangles merge freely when their union wastes at most this share over their own areas (plus a small
// constant, so that thin neighbours merge too).
constexpr double kFreeSlack = 0.25;
constexpr double kFreePixels = 256;
} // namespace

Rectangle DirtyRegion::roundOut(const Rectangle& r) {
    double l = std::floor(r.x), t = std::floor(r.y);
    return {l, t, std::ceil(r.right()) - l, std::ceil(r.bottom()) - t};
}

void DirtyRegion::add(const Rectangle& r) {
    if (r.isEmpty()) return;
    Rectangle clipped = roundOut(r).intersection(m_limit);
    if (!clipped.isEmpty()) m_rects.push_back(clipped);
}

void DirtyRegion::addAll() {
    m_rects.clear();
    if (!m_limit.isEmpty()) m_rects.push_back(m_limit);
}

double DirtyRegion::area() const {
    double sum = 0;
    for (const Rectangle& r : m_rects) sum += areaOf(r);
    return sum;
}

// Merges the pair whose union wastes the least area, if that waste is within `slack` (a share of the pair's own
// area; infinity merges unconditionally). Overlapping pairs always merge, so the final rectangles are disjoint.
bool DirtyRegion::mergeOnePair(double slack) {
    double bestWaste = std::numeric_limits<double>::infinity();
    size_t bestI = 0, bestJ = 0;
    for (size_t i = 0; i < m_rects.size(); ++i) {
        for (size_t j = i + 1; j < m_rects.size(); ++j) {
            const Rectangle& a = m_rects[i];
            const Rectangle& b = m_rects[j];
            double own = areaOf(a) + areaOf(b) - areaOf(a.intersection(b));
            double waste = areaOf(a.united(b)) - own;
            bool allowed = a.intersects(b) || waste <= slack * own + kFreePixels || std::isinf(slack);
            if (allowed && waste < bestWaste) {
                bestWaste = waste;
                bestI = i;
                bestJ = j;
            }
        }
    }
    if (std::isinf(bestWaste)) return false;
    m_rects[bestI] = m_rects[bestI].united(m_rects[bestJ]);
    m_rects.erase(m_rects.begin() + long(bestJ));
    return true;
}

void DirtyRegion::merge() {
    if (m_rects.size() > kMaxGathered) {
        Rectangle all;
        for (const Rectangle& r : m_rects) all = all.united(r);
        m_rects.assign(1, all);
    }
    while (m_rects.size() > 1 && mergeOnePair(kFreeSlack)) {}
    while (m_rects.size() > kMaxMerged && mergeOnePair(std::numeric_limits<double>::infinity())) {}
    // Merging by force may have made new overlaps.
    while (m_rects.size() > 1 && mergeOnePair(kFreeSlack)) {}
    if (!m_limit.isEmpty() && area() > kWholeShare * areaOf(m_limit)) addAll();
}

} // namespace rt
