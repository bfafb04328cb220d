#pragma once

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Graphics.h"

namespace rt {

// A container with a drawing of its own, button behaviour and dragging.
class Sprite : public DisplayObjectContainer {
public:
    Sprite();
    ~Sprite() override;

    Graphics& graphics() { return m_graphics; }
    const Graphics& graphics() const { return m_graphics; }

    // With buttonMode (and useHandCursor) the pointer shows a hand over the sprite.
    bool buttonMode() const { return m_buttonMode; }
    void setButtonMode(bool v) { m_buttonMode = v; }
    bool useHandCursor() const { return m_useHandCursor; }
    void setUseHandCursor(bool v) { m_useHandCursor = v; }

    // Makes the sprite follow the pointer (in its parent's coordinates) until stopDrag; with lockCenter its origin
    // sits on the pointer, else the offset at the start is kept; the position is clamped to bounds (parent space).
    void startDrag(bool lockCenter = false, std::optional<Rectangle> bounds = std::nullopt);
    void stopDrag();

    Rectangle ownBounds() const override { return m_graphics.bounds(); }
    bool ownHitTestLocal(Point local) const override { return m_graphics.hitTest(local); }
    void drawOwn(cairo_t* cr) const override { m_graphics.draw(cr); }
    bool hasOwnContent() const override { return !m_graphics.empty(); }
    std::string typeName() const override;

    std::optional<Value> getProperty(const std::string& name) const override;
    bool setProperty(const std::string& name, const Value& value) override;

private:
    Graphics m_graphics;
    bool m_buttonMode = false;
    bool m_useHandCursor = true;
};

} // namespace rt
