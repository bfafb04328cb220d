/*
 * Walks the flat, pre-ordered node list by recursion and paints with cairo the nodes that touch
 * the area being drawn. drawNode culls, settles the blend operator and picks the filtered or the
 * plain path; drawPlain clips, drawBody or drawMasked composites, and drawOwn paints a node's own
 * content. Opacity and operator travel down as a Paint value until a drawing or a group uses them
 * up. The cull area, node range, group depth and node being filtered are members shared by the
 * whole recursion, so code that changes the last two, or redirects the cull area for a layer, must
 * put them back.
 */
#include "runtime/render/SceneDrawer.h"

#include "runtime/display/Bitmap.h"
#include "runtime/render/ColorTransformer.h"
#include "runtime/render/FilterCache.h"
#include "runtime/render/FilterPainter.h"
#include "runtime/render/Layer.h"
#include "runtime/render/RasterCache.h"
#include "runtime/render/SceneScanner.h"

#include <cmath>

namespace rt {

namespace {

// Layer falls through to OVER like Normal; what sets it apart is the group that drawBody forces.
cairo_operator_t operatorFor(RenderBlend blend) {
    switch (blend) {
    case RenderBlend::Multiply:
        return CAIRO_OPERATOR_MULTIPLY;
    case RenderBlend::Screen:
        return CAIRO_OPERATOR_SCREEN;
    case RenderBlend::Add:
        return CAIRO_OPERATOR_ADD;
    case RenderBlend::Erase:
        return CAIRO_OPERATOR_DEST_OUT;
    default:
        return CAIRO_OPERATOR_OVER;
    }
}

// Replaces the current matrix instead of multiplying into it, because node matrices already map to
// image pixels.
void setMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr, &cm);
}

bool isWhole(double v) { return v == std::floor(v); }

} // namespace

void SceneDrawer::draw(cairo_t* cr, const Rectangle& area, int from, int to) {
    m_cull = area;
    m_from = from;
    m_to = to;
    if (!m_scene.nodes().empty()) drawNode(cr, m_scene.nodes(), 0, {1, CAIRO_OPERATOR_OVER});
}

// Mask lists are told apart by address and are exempt: their indices start again at 0 and have no
// relation to the frame's range.
bool SceneDrawer::inRange(const List& list, int index) const {
    return &list != &m_scene.nodes() || (index >= m_from && index < m_to);
}

// The caller sets the source first. The operator goes back to OVER so that it cannot leak into the
// next drawing on the same context.
void SceneDrawer::paintSource(cairo_t* cr, Paint paint) {
    cairo_set_operator(cr, paint.op);
    if (paint.alpha >= 1)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, paint.alpha);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// Returns the index after the subtree whether or not anything was drawn, which is what lets
// drawBody step from sibling to sibling.
int SceneDrawer::drawNode(cairo_t* cr, const List& list, int index, Paint paint) {
    const RenderNode& node = list[size_t(index)];
    if (!node.bounds.intersects(m_cull)) return node.end;
    // With m_from 5, a subtree ending at 5 is skipped, but one starting at 2 and ending at 8 is
    // entered for its later nodes; inRange then holds back the drawings before 5.
    if (&list == &m_scene.nodes() && (node.end <= m_from || index >= m_to)) return node.end;
    // An object's own blend mode replaces the one it would inherit from a single-drawing ancestor.
    if (node.blend != RenderBlend::Normal && node.blend != RenderBlend::Layer) paint.op = operatorFor(node.blend);
    if (paint.op == CAIRO_OPERATOR_DEST_OUT && m_groupDepth == 0) return node.end;
    if (node.filtered && m_filtering != &node)
        drawFiltered(cr, list, index, paint);
    else
        drawPlain(cr, list, index, paint);
    return node.end;
}

void SceneDrawer::drawPlain(cairo_t* cr, const List& list, int index, Paint paint) {
    const RenderNode& node = list[size_t(index)];
    if (node.scrollClip) {
        cairo_save(cr);
        setMatrix(cr, node.matrix);
        const Rectangle& r = node.scrollRect;
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        // Cairo transforms path points as they are added, so the rectangle keeps the node's
        // rotation and scale while later drawing is back in image pixels. The clip stays on for
        // the mask and the children too.
        cairo_identity_matrix(cr);
        cairo_clip(cr);
    }
    if (node.maskList >= 0)
        drawMasked(cr, list, index, paint);
    else
        drawBody(cr, list, index, paint);
    if (node.scrollClip) cairo_restore(cr);
}

void SceneDrawer::drawBody(cairo_t* cr, const List& list, int index, Paint paint) {
    const RenderNode& node = list[size_t(index)];
    // drawFiltered applies the filtered node's opacity to the finished layer; counting it here as
    // well would turn 0.5 into 0.25.
    const double alpha = paint.alpha * (m_filtering == &node ? 1 : node.alpha);
    // Two overlapping opaque drawings at opacity 0.5 would cover 0.75 where they overlap if each
    // were faded alone; grouped, they cover 0.5 throughout. With a single drawing the factors can
    // simply be multiplied on the way down.
    const bool group =
        node.leafCount > 1 && (alpha < 1 || paint.op != CAIRO_OPERATOR_OVER || node.blend == RenderBlend::Layer);
    const Paint inner = group ? Paint{1, CAIRO_OPERATOR_OVER} : Paint{alpha, paint.op};
    if (group) {
        cairo_push_group(cr);
        ++m_groupDepth;
    }
    if (node.content != RenderContent::None && node.ownBounds.intersects(m_cull) && inRange(list, index))
        drawOwn(cr, node, inner);
    // If this node is 0 with end 6 and its first child ends at 4, the loop visits 1, then 4, and
    // stops at 6.
    for (int child = index + 1; child < node.end;)
        child = drawNode(cr, list, child, inner);
    if (group) {
        --m_groupDepth;
        cairo_pop_group_to_source(cr);
        paintSource(cr, {alpha, paint.op});
    }
}

void SceneDrawer::drawMasked(cairo_t* cr, const List& list, int index, Paint paint) {
    const RenderNode& node = list[size_t(index)];
    ++m_groupDepth;
    cairo_push_group(cr);
    // Opacity is used up inside the content group, while the operator is kept for the final
    // cairo_mask, the only step that touches the real target.
    drawBody(cr, list, index, {paint.alpha, CAIRO_OPERATOR_OVER});
    cairo_pattern_t* content = cairo_pop_group(cr);
    cairo_push_group(cr);
    // With an empty list the shape stays transparent, so nothing of the content shows.
    const List& mask = m_scene.maskNodes(node.maskList);
    if (!mask.empty()) drawNode(cr, mask, 0, {1, CAIRO_OPERATOR_OVER});
    cairo_pattern_t* shape = cairo_pop_group(cr);
    --m_groupDepth;
    cairo_set_source(cr, content);
    cairo_set_operator(cr, paint.op);
    cairo_mask(cr, shape);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pattern_destroy(shape);
    cairo_pattern_destroy(content);
}

// Only the part of the subtree within the filters' reach of the area being drawn is rendered and filtered; pixels
// farther away cannot influence the area. With a filter cache the whole subtree is filtered instead, once, and
// painted from the cache while it only moves.
void SceneDrawer::drawFiltered(cairo_t* cr, const List& list, int index, Paint paint) {
    if (drawFilteredCached(cr, list, index, paint)) return;
    const RenderNode& node = list[size_t(index)];
    double spreadX = 0, spreadY = 0;
    for (const Filter& filter : node.object->filters()) {
        const Filter scaled = FilterPainter::scaled(filter, m_scene.scaleX(), m_scene.scaleY());
        spreadX += FilterPainter::spreadX(scaled);
        spreadY += FilterPainter::spreadY(scaled);
    }
    // Spreads add up because each filter works on the output of the one before. Horizontal spreads
    // of 4 and 6 turn an area at x 50, width 100, into x 40, width 120.
    Rectangle reach{m_cull.x - spreadX, m_cull.y - spreadY, m_cull.width + 2 * spreadX, m_cull.height + 2 * spreadY};
    Rectangle needed = node.contentBounds.intersection(reach);
    if (needed.isEmpty()) return;
    Layer layer = drawSubtree(list, index, needed);
    if (!layer.valid()) return;
    layer = applyFilters(node, std::move(layer));
    layer.setAsSource(cr);
    paintSource(cr, {paint.alpha * node.alpha, paint.op});
}

// True means the node is dealt with, even if nothing was painted; false sends drawFiltered on to
// render just the needed part.
bool SceneDrawer::drawFilteredCached(cairo_t* cr, const List& list, int index, Paint paint) {
    const RenderNode& node = list[size_t(index)];
    if (!m_filters) return false;
    std::optional<FilterCache::Placement> placed = m_filters->find(node);
    if (!placed) {
        if (!m_filters->fits(node.contentBounds)) return false;
        // Covers the full content, not the current area, since the stored layer must also serve
        // later draws of other areas.
        Layer layer = drawSubtree(list, index, node.contentBounds);
        if (!layer.valid()) return false;
        placed = m_filters->store(node, applyFilters(node, std::move(layer)));
    }
    if (!placed->layer->valid()) return true;
    placed->layer->setAsSource(cr, placed->x, placed->y);
    // At a whole position each layer pixel falls on one image pixel and is copied; at x 10.5
    // neighbours have to be blended.
    cairo_pattern_set_filter(cairo_get_source(cr),
                             isWhole(placed->x) && isWhole(placed->y) ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
    paintSource(cr, {paint.alpha * node.alpha, paint.op});
    return true;
}

// The node's filters in order, at the image's scale.
Layer SceneDrawer::applyFilters(const RenderNode& node, Layer layer) const {
    for (const Filter& filter : node.object->filters())
        layer = FilterPainter::apply(FilterPainter::scaled(filter, m_scene.scaleX(), m_scene.scaleY()), layer);
    return layer;
}

Layer SceneDrawer::drawSubtree(const List& list, int index, const Rectangle& area) {
    Layer layer(area);
    if (!layer.valid()) return layer;
    const RenderNode& node = list[size_t(index)];
    const Rectangle savedCull = m_cull;
    const RenderNode* savedFiltering = m_filtering;
    // The layer can reach past the outer area, and pixels there still feed the filters, so culling
    // must follow the layer. Saving the old values lets filtered nodes nest.
    m_cull = layer.area();
    m_filtering = &node;
    ++m_groupDepth;
    cairo_t* layerCr = layer.createContext();
    drawPlain(layerCr, list, index, {1, CAIRO_OPERATOR_OVER});
    cairo_destroy(layerCr);
    --m_groupDepth;
    m_filtering = savedFiltering;
    m_cull = savedCull;
    return layer;
}

void SceneDrawer::drawOwn(cairo_t* cr, const RenderNode& node, Paint paint) {
    if (node.content == RenderContent::Bitmap) {
        drawBitmap(cr, node, paint);
        return;
    }
    auto placed = m_cache.vectorRaster(node);
    if (!placed) {
        drawDirect(cr, node, paint);
        return;
    }
    // Rasters are placed on whole pixels: a copy.
    cairo_set_source_surface(cr, placed->surface, placed->x, placed->y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    paintSource(cr, paint);
}

void SceneDrawer::drawBitmap(cairo_t* cr, const RenderNode& node, Paint paint) {
    const auto& bitmap = static_cast<const Bitmap&>(*node.object);
    const auto& data = bitmap.bitmapData();
    if (!data) return;
    cairo_surface_t* pixels = node.color.isIdentity() ? data->surface() : m_cache.tintedBitmap(node, *data);
    Matrix m = node.matrix;
    // A bitmap that is only moved lands on whole pixels when it is nearly there: an exact copy, and crisp.
    if (m.isTranslationOnly()) {
        m.tx = RasterCache::snapped(m.tx);
        m.ty = RasterCache::snapped(m.ty);
    }
    // Cairo fixes a source to the matrix in force when it is set, so the bitmap keeps its
    // placement after the reset to identity, and the paint itself runs in image pixels.
    setMatrix(cr, m);
    cairo_set_source_surface(cr, pixels, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), bitmap.smoothing() ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_identity_matrix(cr);
    paintSource(cr, paint);
}

// Content that changes every frame, or would make a huge raster, is drawn straight through; a group is needed
// only for an opacity, blend or colour transform.
void SceneDrawer::drawDirect(cairo_t* cr, const RenderNode& node, Paint paint) {
    const bool plain = paint.alpha >= 1 && paint.op == CAIRO_OPERATOR_OVER && node.color.isIdentity();
    if (!plain) cairo_push_group(cr);
    cairo_save(cr);
    setMatrix(cr, node.matrix);
    node.object->drawOwn(cr);
    cairo_restore(cr);
    if (plain) return;
    cairo_pattern_t* drawn = cairo_pop_group(cr);
    cairo_surface_t* pixels = nullptr;
    // The surface is borrowed from the pattern and must not be destroyed here. Tinting comes
    // before painting so that it changes only this content, not what lies under it.
    if (!node.color.isIdentity() && cairo_pattern_get_surface(drawn, &pixels) == CAIRO_STATUS_SUCCESS)
        ColorTransformer::apply(pixels, node.color);
    cairo_set_source(cr, drawn);
    paintSource(cr, paint);
    cairo_pattern_destroy(drawn);
}

} // namespace rt
