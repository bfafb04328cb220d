/*
 * Stores pixels premultiplied in a Cairo image surface and converts on each pixel read or write,
 * so callers deal in plain ARGB while Cairo can draw the surface as it is. Direct memory access
 * keeps a fixed order: flush the surface, touch the bytes, then call markDirty after a write,
 * which tells Cairo and raises the version. On an opaque bitmap, pixel and fill writes force alpha
 * to 0xFF.
 */
#include "runtime/display/BitmapData.h"

#include <cairo.h>

#include <algorithm>
#include <stdexcept>

namespace rt {

namespace {
// Adding 127 rounds to nearest: 0x80FF0000 becomes 0x80800000. Low alpha loses colour for good:
// 0x01640000 is stored as 0x01000000.
uint32_t premultiply(uint32_t argb) {
    uint32_t a = argb >> 24;
    auto ch = [a](uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (ch((argb >> 16) & 0xFF) << 16) | (ch((argb >> 8) & 0xFF) << 8) | ch(argb & 0xFF);
}

uint32_t unpremultiply(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 0) return 0;
    // A channel larger than its alpha, possible after direct surface writes, would overflow into
    // its neighbour: 200 at alpha 100 gives 510, cut to 255.
    auto ch = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (ch((p >> 16) & 0xFF) << 16) | (ch((p >> 8) & 0xFF) << 8) | ch(p & 0xFF);
}

cairo_surface_t* makeSurface(int width, int height) {
    if (width <= 0 || height <= 0 || width > 8191 || height > 8191)
        throw std::invalid_argument("BitmapData: invalid size");
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
}
} // namespace

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillColor)
    : m_surface(makeSurface(width, height)), m_width(width), m_height(height), m_transparent(transparent) {
    // Goes through the opaque rule too, so an opaque bitmap filled with 0 starts solid black.
    fillRect(rect(), fillColor);
}

BitmapData::BitmapData(cairo_surface_t* surface, bool transparent)
    : m_surface(surface), m_width(cairo_image_surface_get_width(surface)),
      m_height(cairo_image_surface_get_height(surface)), m_transparent(transparent) {
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        throw std::invalid_argument("BitmapData: surface must be ARGB32");
}

BitmapData::~BitmapData() { cairo_surface_destroy(m_surface); }

uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    cairo_surface_flush(m_surface);
    // The stride counts bytes, so the row offset is added before the cast to 32-bit pixels.
    auto* row = cairo_image_surface_get_data(m_surface) + y * cairo_image_surface_get_stride(m_surface);
    return unpremultiply(reinterpret_cast<const uint32_t*>(row)[x]);
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    if (!m_transparent) argb |= 0xFF000000;
    cairo_surface_flush(m_surface);
    auto* row = cairo_image_surface_get_data(m_surface) + y * cairo_image_surface_get_stride(m_surface);
    reinterpret_cast<uint32_t*>(row)[x] = premultiply(argb);
    markDirty();
}

void BitmapData::fillRect(const Rectangle& r, uint32_t argb) {
    if (!m_transparent) argb |= 0xFF000000;
    // Edges truncate to whole pixels and are clipped to the bitmap: left 1.7 and right 3.7 fill
    // columns 1 and 2.
    int x0 = std::max(0, int(r.x)), y0 = std::max(0, int(r.y));
    int x1 = std::min(m_width, int(r.right())), y1 = std::min(m_height, int(r.bottom()));
    cairo_surface_flush(m_surface);
    uint32_t p = premultiply(argb);
    auto* data = cairo_image_surface_get_data(m_surface);
    int stride = cairo_image_surface_get_stride(m_surface);
    for (int y = y0; y < y1; ++y)
        std::fill_n(reinterpret_cast<uint32_t*>(data + y * stride) + x0, std::max(0, x1 - x0), p);
    markDirty();
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
    auto copy = std::make_shared<BitmapData>(m_width, m_height, m_transparent, 0);
    cairo_t* cr = cairo_create(copy->m_surface);
    // SOURCE replaces the destination, alpha included; the default operator would blend over the
    // initial fill.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, m_surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    copy->markDirty();
    return copy;
}

std::vector<uint8_t> BitmapData::encodePNG() const {
    std::vector<uint8_t> out;
    // The callback cannot capture, being passed as a plain function pointer, so the buffer travels
    // through the closure argument and grows piece by piece.
    cairo_surface_write_to_png_stream(
        m_surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            auto* buffer = static_cast<std::vector<uint8_t>*>(closure);
            buffer->insert(buffer->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &out);
    return out;
}

void BitmapData::markDirty() {
    cairo_surface_mark_dirty(m_surface);
    ++m_version;
}

} // namespace rt
