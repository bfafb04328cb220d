#pragma once

#include "runtime/render/CacheBudget.h"
#include "runtime/render/Layer.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <unordered_map>

namespace rt {

class Object;
struct RenderNode;

// Filtered pixels of subtrees, reused across renders.
//
// A filtered subtree is drawn whole into a layer, filtered, and kept under its node's filterKey: what the pixels
// depend on apart from where the subtree stands. An object that only moves keeps its key and is painted from the
// kept layer at its new place; a looping clip comes back to the keys of its earlier loops. A layer is placed like
// a raster of the raster cache: at whole pixels when the move is within kSnap of whole pixels, else at the
// fractional offset with bilinear filtering.
//
// Lifetime: entries hold their object weakly and are dropped when it is gone; one unused for kIdleRenders drawn
// renders is dropped; an object keeps at most kPosesPerObject layers (the frames of a loop: the title's logo sways
// through 60). The layers share one budget with the rasters (CacheBudget). A new layer that does not fit pushes
// out, least recently used first across both caches, only entries unused for kRecentRenders; when that is not
// enough it is painted once and not kept. (Pushing out the least recently used entry whatever its age would make a
// loop longer than the budget holds miss on every frame: each pose would push out the one needed next.) A kept
// layer of at least 128 KB is copied to pages of its own (ImageMemory) when it is stored, which go back to the
// system when it is dropped. (Moving it only when it is used again left the title logo's first loop in the
// allocator's arena, which kept it: the play-through's peak was 30 MB higher.)
class FilterCache : private CacheBudget::Client {
public:
    static constexpr uint64_t kIdleRenders = 120;
    static constexpr uint64_t kRecentRenders = 90;
    static constexpr size_t kPosesPerObject = 64;
    // A layer larger than this share of the budget is not kept.
    static constexpr size_t kLargestShare = 8;

    // A kept layer and where to paint it on the image now.
    struct Placement {
        const Layer* layer;
        double x, y;
    };

    // Joins the budget, which must outlive the cache, and follows its clock of renders.
    explicit FilterCache(CacheBudget& budget);
    ~FilterCache();
    FilterCache(const FilterCache&) = delete;
    FilterCache& operator=(const FilterCache&) = delete;

    // Starts a render (after the budget's beginRender): drops entries of objects that are gone and entries long
    // unused, and trims to the budget.
    void beginFrame();
    // The node's filtered pixels when kept, placed for the node's current position.
    std::optional<Placement> find(const RenderNode& node);
    // Whether a layer of this area is worth keeping (at most 1 / kLargestShare of the budget).
    bool fits(const Rectangle& area) const;
    // Keeps the filtered layer of a node (drawn at its current position) when it fits, and returns it placed (a
    // layer not kept stays valid until the next store).
    Placement store(const RenderNode& node, Layer filtered);

    size_t bytes() const { return m_bytes; }
    size_t entries() const { return m_entries.size(); }
    // How many layers were filtered (kept or not) since the cache was made.
    uint64_t filterings() const { return m_filterings; }
    void clear();

private:
    struct Entry {
        uint64_t key = 0;
        std::weak_ptr<const Object> ref;
        const Object* object = nullptr;
        Layer layer;
        double originX = 0, originY = 0;
        size_t bytes = 0;
        uint64_t usedFrame = 0;
    };
    using List = std::list<Entry>;

    Placement placed(const Entry& entry, const RenderNode& node) const;
    void drop(List::iterator entry);
    // Makes room for `bytes` by dropping entries of either cache unused for kRecentRenders; false when that is not
    // enough.
    bool makeRoom(size_t bytes);
    uint64_t oldestUse() const override;
    void dropOldest() override;

    List m_lru; // most recently used first
    std::unordered_map<uint64_t, List::iterator> m_entries;
    std::unordered_map<const Object*, size_t> m_poses;
    // The last layer that did not fit.
    Layer m_passing;
    CacheBudget& m_budget;
    size_t m_bytes = 0;
    uint64_t m_filterings = 0;
};

} // namespace rt
