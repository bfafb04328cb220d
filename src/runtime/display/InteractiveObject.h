#pragma once

#include "runtime/display/DisplayObject.h"

namespace rt {

// A display object that can be the target of pointer input.
class InteractiveObject : public DisplayObject {
public:
    // When false the object is passed over by pointer input (its children may still be hit).
    bool mouseEnabled() const { return m_mouseEnabled; }
    void setMouseEnabled(bool v) { m_mouseEnabled = v; }
    bool doubleClickEnabled() const { return m_doubleClickEnabled; }
    void setDoubleClickEnabled(bool v) { m_doubleClickEnabled = v; }

    std::optional<Value> getProperty(const std::string& name) const override;
    bool setProperty(const std::string& name, const Value& value) override;

private:
    bool m_mouseEnabled = true;
    bool m_doubleClickEnabled = false;
};

} // namespace rt
