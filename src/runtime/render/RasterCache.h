#pragma once

#include "runtime/geom/ColorTransform.h"
#include "runtime/geom/Matrix.h"
#include "runtime/render/CacheBudget.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace rt {

class BitmapData;
class DisplayObject;
class Object;
struct RenderNode;

// Rasters of display objects' own content, reused across frames.
//
// Vector content (shapes, sprite drawings, SVG, text) is rasterized once per content version, linear transform
// (the 2×2 part of the concatenated matrix) and colour transform, and blitted wherever the object moves: a move is
// a translation, which needs no new raster. Any other change of the linear part (scale, rotation) rasterizes
// again, which is cheaper and sharper than resampling.
//
// Placement: a raster is drawn at the sub-pixel phase of the position it was made for, and always blitted at whole
// pixels (an exact copy). When the object later stands at a position whose phase differs by at most kSnap pixels
// from it, that is where it stands. An object on the move (its position changed since the render before) at another
// phase is put on the nearest whole pixels, up to half a pixel off, so that it need not be rasterized every moving
// frame; approximate() lists it, and once it stands it is rasterized at its own phase.
//
// Content whose raster was remade in two renders running is drawn directly instead of being cached, until it
// holds still; so is content whose raster would be huge.
//
// Shared content: objects made from one art symbol draw the same content (DisplayObject::sharedContentId). Their
// rasters are kept by content, transform, colour and phase rather than by object, so that many copies of a symbol
// (fifteen falling fires) and the repeating frames of a tween (a flame that sways in a loop) reuse the rasters of
// one another and of earlier loops instead of drawing directly every frame. A shared raster serves a placement
// whose phase is within kSnap of the one it was made at, and is then blitted at whole pixels. A copy on the move
// (its position changed since the render before: a fire falling) is served by its pose's raster at any phase, put on
// the nearest whole pixels: it stands up to half a pixel off while it moves, and is rasterized at its own phase when
// it stops. Falling copies would otherwise each need their own raster of every pose at every phase they pass, and
// painting at the fraction (as an object's own raster is) costs a filtered blit and softens the edges. While an
// object's transform changes render after render, rasters are made for it only when small (kSharedAnimatingPixels), and
// a pose's raster is kept past its render only when the pose was seen before within kSharedIdleRenders drawn renders
// (the next loop of a tween) or another copy uses it in the same render: a scale or rotation tween that never
// comes back to a pose would otherwise fill the cache with rasters used once (a growing preloader filled it in
// three seconds at 2×). Such a pose is still rasterized (blitting a raster into each dirty rectangle it touches is
// cheaper than drawing it directly into each), and the raster freed at the next render. A pose that comes back
// is kept only when it fits under the cap without pushing others out: poses that come back in a loop larger than
// the cap (the swaying cook and the fires at 2×) would otherwise push out each the next to come back, and every
// one would be rasterized again. A shared raster that no
// render used for kSharedIdleRenders drawn renders is dropped, so the rasters of a screen left behind do not stay
// until the cap pushes them out.
//
// Lifetime: entries hold their object weakly and are dropped when the object is gone (checked every frame). The
// cache shares one budget with the filtered layers (CacheBudget): least recently used first out across both, never
// a raster of the render in progress. Rasters of at least 128 KB have pages of their own (ImageMemory), which go
// back to the system when they are dropped.
//
// Sizes are in image pixels; the limits above are given for an image of the stage's size and grow with the
// budget's pixel scale when the image is larger than the stage.
class RasterCache : private CacheBudget::Client {
public:
    static constexpr double kSnap = 0.05;
    static constexpr double kMaxRasterPixels = 4096.0 * 2048.0;
    static constexpr uint64_t kSharedIdleRenders = 60;
    static constexpr double kSharedAnimatingPixels = 256.0 * 256.0;

    // A raster and where to paint it in image pixels (whole pixels).
    struct Placement {
        cairo_surface_t* surface;
        double x, y;
    };

    // A coordinate put on the whole pixel it is within kSnap of, else left as it is.
    static double snapped(double v);

    // Joins the budget, which must outlive the cache, and follows its clock of renders.
    explicit RasterCache(CacheBudget& budget);
    ~RasterCache();
    RasterCache(const RasterCache&) = delete;
    RasterCache& operator=(const RasterCache&) = delete;

    // Starts a render (after the budget's beginRender): drops entries of objects that are gone and shared rasters
    // long unused, and trims to the budget.
    void beginFrame();
    // The raster of a vector node for its current matrix, made when needed; none when the node is to be drawn
    // directly. The surface stays valid until the next call on the cache.
    std::optional<Placement> vectorRaster(const RenderNode& node);
    // A copy of a bitmap with the node's colour transform applied, drawn like the bitmap itself.
    cairo_surface_t* tintedBitmap(const RenderNode& node, const BitmapData& data);

    // The copies drawn by this render's rasters up to half a pixel off where they stand (copies on the move).
    const std::vector<const DisplayObject*>& approximate() const { return m_approximate; }
    // How many rasters (vector or tinted) have been made since the cache was created.
    uint64_t rasterizations() const { return m_rasterizations; }
    // The bytes of the rasters kept (the budget counts them with the filtered layers).
    size_t bytes() const { return m_bytes; }
    size_t entries() const { return m_entries.size(); }
    void clear();

private:
    struct Key {
        uint64_t version = 0;
        const void* source = nullptr;
        uint64_t sourceVersion = 0;
        double a = 1, b = 0, c = 0, d = 1;
        ColorTransform color;
        bool operator==(const Key&) const = default;
    };
    // The identity of a shared raster: content, linear transform and colour (the phase is matched within kSnap).
    struct SharedKey {
        uint64_t content = 0;
        double a = 1, b = 0, c = 0, d = 1;
        ColorTransform color;
        bool operator==(const SharedKey&) const = default;
    };
    struct SharedKeyHash {
        size_t operator()(const SharedKey& key) const;
    };
    struct SharedRaster {
        SharedKey key;
        cairo_surface_t* surface = nullptr;
        int originX = 0, originY = 0;
        double phaseX = 0, phaseY = 0;
        size_t bytes = 0;
        uint64_t usedFrame = 0;
        // Whether it outlives its render (see above), and the object it was made for.
        bool kept = true;
        const DisplayObject* madeFor = nullptr;
    };
    using SharedList = std::list<SharedRaster>;

    struct Entry {
        std::weak_ptr<const Object> ref;
        Key key;
        cairo_surface_t* surface = nullptr;
        int originX = 0, originY = 0;
        double phaseX = 0, phaseY = 0;
        size_t bytes = 0;
        // For telling content that changes every render from content that holds still.
        Key lastSeen;
        uint64_t lastSeenFrame = 0;
        int changeStreak = 0;
        // For telling a copy on the move (its position changed since the render before) from one standing.
        double lastX = 0, lastY = 0;
        uint64_t movedFrame = 0;
        bool moving = false;
        uint64_t usedFrame = 0;
        std::list<const DisplayObject*>::iterator lru;
    };

    std::optional<Placement> sharedRaster(const RenderNode& node, uint64_t content);
    // Whether an animating pose (key and phase) was rasterized in the last kSharedIdleRenders renders; notes it if
    // not.
    bool seenBefore(const SharedKey& key, double phaseX, double phaseY);
    // How long a raster is meant to live: to the next render (from the allocator, which reuses the memory at
    // once), or kept (a large one on pages of its own, returned to the system when it is dropped).
    enum class Lifetime { Passing, Kept };
    // Rasterizes a node's content for its matrix at the current phase; null when larger than maxPixels.
    static cairo_surface_t* rasterize(const RenderNode& node, double maxPixels, Lifetime lifetime, int& originX,
                                      int& originY, double& phaseX, double& phaseY);
    void dropShared(SharedList::iterator raster);
    Entry& entryFor(const DisplayObject* object);
    bool noteKey(Entry& entry, const Key& key);
    // Whether the object's position changed between the last render and this one.
    bool noteMove(Entry& entry, const Matrix& m);
    void store(Entry& entry, cairo_surface_t* surface);
    void dropSurface(Entry& entry);
    // Trims the budget, sparing the rasters of the render in progress (their surfaces may be in use).
    void evict();
    void touch(Entry& entry);
    void charge(size_t bytes);
    void refund(size_t bytes);
    uint64_t oldestUse() const override;
    void dropOldest() override;

    std::unordered_map<const DisplayObject*, Entry> m_entries;
    std::list<const DisplayObject*> m_lru; // most recently used first
    // Shared rasters, most recently used first, and by key (each key may hold rasters at several phases).
    SharedList m_sharedLru;
    std::unordered_map<SharedKey, std::vector<SharedList::iterator>, SharedKeyHash> m_shared;
    // Animating poses seen once and drawn directly, by a hash of key and phase: the render they were seen in.
    std::unordered_map<uint64_t, uint64_t> m_seenOnce;
    // The shared rasters made in this render and not kept (yet): dropped when the next one begins.
    std::vector<SharedList::iterator> m_passing;
    std::vector<const DisplayObject*> m_approximate;
    CacheBudget& m_budget;
    size_t m_bytes = 0;
    uint64_t m_rasterizations = 0;
};

} // namespace rt
