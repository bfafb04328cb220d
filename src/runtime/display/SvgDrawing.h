#pragma once

#include "runtime/geom/Point.h"
#include "runtime/geom/Rectangle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _RsvgHandle RsvgHandle;

namespace rt {

// A parsed SVG document, shared by every SvgShape that shows it. Its coordinates are the document's own user
// units: the viewBox (or, without one, the intrinsic size from 0,0) maps one to one onto local units, so a
// drawing whose viewBox starts at -100,-100 has its origin in the middle.
class SvgDrawing {
public:
    // Parses the bytes; throws std::runtime_error with `what` and librsvg's message when they are not an SVG.
    static std::shared_ptr<const SvgDrawing> parse(const std::vector<uint8_t>& bytes, const std::string& what);
    ~SvgDrawing();
    SvgDrawing(const SvgDrawing&) = delete;
    SvgDrawing& operator=(const SvgDrawing&) = delete;

    // The document's viewport in local units.
    const Rectangle& viewport() const { return m_viewport; }
    // Where the drawing puts ink (strokes included), in local units, to about half a unit.
    const Rectangle& inkBounds() const;
    // Whether a local point lies on drawn (not fully transparent) ink, to about half a unit.
    bool hitTest(Point local) const;
    void draw(cairo_t* cr) const;

private:
    SvgDrawing() = default;
    // The mask is made on first need (the ink bounds or a hit test), not at parsing: most of the art's drawings
    // are not on the first screen, and start-up need not draw them all.
    void ensureMask() const;
    void rasterizeMask(const Rectangle& area) const;
    void fitInkToMask() const;
    uint8_t maskAt(int px, int py) const { return m_mask[static_cast<std::size_t>(py) * m_maskWidth + px]; }

    RsvgHandle* m_handle = nullptr;
    Rectangle m_viewport;
    // The area the mask covers: the viewport, and the ink librsvg measured sticking out of it.
    Rectangle m_inkArea;
    // An alpha raster of the drawing over m_maskArea, made once: the hit test reads it, and the ink bounds come
    // from it (librsvg's own measure misplaces elements drawn with group opacity).
    mutable bool m_masked = false;
    mutable Rectangle m_ink;
    mutable std::vector<uint8_t> m_mask;
    mutable Rectangle m_maskArea;
    mutable int m_maskWidth = 0, m_maskHeight = 0;
    mutable double m_maskScale = 1;
};

} // namespace rt
