#include "runtime/render/DirtyRegion.h"

#include <algorithm>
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

namespace {

// What merging two rectangles costs: the area their union adds over their own (waste), their own area, and whether
// they overlap (overlapping pairs always merge, so the final rectangles are disjoint).
struct PairCost {
    double waste = 0;
    double own = 0;
    bool overlap = false;

    static PairCost of(const Rectangle& a, const Rectangle& b) {
        double own = areaOf(a) + areaOf(b) - areaOf(a.intersection(b));
        return {areaOf(a.united(b)) - own, own, a.intersects(b)};
    }
    // Within `slack` (a share of the pair's own area; infinity merges unconditionally).
    bool allowed(double slack) const {
        return overlap || std::isinf(slack) || waste <= slack * own + kFreePixels;
    }
};

// The rectangles being merged with the cost of every pair, kept up to date as pairs merge: a merge recomputes only
// the merged rectangle's pairs, so a whole merge costs a few area computations per pair instead of per pair and
// step. Slots keep the rectangles' order; a merged pair lives on in the lower slot, as erasing the higher one would.
class PairTable {
public:
    explicit PairTable(std::vector<Rectangle>& rects) : m_rects(rects), m_alive(rects.size(), true), m_live(rects.size()) {
        m_costs.resize(rects.size() * rects.size());
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) cost(i, j) = PairCost::of(rects[i], rects[j]);
    }
    ~PairTable() {
        size_t kept = 0;
        for (size_t i = 0; i < m_rects.size(); ++i)
            if (m_alive[i]) m_rects[kept++] = m_rects[i];
        m_rects.resize(kept);
    }

    size_t live() const { return m_live; }

    // Merges the allowed pair whose union wastes the least area (the first such pair in order on a tie).
    bool mergeOnePair(double slack) {
        double bestWaste = std::numeric_limits<double>::infinity();
        size_t bestI = 0, bestJ = 0;
        for (size_t i = 0; i < m_rects.size(); ++i) {
            if (!m_alive[i]) continue;
            for (size_t j = i + 1; j < m_rects.size(); ++j) {
                if (!m_alive[j]) continue;
                const PairCost& c = cost(i, j);
                if (c.allowed(slack) && c.waste < bestWaste) {
                    bestWaste = c.waste;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        if (std::isinf(bestWaste)) return false;
        m_rects[bestI] = m_rects[bestI].united(m_rects[bestJ]);
        m_alive[bestJ] = false;
        --m_live;
        for (size_t k = 0; k < m_rects.size(); ++k)
            if (m_alive[k] && k != bestI)
                cost(std::min(k, bestI), std::max(k, bestI)) =
                    PairCost::of(m_rects[std::min(k, bestI)], m_rects[std::max(k, bestI)]);
        return true;
    }

private:
    PairCost& cost(size_t i, size_t j) { return m_costs[i * m_rects.size() + j]; }

    std::vector<Rectangle>& m_rects;
    std::vector<bool> m_alive;
    std::vector<PairCost> m_costs;
    size_t m_live;
};

} // namespace

void DirtyRegion::merge() {
    if (m_rects.size() > kMaxGathered) {
        Rectangle all;
        for (const Rectangle& r : m_rects) all = all.united(r);
        m_rects.assign(1, all);
    }
    {
        PairTable table(m_rects);
        while (table.live() > 1 && table.mergeOnePair(kFreeSlack)) {}
        while (table.live() > kMaxMerged && table.mergeOnePair(std::numeric_limits<double>::infinity())) {}
        // Merging by force may have made new overlaps.
        while (table.live() > 1 && table.mergeOnePair(kFreeSlack)) {}
    }
    if (!m_limit.isEmpty() && area() > kWholeShare * areaOf(m_limit)) addAll();
}

} // namespace rt
