#include "runtime/render/ImageMemory.h"

#include <cairo.h>
#include <sys/mman.h>

namespace rt {

namespace {

struct Pages {
    void* data;
    size_t length;
};

const cairo_user_data_key_t kPagesKey{};

void unmap(void* pages) {
    auto* p = static_cast<Pages*>(pages);
    munmap(p->data, p->length);
    delete p;
}

} // namespace

cairo_surface_t* ImageMemory::create(int width, int height) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    const size_t length = stride > 0 && height > 0 ? size_t(stride) * size_t(height) : 0;
    if (length < kOwnPagesBytes) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Anonymous pages come zeroed: the image starts transparent, as cairo's own would. They are mapped in at once
    // (one call rather than a fault per page: a play-through took 960,000 faults without, 400,000 with).
    void* data = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (data == MAP_FAILED) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(data),
                                                                   CAIRO_FORMAT_ARGB32, width, height, stride);
    auto* pages = new Pages{data, length};
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(surface, &kPagesKey, pages, unmap) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        unmap(pages);
        return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    }
    return surface;
}

} // namespace rt
