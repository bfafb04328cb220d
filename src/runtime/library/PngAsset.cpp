/*
 * Decodes PNG bytes held in memory with cairo and wraps the result in a BitmapData. The signature
 * and the size in the header are checked first, then cairo pulls the data through readChunk, and a
 * picture in another pixel format is repainted into an ARGB32 surface.
 */
#include "runtime/library/PngAsset.h"

#include "runtime/library/ArtJson.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace rt {

namespace {

// A read position over bytes it does not own; it lives on the stack of decodeArtPng for the length
// of the decoding call.
struct Reader {
    const std::vector<uint8_t>* bytes;
    std::size_t pos = 0;
};

cairo_status_t readChunk(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<Reader*>(closure);
    // Since pos never passes the size, the subtraction cannot wrap, whereas pos + length might. A
    // short read is an error because cairo expects exactly `length` bytes.
    if (r->bytes->size() - r->pos < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->bytes->data() + r->pos, length);
    r->pos += length;
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

std::shared_ptr<BitmapData> decodeArtPng(const std::vector<uint8_t>& bytes, const std::string& what) {
    static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < sizeof kSignature || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()))
        throw std::runtime_error(what + ": not a PNG file");
    // The header's size is checked before decoding, so a huge picture is refused without allocating it.
    auto be32 = [&](std::size_t at) {
        return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
    };
    constexpr uint32_t kMaxSide = art_limits::kMaxBitmapSide;
    // Width and height are big-endian at offsets 16 and 20, after the 8-byte signature and the
    // header chunk's 4-byte length and 4-byte type. The length test must come first, as be32 does
    // not check its range.
    if (bytes.size() < 24 || be32(16) < 1 || be32(20) < 1 || be32(16) > kMaxSide || be32(20) > kMaxSide)
        throw std::runtime_error(what + ": PNG size out of range");
    Reader reader{&bytes};
    cairo_surface_t* png = cairo_image_surface_create_from_png_stream(readChunk, &reader);
    // Cairo reports failure through the status of the surface it returns, not through null, so the
    // failed surface is still destroyed.
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        std::string message = cairo_status_to_string(cairo_surface_status(png));
        cairo_surface_destroy(png);
        throw std::runtime_error(what + ": cannot decode PNG: " + message);
    }
    int w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
    // Taken before png is destroyed. RGB24 has no alpha, so only that format counts as opaque.
    bool transparent = cairo_image_surface_get_format(png) != CAIRO_FORMAT_RGB24;
    if (cairo_image_surface_get_format(png) == CAIRO_FORMAT_ARGB32) return rt::make<BitmapData>(png, true);
    // Opaque and grey PNGs decode to other formats; bitmaps are always ARGB32.
    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(argb);
    // A new cairo surface starts fully transparent, so painting over it copies the picture's
    // pixels as they are.
    cairo_set_source_surface(cr, png, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(png);
    return rt::make<BitmapData>(argb, transparent);
}

} // namespace rt
