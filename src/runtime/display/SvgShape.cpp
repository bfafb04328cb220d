/*
 * Forwards bounds, hits and drawing to a shared, read-only SVG drawing. With a null drawing the
 * bounds are empty, hits miss and nothing is drawn.
 */
#include "runtime/display/SvgShape.h"

namespace rt {

SvgShape::SvgShape(std::shared_ptr<const SvgDrawing> drawing) : m_drawing(std::move(drawing)) {}

Rectangle SvgShape::localBounds() const { return m_drawing ? m_drawing->inkBounds() : Rectangle{}; }

bool SvgShape::hitTestLocal(Point local) const { return m_drawing && m_drawing->hitTest(local); }

void SvgShape::drawOwn(cairo_t* cr) const {
    if (m_drawing) m_drawing->draw(cr);
}

std::string SvgShape::typeName() const {
    std::string name = DisplayObject::typeName();
    return name == "DisplayObject" ? "SvgShape" : name;
}

} // namespace rt
