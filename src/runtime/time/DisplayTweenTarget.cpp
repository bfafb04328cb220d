/*
 * Reads and writes a display object's properties by name through a weak reference, so once the
 * object is gone get gives none and set gives false.
 */
#include "runtime/time/DisplayTweenTarget.h"

#include "runtime/display/DisplayObject.h"

namespace rt {

// The raw pointer stays beside the weak one so that identity() still answers after the object is
// gone.
DisplayTweenTarget::DisplayTweenTarget(const std::shared_ptr<DisplayObject>& object)
    : m_object(object), m_identity(object.get()) {}

std::optional<double> DisplayTweenTarget::get(const std::string& name) const {
    auto object = m_object.lock();
    if (!object) return std::nullopt;
    auto value = object->getProperty(name);
    if (!value || !value->isNumber()) return std::nullopt;
    return value->asNumber();
}

bool DisplayTweenTarget::set(const std::string& name, double value) {
    auto object = m_object.lock();
    return object && object->setProperty(name, Value(value));
}

} // namespace rt
