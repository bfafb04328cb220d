/*
 * Keeps a Cairo image in step with a stage and repaints as little of it as it can. render() fits
 * the surface to the stage, stops early if nothing changed, then lets findDamage() fill
 * m_lastDirty's source region and drawDirty() repaint those rectangles. The steps share
 * m_fullRedraw: a new surface, stage or background colour sets it, and findDamage() consumes it.
 */
#include "runtime/render/CairoRenderer.h"

#include "runtime/core/Runtime.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Stage.h"
#include "runtime/render/SceneDrawer.h"

#include <cairo.h>

namespace rt {

CairoRenderer::CairoRenderer() = default;

// The installed hook captures this, so it has to be removed before the renderer goes away.
CairoRenderer::~CairoRenderer() {
    detach();
    if (m_surface) cairo_surface_destroy(m_surface);
}

// Detaching first takes the hook off a previously attached runtime, which would otherwise keep
// calling this renderer.
void CairoRenderer::attach(Runtime& runtime) {
    detach();
    m_runtime = &runtime;
    runtime.setRenderHook([this, &runtime] { render(runtime.stage()); });
}

void CairoRenderer::detach() {
    if (!m_runtime) return;
    m_runtime->setRenderHook(nullptr);
    m_runtime = nullptr;
}

void CairoRenderer::setBackgroundColor(uint32_t rgb) {
    // The top byte is ignored: 0xFF336699 after 0x336699 causes no redraw.
    if (m_background == (rgb & 0xFFFFFF)) return;
    m_background = rgb & 0xFFFFFF;
    m_fullRedraw = true;
}

void CairoRenderer::ensureSurface(const Stage& stage) {
    if (m_surface && m_width == stage.stageWidth() && m_height == stage.stageHeight()) return;
    if (m_surface) cairo_surface_destroy(m_surface);
    m_width = stage.stageWidth();
    m_height = stage.stageHeight();
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_width, m_height);
    m_fullRedraw = true;
}

bool CairoRenderer::upToDate(const Stage& stage) const {
    // Locking the weak pointer tells a new stage from a dead one whose address it reuses.
    return !m_fullRedraw && stage.changeCount() == m_lastChangeCount && m_lastStage.lock().get() == &stage;
}

bool CairoRenderer::render(Stage& stage) {
    // Must precede upToDate(): a resize sets m_fullRedraw, which keeps the fresh, blank surface
    // from being taken as current.
    ensureSurface(stage);
    if (upToDate(stage)) {
        m_lastDirty.clear();
        return false;
    }
    if (m_lastStage.lock().get() != &stage) {
        // Another stage: nothing of the last one's records applies.
        m_damage.clear();
        m_cache.clear();
        m_fullRedraw = true;
        m_lastStage = stage.weak_from_this();
    }
    m_lastChangeCount = stage.changeCount();
    findDamage(stage);
    m_lastDirty = m_region.rects();
    if (m_lastDirty.empty()) return false;
    drawDirty();
    return true;
}

void CairoRenderer::findDamage(const Stage& stage) {
    // The limit comes first because the region clips each rectangle to it on adding.
    m_region.setLimit({0, 0, double(m_width), double(m_height)});
    m_region.clear();
    m_damage.begin();
    m_scanner.scan(stage, m_damage);
    m_damage.finish(m_region);
    // Even a full redraw runs the scan above, since drawDirty() needs its nodes and the next frame
    // compares with its records.
    if (m_fullRedraw) m_region.addAll();
    m_fullRedraw = false;
    m_region.merge();
}

void CairoRenderer::drawDirty() {
    m_cache.beginFrame();
    SceneDrawer drawer(m_scanner, m_cache);
    cairo_t* cr = cairo_create(m_surface);
    for (const Rectangle& r : m_lastDirty) {
        cairo_save(cr);
        // Dirty rectangles have whole-pixel edges, so the clip leaves no partly covered border.
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        cairo_clip(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(cr, ((m_background >> 16) & 0xFF) / 255.0, ((m_background >> 8) & 0xFF) / 255.0,
                             (m_background & 0xFF) / 255.0);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        drawer.draw(cr, r);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    // Completes pending drawing before anyone reads the pixels directly.
    cairo_surface_flush(m_surface);
}

std::shared_ptr<BitmapData> CairoRenderer::snapshot() const {
    if (!m_surface) return nullptr;
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_width, m_height);
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, m_surface, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return std::make_shared<BitmapData>(copy, false);
}

bool CairoRenderer::writePNG(const std::string& path) const {
    return m_surface && cairo_surface_write_to_png(m_surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

} // namespace rt
