#include "runtime/render/Backdrop.h"

#include "runtime/render/SceneScanner.h"

#include <cairo.h>

#include <algorithm>
#include <limits>

namespace rt {

namespace {

// Whether a node's subtree is drawn straight onto what is under it, drawing by drawing (no group, mask or filter),
// so that its drawings may be split between the picture and what is drawn over it.
bool drawsStraight(const RenderNode& node) {
    const bool group = node.leafCount > 1 && (node.alpha < 1 || node.blend != RenderBlend::Normal);
    return !group && !node.filtered && node.maskList < 0;
}

double areaOf(const Rectangle& r) { return r.isEmpty() ? 0 : r.width * r.height; }

} // namespace

Backdrop::~Backdrop() { clear(); }

void Backdrop::clear() {
    if (m_surface) cairo_surface_destroy(m_surface);
    m_surface = nullptr;
    m_tracker.clear();
    m_region.clear();
    m_firstNode = 0;
    m_gainingRenders = m_losingRenders = 0;
}

size_t Backdrop::bytes() const {
    if (!m_surface) return 0;
    return size_t(cairo_image_surface_get_stride(m_surface)) * size_t(cairo_image_surface_get_height(m_surface));
}

Backdrop::Cut Backdrop::cutBefore(const SceneScanner& scene, size_t units) {
    const std::vector<RenderNode>& nodes = scene.nodes();
    const std::vector<SceneScanner::Unit>& all = scene.units();
    units = std::min(units, all.size());
    int cut = units < all.size() ? all[units].node : int(nodes.size());
    // The ancestors of the first node over the cut are the nodes before it whose subtree reaches past it; the cut
    // moves before the outermost one that does not draw straight.
    for (int i = 0; i < cut;) {
        const RenderNode& node = nodes[size_t(i)];
        if (node.end <= cut)
            i = node.end;
        else if (!drawsStraight(node))
            cut = i;
        else
            ++i;
    }
    Cut found;
    found.node = cut;
    found.units = size_t(std::partition_point(all.begin(), all.end(),
                                              [cut](const SceneScanner::Unit& unit) { return unit.node < cut; }) -
                         all.begin());
    return found;
}

Backdrop::Cut Backdrop::bestCut(const SceneScanner& scene, const DamageTracker& damage, const DirtyRegion& frame) {
    const std::vector<SceneScanner::Unit>& units = scene.units();
    const double redrawn = frame.area();
    if (redrawn <= 0) return {};
    // Per unit, its area within the frame's rectangles (summed from the bottom), and the damage of the changed
    // ones (their old and new places, taken as twice their size).
    std::vector<double> covered(units.size() + 1, 0), changed(units.size() + 1, 0);
    for (size_t i = 0; i < units.size(); ++i) {
        double within = 0;
        for (const Rectangle& r : frame.rects())
            within += areaOf(units[i].bounds.intersection(r));
        covered[i + 1] = covered[i] + within;
        changed[i + 1] = changed[i] + (damage.changed(i) ? 2 * areaOf(units[i].bounds) : 0);
    }
    const double without = redrawn + covered.back();
    Cut best;
    best.gain = -std::numeric_limits<double>::infinity();
    for (size_t i = 0; i <= units.size(); ++i) {
        if (i < units.size() && !damage.changed(i)) continue;
        Cut cut = cutBefore(scene, i);
        if (cut.node == 0) continue;
        const double under = covered[cut.units];
        const double repaired = std::min(redrawn, changed[cut.units]) * (1 + under / redrawn);
        const double with = repaired + redrawn + (covered.back() - under);
        cut.gain = 1 - with / without;
        if (cut.gain > best.gain) best = cut;
    }
    return best;
}

bool Backdrop::plan(const SceneScanner& scene, const DamageTracker& damage, const DirtyRegion& frame, int width,
                    int height) {
    const Rectangle image{0, 0, double(width), double(height)};
    if (m_surface &&
        (cairo_image_surface_get_width(m_surface) != width || cairo_image_surface_get_height(m_surface) != height))
        clear();
    if (!m_surface && frame.area() < kMinDirtyShare * areaOf(image)) {
        m_gainingRenders = 0;
        return false;
    }
    const Cut cut = bestCut(scene, damage, frame);
    bool fresh = false;
    if (m_surface) {
        m_losingRenders = cut.gain > 0 ? 0 : m_losingRenders + 1;
        if (m_losingRenders >= kStableRenders) {
            clear();
            return false;
        }
        // Without a cut this render draws every layer; the picture stays as its units were when last seen.
        if (cut.node == 0) return false;
    } else {
        m_gainingRenders = cut.gain >= kMinGain ? m_gainingRenders + 1 : 0;
        if (m_gainingRenders < kStableRenders) return false;
        m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        fresh = true;
    }
    m_firstNode = cut.node;
    // The picture's own damage: its units compared with the ones it shows.
    m_region.setLimit(image);
    m_region.clear();
    m_tracker.begin();
    for (size_t i = 0; i < cut.units; ++i) {
        const SceneScanner::Unit& unit = scene.units()[i];
        m_tracker.visit(*unit.object, unit.signature, unit.bounds);
    }
    m_tracker.finish(m_region);
    if (fresh) m_region.addAll();
    m_region.merge();
    return true;
}

cairo_t* Backdrop::context() const { return cairo_create(m_surface); }

void Backdrop::paint(cairo_t* cr) const {
    cairo_set_source_surface(cr, m_surface, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

} // namespace rt
