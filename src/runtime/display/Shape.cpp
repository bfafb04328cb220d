/*
 * Ties the drawing's change callback to content invalidation and supplies the fallback type name.
 */
#include "runtime/display/Shape.h"

namespace rt {

Shape::Shape() {
    m_graphics.setOnChange([this] { invalidateContent(); });
}

std::string Shape::typeName() const {
    std::string name = DisplayObject::typeName();
    return name == "DisplayObject" ? "Shape" : name;
}

} // namespace rt
