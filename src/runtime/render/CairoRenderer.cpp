/*
 * Turns a stage into pixels of one image surface, either on request or from a runtime's render
 * hook. The setters only record what is wanted; the next render resizes the image, scans for
 * damage and draws. The full-redraw flag links these steps: a new size, background or stage raises
 * it, and the damage search consumes it. Drawing reads the scanner's nodes and the dirty
 * rectangles, so both must be fresh before it starts.
 */
#include "runtime/render/CairoRenderer.h"

#include "runtime/display/BitmapData.h"
#include "runtime/display/Stage.h"
#include "runtime/render/SceneDrawer.h"
#include "runtime/run/Runtime.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace rt {

CairoRenderer::CairoRenderer() : m_cache(m_budget), m_filters(m_budget) {}

CairoRenderer::~CairoRenderer() {
    // The hook's lambda captures this object, so it has to be removed before the members go.
    detach();
    if (m_surface) cairo_surface_destroy(m_surface);
}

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
    // The top byte is ignored: 0xFF102030 after 0x102030 is the same colour and causes no redraw.
    if (m_background == (rgb & 0xFFFFFF)) return;
    m_background = rgb & 0xFFFFFF;
    m_fullRedraw = true;
}

void CairoRenderer::setBackdropEnabled(bool enabled) {
    m_backdropEnabled = enabled;
    // Clearing also resets the backdrop's count of gaining renders, so even enabling it twice
    // makes it earn its picture anew.
    m_backdrop.clear();
}

void CairoRenderer::setScale(double scale) {
    m_scale = scale > 0 && std::isfinite(scale) ? scale : 1;
    // A positive output size takes precedence over the scale, so it is zeroed for the scale to
    // apply.
    m_outputWidth = m_outputHeight = 0;
}

void CairoRenderer::setOutputSize(int width, int height) {
    m_outputWidth = std::max(0, width);
    m_outputHeight = std::max(0, height);
}

void CairoRenderer::ensureSurface(const Stage& stage) {
    int width = m_outputWidth, height = m_outputHeight;
    if (width <= 0 || height <= 0) {
        width = std::max(1, int(std::lround(stage.stageWidth() * m_scale)));
        height = std::max(1, int(std::lround(stage.stageHeight() * m_scale)));
    }
    if (m_surface && m_width == width && m_height == height) return;
    // Pointers obtained earlier from surface() end here unless their holder took a reference of
    // its own.
    if (m_surface) cairo_surface_destroy(m_surface);
    m_width = width;
    m_height = height;
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_width, m_height);
    // The caches' limits are given for the stage's own size.
    const double pixelScale = stage.stageWidth() > 0 && stage.stageHeight() > 0
                                  ? double(m_width) * m_height / (double(stage.stageWidth()) * stage.stageHeight())
                                  : 1;
    // A 1024 × 680 stage in a 2048 × 1360 image gives a pixel scale of 4.
    m_budget.setPixelScale(pixelScale);
    m_fullRedraw = true;
}

// The weak pointer yields null once the last stage has died, so a new stage at the same address is
// not mistaken for it.
bool CairoRenderer::upToDate(const Stage& stage) const {
    return !m_fullRedraw && !m_settling && stage.changeCount() == m_lastChangeCount &&
           m_lastStage.lock().get() == &stage;
}

bool CairoRenderer::render(Stage& stage) {
    // Comes before the up-to-date test because a resize raises the full-redraw flag that the test
    // reads.
    ensureSurface(stage);
    if (upToDate(stage)) {
        m_lastDirty.clear();
        return false;
    }
    if (m_lastStage.lock().get() != &stage) {
        // Another stage: nothing of the last one's records applies.
        m_damage.clear();
        m_cache.clear();
        m_filters.clear();
        m_fullRedraw = true;
        m_lastStage = stage.weak_from_this();
    }
    m_lastChangeCount = stage.changeCount();
    // The picture contains the background colour, so it cannot outlive a full redraw; findDamage
    // lowers the flag, hence the test before it.
    if (m_fullRedraw) m_backdrop.clear();
    findDamage(stage);
    m_lastDirty = m_region.rects();
    // Returning here leaves the budget's render count alone, so entries do not age through renders
    // that draw nothing.
    if (m_lastDirty.empty()) return false;
    drawDirty(m_backdropEnabled && m_backdrop.plan(m_scanner, m_damage, m_region, m_width, m_height));
    // Copies drawn near where they stand (on the move) are drawn where they stand in the next render, whether or
    // not they move on.
    for (const DisplayObject* object : m_cache.approximate()) {
        m_damage.redrawNext(*object);
        m_backdrop.redrawNext(*object);
    }
    m_settling = !m_cache.approximate().empty();
    // What the screen before used and this one does not is not likely to come back soon.
    if (screenChanged()) m_budget.release(m_budget.render());
    // Runs after the release so that the bytes just dropped count towards the shrinkage it
    // measures.
    m_budget.settle();
    return true;
}

// With 10 units gone and 10 kept a whole redraw counts as a new screen; with 10 gone and 11 kept,
// or 7 gone and none kept, it does not.
bool CairoRenderer::screenChanged() const {
    const bool whole = m_lastDirty.size() == 1 && m_lastDirty[0].width >= m_width && m_lastDirty[0].height >= m_height;
    return whole && m_damage.gone() >= kScreenChangeUnits && m_damage.gone() >= m_damage.kept();
}

void CairoRenderer::findDamage(const Stage& stage) {
    m_region.setLimit({0, 0, double(m_width), double(m_height)});
    m_region.clear();
    m_damage.begin();
    m_scanner.scan(stage, m_damage, m_width, m_height);
    m_damage.finish(m_region);
    // The scan above runs even when everything is redrawn, since the next render is compared with
    // the units it records.
    if (m_fullRedraw) m_region.addAll();
    m_fullRedraw = false;
    m_region.merge();
}

// The source operator replaces the old pixels within the clip, and over is put back for the
// drawing that follows. For example, 0x336699 becomes 0.2, 0.4, 0.6.
void CairoRenderer::clearToBackground(cairo_t* cr) const {
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, ((m_background >> 16) & 0xFF) / 255.0, ((m_background >> 8) & 0xFF) / 255.0,
                         (m_background & 0xFF) / 255.0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// Over a backdrop, its own dirty rectangles are redrawn first (the nodes under the cut), then the frame's get a
// copy of it and the nodes over the cut.
void CairoRenderer::drawDirty(bool overBackdrop) {
    // The count advances before any drawing, so that entries used now are told apart from older
    // ones when space is needed.
    m_budget.beginRender();
    m_cache.beginFrame();
    m_filters.beginFrame();
    SceneDrawer drawer(m_scanner, m_cache, &m_filters);
    // Without a backdrop the cut is 0, and the frame's pass below draws from the first node.
    const int cut = overBackdrop ? m_backdrop.firstNode() : 0;
    if (overBackdrop) {
        cairo_t* under = m_backdrop.context();
        for (const Rectangle& r : m_backdrop.damage()) {
            cairo_save(under);
            cairo_rectangle(under, r.x, r.y, r.width, r.height);
            cairo_clip(under);
            clearToBackground(under);
            drawer.draw(under, r, 0, cut);
            cairo_restore(under);
        }
        cairo_destroy(under);
    }
    cairo_t* cr = cairo_create(m_surface);
    for (const Rectangle& r : m_lastDirty) {
        // A cairo clip can only shrink, so each rectangle needs its own save and restore;
        // otherwise the second would be cut down to its overlap with the first.
        cairo_save(cr);
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        cairo_clip(cr);
        if (overBackdrop)
            m_backdrop.paint(cr);
        else
            clearToBackground(cr);
        drawer.draw(cr, r, cut);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    // Cairo asks for a flush before an image's pixels are read other than through cairo.
    cairo_surface_flush(m_surface);
}

// The pixels are copied, so later renders do not alter a snapshot already taken; before the first
// render the result is null.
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
