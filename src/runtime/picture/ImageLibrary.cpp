/*
 * Looks up two SDL_image functions by name at run time, once for the process.
 */
#include "runtime/picture/ImageLibrary.h"

#include "runtime/io/SharedLibrary.h"

namespace rt {

const ImageLibrary& ImageLibrary::get() {
    static const ImageLibrary table = [] {
        // Static, since the pointers hold only while the library is open.
        static const SharedLibrary library("libSDL2_image-2.0.so.0");
        return ImageLibrary{library.function<decltype(IMG_Load_RW)>("IMG_Load_RW"),
                            library.function<decltype(IMG_LoadTyped_RW)>("IMG_LoadTyped_RW")};
    }();
    return table;
}

} // namespace rt
