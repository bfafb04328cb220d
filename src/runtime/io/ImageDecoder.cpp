#include "runtime/io/ImageDecoder.h"

#include "runtime/display/BitmapData.h"
#include "runtime/io/ImageHeader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cairo.h>

namespace rt {

namespace {

using Result = IoResult<std::shared_ptr<BitmapData>>;

std::string sizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// Frees an SDL surface when it goes out of scope.
struct SurfaceHolder {
    SDL_Surface* surface;
    ~SurfaceHolder() {
        if (surface) SDL_FreeSurface(surface);
    }
};

// Copies an ARGB8888 SDL surface (straight alpha, native-endian words, the layout of Cairo's ARGB32) into a new
// Cairo surface, premultiplying on the way.
std::shared_ptr<BitmapData> toBitmap(SDL_Surface* argb) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, argb->w, argb->h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    SDL_LockSurface(argb);
    int copied = SDL_PremultiplyAlpha(argb->w, argb->h, SDL_PIXELFORMAT_ARGB8888, argb->pixels, argb->pitch,
                                      SDL_PIXELFORMAT_ARGB8888, cairo_image_surface_get_data(surface),
                                      cairo_image_surface_get_stride(surface));
    SDL_UnlockSurface(argb);
    if (copied != 0) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_mark_dirty(surface);
    return std::make_shared<BitmapData>(surface, true);
}

} // namespace

Result ImageDecoder::decode(std::span<const uint8_t> bytes) {
    if (bytes.size() > kMaxBytes)
        return Result::failure("picture too large: " + std::to_string(bytes.size()) + " bytes");
    auto header = ImageHeader::read(bytes);
    if (!header) return Result::failure("not a whole PNG, JPEG or WebP picture");
    if (header->width > kMaxSide || header->height > kMaxSide)
        return Result::failure("picture too large: " + sizeText(header->width, header->height));
    // Decoding from memory needs no SDL_Init: SDL_image loads its codecs on demand.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!source) return Result::failure(std::string("cannot decode picture: ") + SDL_GetError());
    SurfaceHolder decoded{IMG_LoadTyped_RW(source, /*freesrc=*/1, ImageHeader::decoderType(header->format))};
    if (!decoded.surface) return Result::failure(std::string("cannot decode picture: ") + IMG_GetError());
    if (decoded.surface->w > kMaxSide || decoded.surface->h > kMaxSide)
        return Result::failure("picture too large: " + sizeText(decoded.surface->w, decoded.surface->h));
    // A colour key (a palette picture's transparent colour) becomes alpha in the conversion.
    SurfaceHolder argb{SDL_ConvertSurfaceFormat(decoded.surface, SDL_PIXELFORMAT_ARGB8888, 0)};
    if (!argb.surface) return Result::failure(std::string("cannot convert picture: ") + SDL_GetError());
    auto bitmap = toBitmap(argb.surface);
    if (!bitmap) return Result::failure("cannot copy a " + sizeText(argb.surface->w, argb.surface->h) + " picture");
    return Result::success(std::move(bitmap));
}

} // namespace rt
