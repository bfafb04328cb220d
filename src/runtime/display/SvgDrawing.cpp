/*
 * Parses an SVG with librsvg, draws it with cairo and answers where its ink lies. Parsing fixes
 * the viewport and a first estimate of the area the ink can reach. The first call for the ink
 * bounds or a hit test draws the document once into an alpha mask over that area, and both answers
 * are then read from the mask.
 */
#include "runtime/display/SvgDrawing.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

namespace rt {

namespace {

// The mask is made at up to two pixels per unit and at most this many pixels on a side.
constexpr double kMaskMaxScale = 2;
constexpr double kMaskMaxSide = 1024;

// Takes ownership of the error: its text is copied before the error is freed, and a null error
// gives a fixed text.
std::string takeMessage(GError* error) {
    std::string message = error && error->message ? error->message : "unknown error";
    if (error) g_error_free(error);
    return message;
}

RsvgRectangle toRsvg(const Rectangle& r) { return {r.x, r.y, r.width, r.height}; }

} // namespace

std::shared_ptr<const SvgDrawing> SvgDrawing::parse(const std::vector<uint8_t>& bytes, const std::string& what) {
    // make_shared cannot reach the private constructor. From here on the object owns the handle,
    // so a throw below still releases it through the destructor.
    std::shared_ptr<SvgDrawing> drawing(new SvgDrawing());
    GError* error = nullptr;
    // Made from memory without a base file, the document cannot pull in other files.
    drawing->m_handle = rsvg_handle_new_from_data(bytes.data(), bytes.size(), &error);
    if (!drawing->m_handle) throw std::runtime_error(what + ": not a readable SVG: " + takeMessage(error));

    gboolean hasWidth = false, hasHeight = false, hasViewBox = false;
    RsvgLength width{}, height{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(drawing->m_handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox,
                                         &viewBox);
    double w = 0, h = 0;
    // The viewBox wins over width and height: a width of 200 with a viewBox of 0 0 100 100 gives a
    // viewport 100 units wide.
    if (hasViewBox) {
        drawing->m_viewport = {viewBox.x, viewBox.y, viewBox.width, viewBox.height};
    } else if (rsvg_handle_get_intrinsic_size_in_pixels(drawing->m_handle, &w, &h)) {
        drawing->m_viewport = {0, 0, w, h};
    }
    const Rectangle& vp = drawing->m_viewport;
    // Zero, negative, NaN and infinite sizes stop here, because rasterizeMask divides by the
    // longer side.
    if (!(vp.width > 0 && vp.height > 0 && std::isfinite(vp.width) && std::isfinite(vp.height)))
        throw std::runtime_error(what + ": the SVG needs a viewBox or a width and height");

    RsvgRectangle viewport = toRsvg(vp), ink{}, logical{};
    if (!rsvg_handle_get_geometry_for_layer(drawing->m_handle, nullptr, &viewport, &ink, &logical, &error))
        throw std::runtime_error(what + ": cannot measure the SVG: " + takeMessage(error));
    // Ink may stick out of the viewport (strokes on its edge); librsvg's rectangle says how far, roughly.
    Rectangle measured{ink.x, ink.y, ink.width, ink.height};
    // The margin reaches half a viewport beyond each edge, so a viewport from 0 to 100 admits ink
    // from -50 to 150. That limits how far stray ink can stretch the mask, and the union keeps the
    // whole viewport covered.
    Rectangle margin{vp.x - vp.width / 2, vp.y - vp.height / 2, vp.width * 2, vp.height * 2};
    drawing->m_inkArea = vp.united(measured.intersection(margin));
    return drawing;
}

void SvgDrawing::ensureMask() const {
    if (m_masked) return;
    m_masked = true;
    rasterizeMask(m_inkArea);
    fitInkToMask();
}

const Rectangle& SvgDrawing::inkBounds() const {
    ensureMask();
    return m_ink;
}

SvgDrawing::~SvgDrawing() {
    if (m_handle) g_object_unref(m_handle);
}

void SvgDrawing::draw(cairo_t* cr) const {
    RsvgRectangle viewport = toRsvg(m_viewport);
    GError* error = nullptr;
    // A drawing that parsed renders; a failure here leaves what was drawn and is not worth stopping a frame for.
    if (!rsvg_handle_render_document(m_handle, cr, &viewport, &error) && error) g_error_free(error);
}

void SvgDrawing::rasterizeMask(const Rectangle& area) const {
    m_maskArea = area;
    // A 200 by 100 area gets scale 2 and a 400 by 200 mask; a 2048 by 1024 area gets scale 0.5 and
    // 1024 by 512.
    m_maskScale = std::min(kMaskMaxScale, kMaskMaxSide / std::max(area.width, area.height));
    m_maskWidth = std::max(1, static_cast<int>(std::ceil(area.width * m_maskScale)));
    m_maskHeight = std::max(1, static_cast<int>(std::ceil(area.height * m_maskScale)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, m_maskWidth, m_maskHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, m_maskScale, m_maskScale);
    // Cairo applies the later transform to points first: the area's corner moves to 0,0 and is
    // then scaled to pixels.
    cairo_translate(cr, -area.x, -area.y);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Cairo may pad its rows, so they are copied one by one into a packed mask, which maskAt
    // indexes by width alone.
    int stride = cairo_image_surface_get_stride(surface);
    m_mask.resize(static_cast<std::size_t>(m_maskWidth) * m_maskHeight);
    for (int y = 0; y < m_maskHeight; ++y)
        std::copy_n(data + static_cast<std::ptrdiff_t>(y) * stride, m_maskWidth, m_mask.begin() + y * m_maskWidth);
    cairo_surface_destroy(surface);
}

void SvgDrawing::fitInkToMask() const {
    // The edges start inside out, so the first inked pixel sets them all; right still at -1
    // afterwards means no ink.
    int left = m_maskWidth, top = m_maskHeight, right = -1, bottom = -1;
    for (int y = 0; y < m_maskHeight; ++y) {
        const auto row = m_mask.begin() + static_cast<std::ptrdiff_t>(y) * m_maskWidth;
        const auto first = std::find_if(row, row + m_maskWidth, [](uint8_t a) { return a != 0; });
        if (first == row + m_maskWidth) continue;
        // base() of the reverse iterator stands one past the last inked pixel: with ink in columns
        // 3 to 7 it is 8, hence the -1 below.
        const auto last = std::find_if(std::make_reverse_iterator(row + m_maskWidth), std::make_reverse_iterator(first),
                                       [](uint8_t a) { return a != 0; });
        left = std::min(left, int(first - row));
        right = std::max(right, int(last.base() - row) - 1);
        top = std::min(top, y);
        bottom = y;
    }
    if (right < 0) {
        m_ink = {};
        return;
    }
    // The +1 takes in the last pixel's far edge. At scale 2 with the area starting at -10, columns
    // 4 to 9 give x -8 and width 3.
    m_ink = {m_maskArea.x + left / m_maskScale, m_maskArea.y + top / m_maskScale, (right + 1 - left) / m_maskScale,
             (bottom + 1 - top) / m_maskScale};
}

bool SvgDrawing::hitTest(Point local) const {
    ensureMask();
    if (!m_ink.contains(local.x, local.y)) return false;
    // Rounding at the far edge could give an index one past the last pixel, so both are clamped.
    int px = std::clamp(static_cast<int>((local.x - m_maskArea.x) * m_maskScale), 0, m_maskWidth - 1);
    int py = std::clamp(static_cast<int>((local.y - m_maskArea.y) * m_maskScale), 0, m_maskHeight - 1);
    return maskAt(px, py) != 0;
}

} // namespace rt
