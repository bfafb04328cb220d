#pragma once

#include "runtime/geom/Rectangle.h"

#include <vector>

namespace rt {

// The part of the stage to redraw in one frame: a few disjoint pixel-aligned rectangles. Rectangles are gathered
// as they come, then merged: overlapping or nearly adjacent ones become one, a long list of separate ones becomes
// its union, and a region covering most of the stage becomes the whole stage (drawing one big rectangle beats many
// passes).
class DirtyRegion {
public:
    // The region is limited to this rectangle (the stage).
    explicit DirtyRegion(const Rectangle& limit = {}) : m_limit(limit) {}

    void setLimit(const Rectangle& limit) { m_limit = limit; }
    // Adds a rectangle (rounded out to whole pixels and clipped to the limit).
    void add(const Rectangle& r);
    // Marks the whole limit dirty.
    void addAll();
    void clear() { m_rects.clear(); }
    bool empty() const { return m_rects.empty(); }
    // Merges the gathered rectangles into the final few; call once before reading them.
    void merge();
    const std::vector<Rectangle>& rects() const { return m_rects; }
    // Sum of the rectangles' areas in pixels.
    double area() const;

    // A rectangle grown to whole pixels (floor of the top-left, ceiling of the bottom-right).
    static Rectangle roundOut(const Rectangle& r);

    // Past this many gathered rectangles, overlapping ones are merged first; past this many after that, the region
    // is simply their union.
    static constexpr size_t kMaxGathered = 32;
    // At most this many rectangles after merging.
    static constexpr size_t kMaxMerged = 6;

private:
    void mergeOverlapping();

    Rectangle m_limit;
    std::vector<Rectangle> m_rects;
};

} // namespace rt
