/*
 * Holds filtered layers in a list ordered by last use, with an index by filterKey and a count of
 * entries per object. find() looks in the index and store() adds to it, and both return a pointer
 * to a layer with the position to paint it at. Single entries leave through drop(), which keeps
 * the list, index, counts and budget charge in step. The shared budget can ask for evictions
 * through oldestUse() and dropOldest().
 */
#include "runtime/render/FilterCache.h"

#include "runtime/display/DisplayObject.h"
#include "runtime/render/ImageMemory.h"
#include "runtime/render/RasterCache.h"
#include "runtime/render/RenderNode.h"

#include <cairo.h>

namespace rt {

namespace {

// A copy of a kept layer in an image that returns its pages when dropped, when it is large enough for that.
Layer ownPages(Layer layer) {
    if (!layer.valid() || size_t(layer.stride()) * size_t(layer.height()) < ImageMemory::kOwnPagesBytes) return layer;
    cairo_surface_t* copy = ImageMemory::create(layer.width(), layer.height());
    cairo_t* cr = cairo_create(copy);
    layer.setAsSource(cr, 0, 0);
    // SOURCE replaces the destination pixels, alpha included, so the copy is exact.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return Layer(layer.area(), copy);
}

} // namespace

FilterCache::FilterCache(CacheBudget& budget) : m_budget(budget) { m_budget.join(*this); }

FilterCache::~FilterCache() {
    clear();
    m_budget.leave(*this);
}

// Placements handed out earlier point into the list or at m_passing, so none may be used after
// this.
void FilterCache::clear() {
    m_lru.clear();
    m_entries.clear();
    m_poses.clear();
    m_passing = Layer();
    m_budget.refund(m_bytes);
    m_bytes = 0;
}

void FilterCache::beginFrame() {
    for (auto it = m_lru.begin(); it != m_lru.end();) {
        auto next = std::next(it);
        // An entry last used in render 10 survives render 130 and goes in render 131.
        if (it->ref.expired() || it->usedFrame + kIdleRenders < m_budget.render()) drop(it);
        it = next;
    }
    m_budget.makeRoom(0, m_budget.render());
}

void FilterCache::drop(List::iterator entry) {
    m_entries.erase(entry->key);
    if (auto poses = m_poses.find(entry->object); poses != m_poses.end() && --poses->second == 0) m_poses.erase(poses);
    m_bytes -= entry->bytes;
    m_budget.refund(entry->bytes);
    // Erased last, because the steps above still read the entry's key, object and size.
    m_lru.erase(entry);
}

// An empty cache reports the largest value, so it compares as newer than any real use.
uint64_t FilterCache::oldestUse() const { return m_lru.empty() ? UINT64_MAX : m_lru.back().usedFrame; }

void FilterCache::dropOldest() {
    if (!m_lru.empty()) drop(std::prev(m_lru.end()));
}

FilterCache::Placement FilterCache::placed(const Entry& entry, const RenderNode& node) const {
    const Rectangle& area = entry.layer.area();
    // The layer shifts by the node's movement since it was stored: area.x 40 with origin 50 lands
    // at 47 once tx is 57.
    return {&entry.layer, RasterCache::snapped(area.x + node.matrix.tx - entry.originX),
            RasterCache::snapped(area.y + node.matrix.ty - entry.originY)};
}

std::optional<FilterCache::Placement> FilterCache::find(const RenderNode& node) {
    auto found = m_entries.find(node.filterKey);
    if (found == m_entries.end()) return std::nullopt;
    Entry& entry = *found->second;
    // A dead object's address may come back with a key of the same value: only the same object counts.
    if (entry.ref.expired() || entry.object != node.object) return std::nullopt;
    entry.usedFrame = m_budget.render();
    // Splicing relinks the list node without invalidating iterators, so the index stays correct.
    m_lru.splice(m_lru.begin(), m_lru, found->second);
    return placed(entry, node);
}

bool FilterCache::fits(const Rectangle& area) const {
    return area.width * area.height * 4 <= double(m_budget.capacity()) / kLargestShare;
}

bool FilterCache::makeRoom(size_t bytes) {
    const uint64_t now = m_budget.render();
    // The test keeps the unsigned subtraction from wrapping during the first renders.
    return m_budget.makeRoom(bytes, now > kRecentRenders ? now - kRecentRenders : 0);
}

FilterCache::Placement FilterCache::store(const RenderNode& node, Layer filtered) {
    ++m_filterings;
    // An entry with the same key goes first, so its bytes are refunded and its object is not
    // counted twice.
    if (auto old = m_entries.find(node.filterKey); old != m_entries.end()) drop(old->second);
    const size_t bytes = filtered.valid() ? size_t(filtered.stride()) * size_t(filtered.height()) : 0;
    if (!makeRoom(bytes)) {
        // The layer was drawn at the node's current position, so its own area is already the place
        // to paint it.
        m_passing = std::move(filtered);
        const Rectangle& area = m_passing.area();
        return {&m_passing, area.x, area.y};
    }
    // An object that never comes back to a pose (a filtered counter) must not fill the cache with its frames.
    if (m_poses[node.object] >= kPosesPerObject) {
        // Searches from the least recently used end, so the object loses its oldest pose. The loop
        // must stop after drop(), which invalidates the iterator.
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
    entry.layer = ownPages(std::move(filtered));
    entry.usedFrame = m_budget.render();
    m_lru.push_front(std::move(entry));
    m_entries[node.filterKey] = m_lru.begin();
    ++m_poses[node.object];
    m_bytes += bytes;
    m_budget.charge(bytes);
    return placed(m_lru.front(), node);
}

} // namespace rt
