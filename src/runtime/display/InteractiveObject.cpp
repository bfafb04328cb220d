/*
 * Makes the two pointer-input switches readable and writable by name: its own names are matched
 * first, written values are converted to booleans, and other names go on to DisplayObject, whose
 * answer is returned.
 */
#include "runtime/display/InteractiveObject.h"

namespace rt {

std::optional<Value> InteractiveObject::getProperty(const std::string& name) const {
    if (name == "mouseEnabled") return Value(m_mouseEnabled);
    if (name == "doubleClickEnabled") return Value(m_doubleClickEnabled);
    return DisplayObject::getProperty(name);
}

bool InteractiveObject::setProperty(const std::string& name, const Value& value) {
    if (name == "mouseEnabled")
        setMouseEnabled(value.toBool());
    else if (name == "doubleClickEnabled")
        setDoubleClickEnabled(value.toBool());
    else
        return DisplayObject::setProperty(name, value);
    return true;
}

} // namespace rt
