/*
 * Owns a layer's pixel surface through creation, moves and destruction, and maps stage coordinates
 * to its pixels. Drawing and reading share the surface's device offset, so createContext and
 * setAsSource each set it anew.
 */
#include "runtime/render/Layer.h"

#include "runtime/render/DirtyRegion.h"

#include <cairo.h>

#include <utility>

namespace rt {

Layer::Layer(const Rectangle& area) : m_area(DirtyRegion::roundOut(area)) {
    if (m_area.isEmpty()) return;
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width(), height());
    // Cairo reports failure through an error surface, not null; clearing the pointer makes valid()
    // false.
    if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(m_surface);
        m_surface = nullptr;
    }
}

Layer::~Layer() {
    if (m_surface) cairo_surface_destroy(m_surface);
}

Layer::Layer(Layer&& other) noexcept : m_surface(std::exchange(other.m_surface, nullptr)), m_area(other.m_area) {}

Layer& Layer::operator=(Layer&& other) noexcept {
    // Without this check, self-assignment would destroy the surface and keep its dangling pointer.
    if (this != &other) {
        if (m_surface) cairo_surface_destroy(m_surface);
        m_surface = std::exchange(other.m_surface, nullptr);
        m_area = other.m_area;
    }
    return *this;
}

unsigned char* Layer::data() const {
    // Finishes pending cairo drawing before the pixels are accessed directly.
    cairo_surface_flush(m_surface);
    return cairo_image_surface_get_data(m_surface);
}

void Layer::markDirty() const { cairo_surface_mark_dirty(m_surface); }

int Layer::stride() const { return cairo_image_surface_get_stride(m_surface); }

// For an area at (100, 50), stage point (103, 52) lands on pixel (3, 2).
cairo_t* Layer::createContext() const {
    // The device offset makes stage coordinates land on the layer's pixels. It is reset whenever the layer is used
    // as a source, where the placement is given explicitly instead.
    cairo_surface_set_device_offset(m_surface, -m_area.x, -m_area.y);
    return cairo_create(m_surface);
}

void Layer::setAsSource(cairo_t* cr, double x, double y) const {
    // A leftover offset of -100 would shift the image another 100 pixels right.
    cairo_surface_set_device_offset(m_surface, 0, 0);
    cairo_set_source_surface(cr, m_surface, x, y);
}

void Layer::paintOnto(cairo_t* cr, double alpha) const {
    if (!m_surface) return;
    setAsSource(cr);
    if (alpha >= 1)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, alpha);
}

} // namespace rt
