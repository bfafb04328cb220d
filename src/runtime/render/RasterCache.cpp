#include "runtime/render/RasterCache.h"

#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/render/ColorTransformer.h"
#include "runtime/render/ImageMemory.h"
#include "runtime/render/RenderNode.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// How far apart two sub-pixel phases are, across the pixel boundary too (0.95 and 0.05 are 0.1 apart).
double phaseApart(double a, double b) {
    const double d = std::fabs(a - b);
    return std::min(d, 1 - d);
}

double phaseOf(double v) { return v - std::floor(v); }

} // namespace

double RasterCache::snapped(double v) {
    const double whole = std::round(v);
    return std::fabs(v - whole) <= kSnap ? whole : v;
}

RasterCache::RasterCache(CacheBudget& budget) : m_budget(budget) { m_budget.join(*this); }

RasterCache::~RasterCache() {
    clear();
    m_budget.leave(*this);
}

void RasterCache::clear() {
    for (auto& [object, entry] : m_entries)
        dropSurface(entry);
    m_entries.clear();
    m_lru.clear();
    for (SharedRaster& raster : m_sharedLru)
        cairo_surface_destroy(raster.surface);
    m_sharedLru.clear();
    m_shared.clear();
    m_seenOnce.clear();
    m_passing.clear();
    m_approximate.clear();
    refund(m_bytes);
}

size_t RasterCache::SharedKeyHash::operator()(const SharedKey& key) const {
    size_t h = std::hash<uint64_t>()(key.content);
    for (double v :
         {key.a, key.b, key.c, key.d, key.color.redMultiplier, key.color.greenMultiplier, key.color.blueMultiplier,
          key.color.redOffset, key.color.greenOffset, key.color.blueOffset, key.color.alphaOffset})
        h = h * 1000003u ^ std::hash<double>()(v);
    return h;
}

void RasterCache::charge(size_t bytes) {
    m_bytes += bytes;
    m_budget.charge(bytes);
}

void RasterCache::refund(size_t bytes) {
    m_bytes -= bytes;
    m_budget.refund(bytes);
}

void RasterCache::beginFrame() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.ref.expired()) {
            dropSurface(it->second);
            m_lru.erase(it->second.lru);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    m_approximate.clear();
    // The passing rasters of the last render: only the ones a copy came back to stay.
    std::vector<SharedList::iterator> passing;
    passing.swap(m_passing);
    for (auto raster : passing)
        if (!raster->kept) dropShared(raster);
    while (!m_sharedLru.empty() && m_sharedLru.back().usedFrame + kSharedIdleRenders < m_budget.render())
        dropShared(std::prev(m_sharedLru.end()));
    if (m_budget.render() % kSharedIdleRenders == 0)
        std::erase_if(m_seenOnce,
                      [this](const auto& seen) { return seen.second + kSharedIdleRenders < m_budget.render(); });
    evict();
}

bool RasterCache::seenBefore(const SharedKey& key, double phaseX, double phaseY) {
    // Phases to the nearest tenth of a pixel (0.95 and above is the next pixel's 0): near enough to kSnap for
    // telling a pose that comes back.
    const auto tenth = [](double phase) { return uint64_t(std::lround(phase * 10)) % 10; };
    const uint64_t pose = SharedKeyHash()(key) * 1000003u ^ (tenth(phaseX) * 10 + tenth(phaseY));
    auto [it, added] = m_seenOnce.try_emplace(pose, m_budget.render());
    if (added || it->second + kSharedIdleRenders < m_budget.render()) {
        it->second = m_budget.render();
        return false;
    }
    m_seenOnce.erase(it);
    return true;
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
        // The address is still in the use list, so its position is carried over the reset; a fresh
        // iterator would leave the list node orphaned.
        auto lru = entry.lru;
        entry = Entry{};
        entry.lru = lru;
        entry.ref = object->weak_from_this();
    }
    touch(entry);
    return entry;
}

void RasterCache::touch(Entry& entry) {
    entry.usedFrame = m_budget.render();
    m_lru.splice(m_lru.begin(), m_lru, entry.lru);
}

// Returns true when the content changed in this render and in the one before: it is animating and is better drawn
// directly than rasterized every frame.
bool RasterCache::noteKey(Entry& entry, const Key& key) {
    if (entry.lastSeenFrame != m_budget.render()) {
        bool changed = entry.lastSeenFrame != 0 && !(entry.lastSeen == key);
        if (!changed)
            entry.changeStreak = 0;
        else if (entry.lastSeenFrame + 1 == m_budget.render())
            ++entry.changeStreak;
        else
            entry.changeStreak = 1;
        entry.lastSeen = key;
        entry.lastSeenFrame = m_budget.render();
    }
    return entry.changeStreak >= 2;
}

void RasterCache::store(Entry& entry, cairo_surface_t* surface) {
    dropSurface(entry);
    entry.surface = surface;
    entry.bytes = size_t(cairo_image_surface_get_stride(surface)) * size_t(cairo_image_surface_get_height(surface));
    charge(entry.bytes);
    ++m_rasterizations;
}

void RasterCache::dropSurface(Entry& entry) {
    if (!entry.surface) return;
    cairo_surface_destroy(entry.surface);
    entry.surface = nullptr;
    refund(entry.bytes);
    entry.bytes = 0;
}

// Entries used in this render are kept (their surfaces may be in use), which lets one render's working set exceed
// the budget until the next render trims it.
void RasterCache::evict() { m_budget.makeRoom(0, m_budget.render()); }

// Of objects' entries and shared rasters, the one used least recently.
uint64_t RasterCache::oldestUse() const {
    uint64_t use = m_sharedLru.empty() ? UINT64_MAX : m_sharedLru.back().usedFrame;
    if (!m_lru.empty()) use = std::min(use, m_entries.at(m_lru.back()).usedFrame);
    return use;
}

void RasterCache::dropOldest() {
    auto found = m_lru.empty() ? m_entries.end() : m_entries.find(m_lru.back());
    if (found == m_entries.end() || (!m_sharedLru.empty() && m_sharedLru.back().usedFrame < found->second.usedFrame)) {
        if (!m_sharedLru.empty()) dropShared(std::prev(m_sharedLru.end()));
        return;
    }
    dropSurface(found->second);
    m_entries.erase(found);
    m_lru.pop_back();
}

void RasterCache::dropShared(SharedList::iterator raster) {
    if (!raster->kept) std::erase(m_passing, raster);
    auto slot = m_shared.find(raster->key);
    if (slot != m_shared.end()) {
        std::erase(slot->second, raster);
        if (slot->second.empty()) m_shared.erase(slot);
    }
    cairo_surface_destroy(raster->surface);
    refund(raster->bytes);
    m_sharedLru.erase(raster);
}

cairo_surface_t* RasterCache::rasterize(const RenderNode& node, double maxPixels, Lifetime lifetime, int& originX,
                                        int& originY, double& phaseX, double& phaseY) {
    const Matrix& m = node.matrix;
    // The raster covers the transformed bounds at the current sub-pixel phase, plus a pixel of antialiasing.
    phaseX = phaseOf(m.tx);
    phaseY = phaseOf(m.ty);
    Rectangle box = Matrix{m.a, m.b, m.c, m.d, 0, 0}.transformRect(node.ownLocal);
    originX = int(std::floor(box.x + phaseX)) - 1;
    originY = int(std::floor(box.y + phaseY)) - 1;
    const int w = int(std::ceil(box.right() + phaseX)) + 1 - originX;
    const int h = int(std::ceil(box.bottom() + phaseY)) + 1 - originY;
    if (w <= 0 || h <= 0 || double(w) * double(h) > maxPixels) return nullptr;
    cairo_surface_t* surface =
        lifetime == Lifetime::Kept ? ImageMemory::create(w, h) : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, phaseX - originX, phaseY - originY};
    cairo_set_matrix(cr, &cm);
    node.object->drawOwn(cr);
    cairo_destroy(cr);
    ColorTransformer::apply(surface, node.color);
    return surface;
}

// What one copy or one loop of a tween rasterizes, the next reuses; animating content only rasterizes small poses,
// and keeps those it comes back to.
std::optional<RasterCache::Placement> RasterCache::sharedRaster(const RenderNode& node, uint64_t content) {
    const Matrix& m = node.matrix;
    const SharedKey key{content, m.a, m.b, m.c, m.d, node.color};
    Entry& entry = entryFor(node.object);
    const bool animating =
        noteKey(entry, Key{node.object->contentVersion(), nullptr, 0, m.a, m.b, m.c, m.d, node.color});
    const bool moving = noteMove(entry, m);
    const double phaseX = phaseOf(m.tx), phaseY = phaseOf(m.ty);
    std::vector<SharedList::iterator>& slot = m_shared[key];
    // The raster at this phase; or, for a copy on the move, the one of its pose nearest to it.
    SharedList::iterator found = m_sharedLru.end();
    double nearest = moving ? 1 : kSnap;
    for (auto raster : slot) {
        const double distance = std::max(phaseApart(raster->phaseX, phaseX), phaseApart(raster->phaseY, phaseY));
        if (distance <= nearest) {
            found = raster;
            nearest = distance;
        }
    }
    if (found == m_sharedLru.end()) {
        SharedRaster made;
        made.key = key;
        made.madeFor = node.object;
        const double maxPixels = (animating ? kSharedAnimatingPixels : kMaxRasterPixels) * m_budget.pixelScale();
        // A pose on the move comes back at any phase, and any phase serves it.
        made.kept = !animating || (moving ? seenBefore(key, 0, 0) : seenBefore(key, phaseX, phaseY));
        made.surface = rasterize(node, maxPixels, made.kept ? Lifetime::Kept : Lifetime::Passing, made.originX,
                                 made.originY, made.phaseX, made.phaseY);
        if (!made.surface) {
            if (slot.empty()) m_shared.erase(key);
            return std::nullopt;
        }
        made.bytes =
            size_t(cairo_image_surface_get_stride(made.surface)) * size_t(cairo_image_surface_get_height(made.surface));
        // A pose that comes back is kept only when it fits without pushing others out: when the poses that come
        // back are more than the budget holds, pushing out the oldest (the next to come back) would miss every one.
        if (animating && made.kept && m_budget.bytes() + made.bytes > m_budget.capacity()) made.kept = false;
        charge(made.bytes);
        ++m_rasterizations;
        m_sharedLru.push_front(std::move(made));
        found = m_sharedLru.begin();
        slot.push_back(found);
        if (!found->kept) m_passing.push_back(found);
    } else {
        // Another copy in the pose of a passing raster: it is worth keeping after all.
        if (!found->kept && found->madeFor != node.object) found->kept = true;
        m_sharedLru.splice(m_sharedLru.begin(), m_sharedLru, found);
    }
    found->usedFrame = m_budget.render();
    if (nearest > kSnap) m_approximate.push_back(node.object);
    // At its own phase a raster lands on whole pixels; a copy on the move is put on the nearest whole pixels (it
    // stands up to half a pixel off while it moves, and is redrawn at its phase when it stops).
    const Placement placed{found->surface, std::round(found->originX - found->phaseX + m.tx),
                           std::round(found->originY - found->phaseY + m.ty)};
    // A passing raster makes no room for itself: it is freed when the next render begins.
    if (found->kept) evict();
    return placed;
}

bool RasterCache::noteMove(Entry& entry, const Matrix& m) {
    if (entry.movedFrame != m_budget.render()) {
        entry.moving = entry.movedFrame != 0 && entry.movedFrame + 1 == m_budget.render() &&
                       (entry.lastX != m.tx || entry.lastY != m.ty);
        entry.lastX = m.tx;
        entry.lastY = m.ty;
        entry.movedFrame = m_budget.render();
    }
    return entry.moving;
}

std::optional<RasterCache::Placement> RasterCache::vectorRaster(const RenderNode& node) {
    if (const uint64_t content = node.object->sharedContentId()) return sharedRaster(node, content);
    const Matrix& m = node.matrix;
    Entry& entry = entryFor(node.object);
    Key key{node.object->contentVersion(), nullptr, 0, m.a, m.b, m.c, m.d, node.color};
    bool animating = noteKey(entry, key);
    const bool moving = noteMove(entry, m);
    // Off the phase its raster was made at: put on the nearest whole pixels while it moves, rasterized again at its
    // own phase once it stands.
    const bool offPhase = entry.surface && std::max(phaseApart(entry.phaseX, phaseOf(m.tx)),
                                                    phaseApart(entry.phaseY, phaseOf(m.ty))) > kSnap;
    if (!entry.surface || !(entry.key == key) || (offPhase && !moving)) {
        dropSurface(entry);
        if (animating) return std::nullopt;
        int ox = 0, oy = 0;
        double phaseX = 0, phaseY = 0;
        cairo_surface_t* surface =
            rasterize(node, kMaxRasterPixels * m_budget.pixelScale(), Lifetime::Kept, ox, oy, phaseX, phaseY);
        if (!surface) return std::nullopt;
        store(entry, surface);
        entry.key = key;
        entry.originX = ox;
        entry.originY = oy;
        entry.phaseX = phaseX;
        entry.phaseY = phaseY;
        evict();
    } else if (offPhase) {
        m_approximate.push_back(node.object);
    }
    return Placement{entry.surface, std::round(entry.originX - entry.phaseX + m.tx),
                     std::round(entry.originY - entry.phaseY + m.ty)};
}

cairo_surface_t* RasterCache::tintedBitmap(const RenderNode& node, const BitmapData& data) {
    Entry& entry = entryFor(node.object);
    Key key{node.object->contentVersion(), &data, data.version(), 1, 0, 0, 1, node.color};
    if (!entry.surface || !(entry.key == key)) {
        cairo_surface_t* surface = ImageMemory::create(data.width(), data.height());
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_surface(cr, data.surface(), 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        ColorTransformer::apply(surface, node.color);
        store(entry, surface);
        entry.key = key;
        evict();
    }
    return entry.surface;
}

} // namespace rt
