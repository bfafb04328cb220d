/*
 * Ties a sprite's own drawing to content invalidation, and hands dragging to the current
 * DisplayRun, without which starting or stopping a drag does nothing.
 */
#include "runtime/display/Sprite.h"

#include "runtime/display/DisplayRun.h"

namespace rt {

Sprite::Sprite() {
    // Each change the drawing reports invalidates the content, so code drawing through graphics()
    // needs no redraw call.
    m_graphics.setOnChange([this] { invalidateContent(); });
}

Sprite::~Sprite() = default;

void Sprite::startDrag(bool lockCenter, std::optional<Rectangle> bounds) {
    auto* display = DisplayRun::current();
    if (!display) return;
    // shared_from_this needs a shared_ptr that already owns the sprite, so a drag cannot be
    // started from a constructor.
    display->drag().start(std::static_pointer_cast<Sprite>(shared_from_this()), lockCenter, bounds);
}

void Sprite::stopDrag() {
    if (auto* display = DisplayRun::current()) display->drag().stop(this);
}

std::string Sprite::typeName() const {
    std::string name = DisplayObject::typeName();
    return name == "DisplayObject" ? "Sprite" : name;
}

std::optional<Value> Sprite::getProperty(const std::string& name) const {
    if (name == "buttonMode") return Value(m_buttonMode);
    if (name == "useHandCursor") return Value(m_useHandCursor);
    return DisplayObjectContainer::getProperty(name);
}

bool Sprite::setProperty(const std::string& name, const Value& value) {
    if (name == "buttonMode")
        setButtonMode(value.toBool());
    else if (name == "useHandCursor")
        setUseHandCursor(value.toBool());
    else
        return DisplayObjectContainer::setProperty(name, value);
    return true;
}

} // namespace rt
