#pragma once

#include <SDL_image.h>

namespace rt {

// The calls of SDL_image that decoding pictures makes, from the library opened when the first picture is decoded
// (rt::SharedLibrary): a run that decodes none never maps SDL_image and its codecs.
struct ImageLibrary {
    // The process's one table, made on first use; throws std::runtime_error when SDL_image cannot be opened.
    static const ImageLibrary& get();

    decltype(&IMG_Load_RW) load;
    decltype(&IMG_LoadTyped_RW) loadTyped;
};

} // namespace rt
