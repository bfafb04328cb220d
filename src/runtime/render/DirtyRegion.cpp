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
    for (const Rectangle& r : m_rects)
        sum += areaOf(r);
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
    bool allowed(double slack) const { return overlap || std::isinf(slack) || waste <= slack * own + kFreePixels; }
};

// The rectangles being merged with the cost of every pair and, per rectangle, its cheapest allowed partner among the
// later ones, kept up to date as pairs merge. A merge recomputes only the merged rectangle's pairs and the rows
// whose partner it touched, and the cheapest pair is found among the rows' partners, so a whole merge is quadratic
// in the rectangles, not cubic. The choice is the greedy one: the cheapest allowed pair, the first in order on a tie.
// Slots keep the rectangles' order; a merged pair lives on in the lower slot, as erasing the higher one would.
class PairTable {
public:
    explicit PairTable(std::vector<Rectangle>& rects)
        : m_rects(rects), m_n(rects.size()), m_alive(m_n, true), m_costs(m_n * m_n), m_best(m_n), m_live(m_n) {
        for (size_t i = 0; i < m_n; ++i)
            for (size_t j = i + 1; j < m_n; ++j)
                cost(i, j) = PairCost::of(rects[i], rects[j]);
    }
    ~PairTable() {
        size_t kept = 0;
        for (size_t i = 0; i < m_n; ++i)
            if (m_alive[i]) m_rects[kept++] = m_rects[i];
        m_rects.resize(kept);
    }

    size_t live() const { return m_live; }

    // Sets the slack the next merges allow (a share of a pair's own area; infinity merges unconditionally).
    void allow(double slack) {
        m_slack = slack;
        for (size_t i = 0; i < m_n; ++i)
            if (m_alive[i]) findBest(i);
    }

    // Merges the cheapest allowed pair; false when there is none.
    bool mergeOnePair() {
        size_t bestI = kNone;
        for (size_t i = 0; i < m_n; ++i)
            if (m_alive[i] && m_best[i] != kNone && (bestI == kNone || waste(i) < waste(bestI))) bestI = i;
        if (bestI == kNone) return false;
        const size_t bestJ = m_best[bestI];
        m_rects[bestI] = m_rects[bestI].united(m_rects[bestJ]);
        m_alive[bestJ] = false;
        --m_live;
        for (size_t k = bestI + 1; k < m_n; ++k)
            if (m_alive[k]) cost(bestI, k) = PairCost::of(m_rects[bestI], m_rects[k]);
        findBest(bestI);
        for (size_t k = 0; k < bestI; ++k) {
            if (!m_alive[k]) continue;
            cost(k, bestI) = PairCost::of(m_rects[k], m_rects[bestI]);
            if (m_best[k] == bestI || m_best[k] == bestJ)
                findBest(k);
            else
                offer(k, bestI);
        }
        for (size_t k = bestI + 1; k < bestJ; ++k)
            if (m_alive[k] && m_best[k] == bestJ) findBest(k);
        return true;
    }

private:
    static constexpr size_t kNone = ~size_t(0);

    PairCost& cost(size_t i, size_t j) { return m_costs[i * m_n + j]; }
    double waste(size_t i) { return cost(i, m_best[i]).waste; }

    // Makes j row i's partner if it is allowed and cheaper, or as cheap and earlier.
    void offer(size_t i, size_t j) {
        const PairCost& c = cost(i, j);
        if (!c.allowed(m_slack)) return;
        if (m_best[i] == kNone || c.waste < waste(i) || (c.waste == waste(i) && j < m_best[i])) m_best[i] = j;
    }
    void findBest(size_t i) {
        m_best[i] = kNone;
        for (size_t j = i + 1; j < m_n; ++j)
            if (m_alive[j]) offer(i, j);
    }

    std::vector<Rectangle>& m_rects;
    const size_t m_n;
    std::vector<bool> m_alive;
    std::vector<PairCost> m_costs;
    std::vector<size_t> m_best; // row i's cheapest allowed partner j > i, or kNone
    size_t m_live;
    double m_slack = 0;
};

} // namespace

// Overlapping rectangles are merged before anything else would be (the merge below always joins them), in a pass
// with no table: many damaged units that overlap (falling fires of three parts each, each part at its old and its
// new place) need not become the union of everything, which may span the whole stage.
void DirtyRegion::mergeOverlapping() {
    for (size_t i = 0; i < m_rects.size(); ++i) {
        for (size_t j = i + 1; j < m_rects.size();) {
            if (!m_rects[i].intersects(m_rects[j])) {
                ++j;
                continue;
            }
            m_rects[i] = m_rects[i].united(m_rects[j]);
            m_rects[j] = m_rects.back();
            m_rects.pop_back();
            j = i + 1;
        }
    }
}

void DirtyRegion::merge() {
    if (m_rects.size() > kMaxGathered) mergeOverlapping();
    if (m_rects.size() > kMaxGathered) {
        Rectangle all;
        for (const Rectangle& r : m_rects)
            all = all.united(r);
        m_rects.assign(1, all);
    }
    {
        PairTable table(m_rects);
        table.allow(kFreeSlack);
        while (table.live() > 1 && table.mergeOnePair()) {
        }
        table.allow(std::numeric_limits<double>::infinity());
        while (table.live() > kMaxMerged && table.mergeOnePair()) {
        }
        // Merging by force may have made new overlaps.
        table.allow(kFreeSlack);
        while (table.live() > 1 && table.mergeOnePair()) {
        }
    }
    if (!m_limit.isEmpty() && area() > kWholeShare * areaOf(m_limit)) addAll();
}

} // namespace rt
