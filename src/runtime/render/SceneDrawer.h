#pragma once

#include "runtime/geom/Rectangle.h"
#include "runtime/render/Layer.h"
#include "runtime/render/RenderNode.h"

#include <cairo.h>

#include <climits>
#include <vector>

namespace rt {

class FilterCache;
class RasterCache;
class SceneScanner;

// The second half of a render: draws a scanned frame's nodes that touch an area of the stage.
//
// Vector content comes from the raster cache (blitted), bitmaps are painted directly with their smoothing.
// Opacity is pushed down to the one drawing of a subtree when it has only one; a subtree with several drawings
// and an opacity below 1, a blend mode or "layer" is composited as a group. Colour transforms reach each drawing
// already concatenated (the cache keeps tinted rasters). Scroll rectangles clip; masks are drawn as a group that
// masks the content's group; filters render their subtree into a layer around the area being drawn (plus the
// filters' reach) and paint the filtered layer; with a filter cache, the whole subtree is filtered once and its
// layer reused while the subtree only moves. "erase" needs something to erase from: it does nothing when
// drawn straight onto the stage.
class SceneDrawer {
public:
    SceneDrawer(const SceneScanner& scene, RasterCache& cache, FilterCache* filters = nullptr)
        : m_scene(scene), m_cache(cache), m_filters(filters) {}

    // Draws on `cr` (user space = image pixels, clip already limited to `area`) every node touching `area`; or
    // only the frame's nodes from `from` on, or before `to` (a node's own drawing counts; ancestors apply their
    // clips). A split must not cut through a subtree composited as a whole (Backdrop).
    void draw(cairo_t* cr, const Rectangle& area, int from = 0, int to = INT_MAX);

private:
    struct Paint {
        double alpha;
        cairo_operator_t op;
    };
    using List = std::vector<RenderNode>;

    int drawNode(cairo_t* cr, const List& list, int index, Paint paint);
    void drawPlain(cairo_t* cr, const List& list, int index, Paint paint);
    void drawBody(cairo_t* cr, const List& list, int index, Paint paint);
    void drawMasked(cairo_t* cr, const List& list, int index, Paint paint);
    void drawFiltered(cairo_t* cr, const List& list, int index, Paint paint);
    // Draws the subtree of a filtered node into a layer of the given area (not filtered yet).
    Layer drawSubtree(const List& list, int index, const Rectangle& area);
    Layer applyFilters(const RenderNode& node, Layer layer) const;
    bool drawFilteredCached(cairo_t* cr, const List& list, int index, Paint paint);
    // Whether the node's own drawing is within the frame's nodes being drawn.
    bool inRange(const List& list, int index) const;
    void drawOwn(cairo_t* cr, const RenderNode& node, Paint paint);
    void drawBitmap(cairo_t* cr, const RenderNode& node, Paint paint);
    void drawDirect(cairo_t* cr, const RenderNode& node, Paint paint);
    static void paintSource(cairo_t* cr, Paint paint);

    const SceneScanner& m_scene;
    RasterCache& m_cache;
    FilterCache* m_filters;
    Rectangle m_cull;
    int m_from = 0, m_to = INT_MAX;
    int m_groupDepth = 0;
    // The node whose filter layer is being drawn: its own opacity and blend apply to the filtered result.
    const RenderNode* m_filtering = nullptr;
};

} // namespace rt
