#pragma once

#include "runtime/geom/Rectangle.h"

#include <cstdint>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace rt {

// An offscreen ARGB32 image placed at a whole-pixel rectangle of the stage, for effects that need the pixels of
// a subtree (filters). Starts transparent. Move-only; owns its surface.
class Layer {
public:
    Layer() = default;
    // A transparent layer covering the rectangle (rounded out to whole pixels).
    explicit Layer(const Rectangle& area);
    // Takes an ARGB32 image of the area's whole-pixel size, placed at the area.
    Layer(const Rectangle& area, cairo_surface_t* surface) : m_surface(surface), m_area(area) {}
    ~Layer();
    Layer(Layer&& other) noexcept;
    Layer& operator=(Layer&& other) noexcept;
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    bool valid() const { return m_surface != nullptr; }
    cairo_surface_t* surface() const { return m_surface; }
    // The covered stage rectangle.
    const Rectangle& area() const { return m_area; }
    int x() const { return int(m_area.x); }
    int y() const { return int(m_area.y); }
    int width() const { return int(m_area.width); }
    int height() const { return int(m_area.height); }
    unsigned char* data() const;
    int stride() const;
    // Call after writing the pixels through data().
    void markDirty() const;

    // A new context (the caller destroys it) that draws on the layer in stage coordinates.
    cairo_t* createContext() const;
    // Paints the layer at its place on the stage through `cr` (whose user space must be stage coordinates).
    void paintOnto(cairo_t* cr, double alpha) const;
    // Sets `cr`'s source to the layer at its place on the stage, or with its corner at (x, y).
    void setAsSource(cairo_t* cr) const { setAsSource(cr, m_area.x, m_area.y); }
    void setAsSource(cairo_t* cr, double x, double y) const;

private:
    cairo_surface_t* m_surface = nullptr;
    Rectangle m_area;
};

} // namespace rt
