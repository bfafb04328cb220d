#include "runtime/render/RasterCache.h"

#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/render/ColorTransformer.h"
#include "runtime/render/RenderNode.h"

#include <cairo.h>

#include <cmath>

namespace rt {

namespace {
double snapped(double v) {
    double whole = std::round(v);
    return std::fabs(v - whole) <= RasterCache::kSnap ? whole : v;
}
} // namespace

RasterCache::~RasterCache() { clear(); }

void RasterCache::clear() {
    for (auto& [object, entry] : m_entries) dropSurface(entry);
    m_entries.clear();
    m_lru.clear();
    m_bytes = 0;
}

void RasterCache::setCapacity(size_t bytes) {
    m_capacity = bytes;
    evict(false);
}

void RasterCache::beginFrame() {
    ++m_frame;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.ref.expired()) {
            dropSurface(it->second);
            m_lru.erase(it->second.lru);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    evict(false);
}

RasterCache::Entry& RasterCache::entryFor(const DisplayObject* object) {
    auto [it, inserted] = m_entries.try_emplace(object);
    Entry& entry = it->second;
    if (inserted) {
        m_lru.push_front(object);
        entry.lru = m_lru.begin();
        entry.ref = object->weak_from_this();
    } else if (entry.ref.expired()) {
        // The address of a dead object came back: nothing of the old entry applies.
        dropSurface(entry);
        auto lru = entry.lru;
        entry = Entry{};
        entry.lru = lru;
        entry.ref = object->weak_from_this();
    }
    touch(entry);
    return entry;
}

void RasterCache::touch(Entry& entry) {
    entry.usedFrame = m_frame;
    m_lru.splice(m_lru.begin(), m_lru, entry.lru);
}

// Returns true when the content changed in this render and in the one before: it is animating and is better drawn
// directly than rasterized every frame.
bool RasterCache::noteKey(Entry& entry, const Key& key) {
    if (entry.lastSeenFrame != m_frame) {
        bool changed = entry.lastSeenFrame != 0 && !(entry.lastSeen == key);
        if (!changed) entry.changeStreak = 0;
        else if (entry.lastSeenFrame + 1 == m_frame) ++entry.changeStreak;
        else entry.changeStreak = 1;
        entry.lastSeen = key;
        entry.lastSeenFrame = m_frame;
    }
    return entry.changeStreak >= 2;
}

void RasterCache::store(Entry& entry, cairo_surface_t* surface) {
    dropSurface(entry);
    entry.surface = surface;
    entry.bytes = size_t(cairo_image_surface_get_stride(surface)) * size_t(cairo_image_surface_get_height(surface));
    m_bytes += entry.bytes;
    ++m_rasterizations;
}

void RasterCache::dropSurface(Entry& entry) {
    if (!entry.surface) return;
    cairo_surface_destroy(entry.surface);
    entry.surface = nullptr;
    m_bytes -= entry.bytes;
    entry.bytes = 0;
}

// Drops least recently used entries until the cache fits; entries used in this render may be kept (their surfaces
// may be in use), which lets one render's working set exceed the cap until the next render trims it.
void RasterCache::evict(bool keepThisFrame) {
    while (m_bytes > m_capacity && !m_lru.empty()) {
        auto found = m_entries.find(m_lru.back());
        if (keepThisFrame && found->second.usedFrame == m_frame) break;
        dropSurface(found->second);
        m_entries.erase(found);
        m_lru.pop_back();
    }
}

std::optional<RasterCache::Placement> RasterCache::vectorRaster(const RenderNode& node) {
    const Matrix& m = node.matrix;
    Entry& entry = entryFor(node.object);
    Key key{node.object->contentVersion(), nullptr, 0, m.a, m.b, m.c, m.d, node.color};
    bool animating = noteKey(entry, key);
    if (!entry.surface || !(entry.key == key)) {
        dropSurface(entry);
        if (animating) return std::nullopt;
        // The raster covers the transformed bounds at the current sub-pixel phase, plus a pixel of antialiasing.
        const double phaseX = m.tx - std::floor(m.tx), phaseY = m.ty - std::floor(m.ty);
        Rectangle box = Matrix{m.a, m.b, m.c, m.d, 0, 0}.transformRect(node.ownLocal);
        const int ox = int(std::floor(box.x + phaseX)) - 1, oy = int(std::floor(box.y + phaseY)) - 1;
        const int w = int(std::ceil(box.right() + phaseX)) + 1 - ox, h = int(std::ceil(box.bottom() + phaseY)) + 1 - oy;
        if (w <= 0 || h <= 0 || double(w) * double(h) > kMaxRasterPixels) return std::nullopt;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(surface);
        cairo_matrix_t cm{m.a, m.b, m.c, m.d, phaseX - ox, phaseY - oy};
        cairo_set_matrix(cr, &cm);
        node.object->drawOwn(cr);
        cairo_destroy(cr);
        ColorTransformer::apply(surface, node.color);
        store(entry, surface);
        entry.key = key;
        entry.originX = ox;
        entry.originY = oy;
        entry.phaseX = phaseX;
        entry.phaseY = phaseY;
        evict(true);
    }
    return Placement{entry.surface, snapped(entry.originX - entry.phaseX + m.tx),
                     snapped(entry.originY - entry.phaseY + m.ty)};
}

cairo_surface_t* RasterCache::tintedBitmap(const RenderNode& node, const BitmapData& data) {
    Entry& entry = entryFor(node.object);
    Key key{node.object->contentVersion(), &data, data.version(), 1, 0, 0, 1, node.color};
    if (!entry.surface || !(entry.key == key)) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, data.width(), data.height());
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_surface(cr, data.surface(), 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        ColorTransformer::apply(surface, node.color);
        store(entry, surface);
        entry.key = key;
        evict(true);
    }
    return entry.surface;
}

} // namespace rt
