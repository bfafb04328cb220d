/*
 * Shows shared pixels through cairo: the object holds only a reference and a filter choice, and
 * both setters end by invalidating the content.
 */
#include "runtime/display/Bitmap.h"

#include <cairo.h>

namespace rt {

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, bool smoothing) : m_data(std::move(data)), m_smoothing(smoothing) {}

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> data) {
    m_data = std::move(data);
    invalidateContent();
}

void Bitmap::setSmoothing(bool s) {
    m_smoothing = s;
    invalidateContent();
}

Rectangle Bitmap::localBounds() const { return m_data ? m_data->rect() : Rectangle{}; }

bool Bitmap::hitTestLocal(Point local) const {
    // Bounds are tested before the casts, which truncate toward zero: x = -0.5 would otherwise
    // become column 0 and could hit.
    if (!m_data || !m_data->rect().contains(local.x, local.y)) return false;
    return (m_data->getPixel32(int(local.x), int(local.y)) >> 24) != 0;
}

void Bitmap::drawOwn(cairo_t* cr) const {
    if (!m_data) return;
    cairo_set_source_surface(cr, m_data->surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), m_smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
}

std::string Bitmap::typeName() const {
    // Only the base class's default name is replaced; any other name it gives is kept.
    std::string name = DisplayObject::typeName();
    return name == "DisplayObject" ? "Bitmap" : name;
}

} // namespace rt
