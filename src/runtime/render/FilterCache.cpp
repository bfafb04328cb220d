#include "runtime/render/FilterCache.h"

#include "runtime/display/DisplayObject.h"
#include "runtime/render/RasterCache.h"
#include "runtime/render/RenderNode.h"

#include <cairo.h>

namespace rt {

void FilterCache::clear() {
    m_lru.clear();
    m_entries.clear();
    m_poses.clear();
    m_passing = Layer();
    m_bytes = 0;
}

void FilterCache::setCapacity(size_t bytes) {
    m_capacity = bytes;
    trim(0);
}

void FilterCache::beginFrame() {
    ++m_frame;
    for (auto it = m_lru.begin(); it != m_lru.end();) {
        auto next = std::next(it);
        if (it->ref.expired() || it->usedFrame + kIdleRenders < m_frame) drop(it);
        it = next;
    }
    trim(0);
}

void FilterCache::drop(List::iterator entry) {
    m_entries.erase(entry->key);
    if (auto poses = m_poses.find(entry->object); poses != m_poses.end() && --poses->second == 0) m_poses.erase(poses);
    m_bytes -= entry->bytes;
    m_lru.erase(entry);
}

// Least recently used first; entries used in the render `spareFrame` stay (their layers may be painted still).
void FilterCache::trim(uint64_t spareFrame) {
    while (m_bytes > m_capacity && !m_lru.empty() && m_lru.back().usedFrame != spareFrame)
        drop(std::prev(m_lru.end()));
}

FilterCache::Placement FilterCache::placed(const Entry& entry, const RenderNode& node) const {
    const Rectangle& area = entry.layer.area();
    return {&entry.layer, RasterCache::snapped(area.x + node.matrix.tx - entry.originX),
            RasterCache::snapped(area.y + node.matrix.ty - entry.originY)};
}

std::optional<FilterCache::Placement> FilterCache::find(const RenderNode& node) {
    auto found = m_entries.find(node.filterKey);
    if (found == m_entries.end()) return std::nullopt;
    Entry& entry = *found->second;
    // A dead object's address may come back with a key of the same value: only the same object counts.
    if (entry.ref.expired() || entry.object != node.object) return std::nullopt;
    entry.usedFrame = m_frame;
    m_lru.splice(m_lru.begin(), m_lru, found->second);
    return placed(entry, node);
}

bool FilterCache::fits(const Rectangle& area) const { return area.width * area.height * 4 <= double(m_capacity) / 4; }

bool FilterCache::makeRoom(size_t bytes) {
    while (m_bytes + bytes > m_capacity && !m_lru.empty() && m_lru.back().usedFrame + kRecentRenders < m_frame)
        drop(std::prev(m_lru.end()));
    return m_bytes + bytes <= m_capacity;
}

FilterCache::Placement FilterCache::store(const RenderNode& node, Layer filtered) {
    ++m_filterings;
    if (auto old = m_entries.find(node.filterKey); old != m_entries.end()) drop(old->second);
    const size_t bytes = filtered.valid() ? size_t(filtered.stride()) * size_t(filtered.height()) : 0;
    if (!makeRoom(bytes)) {
        m_passing = std::move(filtered);
        const Rectangle& area = m_passing.area();
        return {&m_passing, area.x, area.y};
    }
    // An object that never comes back to a pose (a filtered counter) must not fill the cache with its frames.
    if (m_poses[node.object] >= kPosesPerObject) {
        for (auto it = std::prev(m_lru.end());; --it) {
            if (it->object == node.object) {
                drop(it);
                break;
            }
            if (it == m_lru.begin()) break;
        }
    }
    Entry entry;
    entry.key = node.filterKey;
    entry.ref = node.object->weak_from_this();
    entry.object = node.object;
    entry.originX = node.matrix.tx;
    entry.originY = node.matrix.ty;
    entry.bytes = bytes;
    entry.layer = std::move(filtered);
    entry.usedFrame = m_frame;
    m_lru.push_front(std::move(entry));
    m_entries[node.filterKey] = m_lru.begin();
    ++m_poses[node.object];
    m_bytes += m_lru.front().bytes;
    return placed(m_lru.front(), node);
}

} // namespace rt
