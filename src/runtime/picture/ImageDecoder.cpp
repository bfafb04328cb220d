#include "runtime/picture/ImageDecoder.h"

#include "runtime/display/BitmapData.h"
#include "runtime/picture/ImageHeader.h"
#include "runtime/picture/ImageLibrary.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace rt {

namespace {

using Result = IoResult<std::shared_ptr<BitmapData>>;

std::string sizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

// Frees an SDL surface when it goes out of scope.
struct SurfaceHolder {
    SDL_Surface* surface;
    ~SurfaceHolder() {
        if (surface) SDL_FreeSurface(surface);
    }
};

// Whether the decoded pixels can become Cairo's where they are: 32-bit words with alpha (a PNG with alpha decodes
// so), no colour key, rows of Cairo's stride. Other pictures are converted to ARGB8888 first, which costs a copy (a
// colour key, a palette picture's transparent colour, becomes alpha in the conversion).
bool convertsInPlace(const SDL_Surface* surface) {
    return surface->format->BytesPerPixel == 4 && surface->format->Amask != 0 &&
           !SDL_HasColorKey(const_cast<SDL_Surface*>(surface)) &&
           surface->pitch == cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, surface->w);
}

// The surface's pixels turned in place into premultiplied native-endian ARGB words, the layout of Cairo's ARGB32,
// and seen as a Cairo surface; none when that cannot be done.
cairo_surface_t* premultipliedView(SDL_Surface* surface) {
    if (!convertsInPlace(surface) || SDL_LockSurface(surface) != 0) return nullptr;
    const SDL_PixelFormat& f = *surface->format;
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = (p & f.Amask) >> f.Ashift;
            auto channel = [p, a](uint32_t mask, uint8_t shift) { return (((p & mask) >> shift) * a + 127) / 255; };
            row[x] = a << 24 | channel(f.Rmask, f.Rshift) << 16 | channel(f.Gmask, f.Gshift) << 8 |
                     channel(f.Bmask, f.Bshift);
        }
    }
    SDL_UnlockSurface(surface);
    return cairo_image_surface_create_for_data(static_cast<unsigned char*>(surface->pixels), CAIRO_FORMAT_ARGB32,
                                               surface->w, surface->h, surface->pitch);
}

// The kept size: the picture's own, or scaled down to fit the box with its proportions (at least 1 × 1).
std::pair<int, int> keptSize(int width, int height, ImageDecoder::Fit fit) {
    double scale = 1;
    if (fit.width > 0) scale = std::min(scale, double(fit.width) / width);
    if (fit.height > 0) scale = std::min(scale, double(fit.height) / height);
    if (scale >= 1) return {width, height};
    return {std::max(1, int(std::lround(width * scale))), std::max(1, int(std::lround(height * scale)))};
}

// A new bitmap of the given size painted from the premultiplied picture, smoothed when scaled.
std::shared_ptr<BitmapData> toBitmap(cairo_surface_t* picture, int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, double(width) / cairo_image_surface_get_width(picture),
                double(height) / cairo_image_surface_get_height(picture));
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return std::make_shared<BitmapData>(surface, true);
}

} // namespace

Result ImageDecoder::decode(std::span<const uint8_t> bytes, Fit fit) {
    if (bytes.size() > kMaxBytes)
        return Result::failure("picture too large: " + std::to_string(bytes.size()) + " bytes");
    auto header = ImageHeader::read(bytes);
    if (!header) return Result::failure("not a whole PNG, JPEG or WebP picture");
    if (header->width > kMaxSide || header->height > kMaxSide)
        return Result::failure("picture too large: " + sizeText(header->width, header->height));
    const ImageLibrary* images = nullptr;
    try {
        images = &ImageLibrary::get();
    } catch (const std::runtime_error& e) {
        return Result::failure(std::string("cannot decode picture: ") + e.what());
    }
    // Decoding from memory needs no SDL_Init: SDL_image loads its codecs on demand.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!source) return Result::failure(std::string("cannot decode picture: ") + SDL_GetError());
    SurfaceHolder decoded{images->loadTyped(source, /*freesrc=*/1, ImageHeader::decoderType(header->format))};
    if (!decoded.surface) return Result::failure(std::string("cannot decode picture: ") + IMG_GetError());
    if (decoded.surface->w > kMaxSide || decoded.surface->h > kMaxSide)
        return Result::failure("picture too large: " + sizeText(decoded.surface->w, decoded.surface->h));
    SurfaceHolder argb{nullptr};
    if (convertsInPlace(decoded.surface)) {
        std::swap(argb.surface, decoded.surface);
    } else {
        argb.surface = SDL_ConvertSurfaceFormat(decoded.surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!argb.surface) return Result::failure(std::string("cannot convert picture: ") + SDL_GetError());
        SDL_FreeSurface(decoded.surface);
        decoded.surface = nullptr;
    }
    cairo_surface_t* picture = premultipliedView(argb.surface);
    if (!picture) return Result::failure("cannot copy a " + sizeText(argb.surface->w, argb.surface->h) + " picture");
    auto [width, height] = keptSize(argb.surface->w, argb.surface->h, fit);
    auto bitmap = toBitmap(picture, width, height);
    cairo_surface_destroy(picture);
    if (!bitmap) return Result::failure("cannot copy a " + sizeText(argb.surface->w, argb.surface->h) + " picture");
    return Result::success(std::move(bitmap));
}

void ImageDecoder::endThread() { SDL_TLSCleanup(); }

} // namespace rt
