/*
 * Forwards the bounds, hit test, drawing and emptiness check of a display object to one owned
 * Graphics, so the four answers come from the same vector data.
 */
#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Graphics.h"

namespace rt {

// A display object that is only a vector drawing.
class Shape : public DisplayObject {
public:
    Shape();
    Graphics& graphics() { return m_graphics; }
    const Graphics& graphics() const { return m_graphics; }

    Rectangle localBounds() const override { return m_graphics.bounds(); }
    bool hitTestLocal(Point local) const override { return m_graphics.hitTest(local); }
    void drawOwn(cairo_t* cr) const override { m_graphics.draw(cr); }
    bool hasOwnContent() const override { return !m_graphics.empty(); }
    std::string typeName() const override;

private:
    Graphics m_graphics;
};

} // namespace rt
