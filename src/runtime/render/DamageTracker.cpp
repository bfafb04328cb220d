#include "runtime/render/DamageTracker.h"

#include "runtime/display/DisplayObject.h"
#include "runtime/render/DirtyRegion.h"

#include <algorithm>

namespace rt {

void DamageTracker::begin() {
    ++m_frame;
    m_visits.clear();
    m_oldBounds.clear();
}

void DamageTracker::visit(const DisplayObject& object, uint64_t signature, const Rectangle& bounds) {
    auto [it, inserted] = m_records.try_emplace(&object);
    Record& record = it->second;
    // A record of an object that died and whose address came back belongs to the dead one: its pixels go away.
    bool stale = !inserted && (record.ref.expired() || record.frame == m_frame);
    if (stale) m_oldBounds.push_back(record.bounds);
    if (inserted || stale) {
        record.ref = object.weak_from_this();
        record.order = -1;
    }
    bool fresh = inserted || stale;
    bool changed = fresh || record.redraw || record.signature != signature || record.bounds != bounds;
    record.redraw = false;
    if (changed && !fresh) m_oldBounds.push_back(record.bounds);
    m_visits.push_back({&record, fresh ? -1 : record.order, changed});
    record.signature = signature;
    record.bounds = bounds;
    record.frame = m_frame;
}

void DamageTracker::redrawNext(const DisplayObject& object) {
    auto found = m_records.find(&object);
    if (found != m_records.end()) found->second.redraw = true;
}

// Marks as changed the units outside the longest subsequence whose previous orders still increase (patience
// sorting, O(n log n)); those are exactly the ones that moved relative to the rest.
void DamageTracker::markReordered() {
    std::vector<int> tails; // index into m_visits of the smallest tail of each run length
    std::vector<int> parent(m_visits.size(), -1);
    for (size_t i = 0; i < m_visits.size(); ++i) {
        int order = m_visits[i].previousOrder;
        if (order < 0) continue;
        auto pos = std::lower_bound(tails.begin(), tails.end(), order,
                                    [&](int v, int o) { return m_visits[size_t(v)].previousOrder < o; });
        if (pos != tails.begin()) parent[i] = *(pos - 1);
        if (pos == tails.end())
            tails.push_back(int(i));
        else
            *pos = int(i);
    }
    std::vector<bool> kept(m_visits.size(), false);
    for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = parent[size_t(i)])
        kept[size_t(i)] = true;
    for (size_t i = 0; i < m_visits.size(); ++i) {
        Visit& v = m_visits[i];
        if (v.previousOrder >= 0 && !kept[i] && !v.changed) {
            v.changed = true;
            m_oldBounds.push_back(v.record->bounds); // unchanged bounds: old equals new
        }
    }
}

void DamageTracker::finish(DirtyRegion& region) {
    markReordered();
    m_kept = 0;
    for (size_t i = 0; i < m_visits.size(); ++i) {
        Visit& v = m_visits[i];
        if (v.previousOrder >= 0) ++m_kept;
        if (v.changed) region.add(v.record->bounds);
        v.record->order = int(i);
    }
    for (const Rectangle& r : m_oldBounds)
        region.add(r);
    m_gone = 0;
    for (auto it = m_records.begin(); it != m_records.end();) {
        if (it->second.frame != m_frame) {
            region.add(it->second.bounds);
            it = m_records.erase(it);
            ++m_gone;
        } else {
            ++it;
        }
    }
}

} // namespace rt
