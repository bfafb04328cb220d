#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/display/SvgDrawing.h"

namespace rt {

// A display object that shows an SVG drawing through librsvg, hit by its drawn shape.
class SvgShape : public DisplayObject {
public:
    explicit SvgShape(std::shared_ptr<const SvgDrawing> drawing);

    const std::shared_ptr<const SvgDrawing>& drawing() const { return m_drawing; }

    Rectangle localBounds() const override;
    bool hitTestLocal(Point local) const override;
    void drawOwn(cairo_t* cr) const override;
    bool hasOwnContent() const override { return m_drawing != nullptr; }
    std::string typeName() const override;

private:
    std::shared_ptr<const SvgDrawing> m_drawing;
};

} // namespace rt
