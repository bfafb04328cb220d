/*
 * Picks one state object from the button's current state and answers bounds and hits through it.
 * Storing a state object or changing the state invalidates the content.
 */
#include "runtime/display/SimpleButton.h"

namespace rt {

SimpleButton::SimpleButton() = default;

void SimpleButton::adopt(std::shared_ptr<DisplayObject>& slot, std::shared_ptr<DisplayObject> s) {
    slot = std::move(s);
    invalidateContent();
}

void SimpleButton::setUpState(std::shared_ptr<DisplayObject> s) { adopt(m_up, std::move(s)); }
void SimpleButton::setOverState(std::shared_ptr<DisplayObject> s) { adopt(m_over, std::move(s)); }
void SimpleButton::setDownState(std::shared_ptr<DisplayObject> s) { adopt(m_down, std::move(s)); }
void SimpleButton::setHitTestState(std::shared_ptr<DisplayObject> s) { adopt(m_hit, std::move(s)); }

void SimpleButton::setState(State s) {
    if (m_state == s) return;
    m_state = s;
    invalidateContent();
}

DisplayObject* SimpleButton::shownState() const {
    // A missing down object falls back to the up object, not to the over object.
    DisplayObject* shown = m_state == State::Down ? m_down.get() : m_state == State::Over ? m_over.get() : nullptr;
    return shown ? shown : m_up.get();
}

Rectangle SimpleButton::localBounds() const {
    const DisplayObject* shown = shownState();
    if (!shown) return {};
    // The state object's bounds are in its own space; its matrix brings them into the button's.
    return shown->matrix().transformRect(shown->localBounds());
}

bool SimpleButton::hitTestLocal(Point local) const {
    const DisplayObject* area = m_hit ? m_hit.get() : shownState();
    if (!area) return false;
    // The point goes the other way, from the button's space into the area's, hence the inverse.
    return area->hitTestLocal(area->matrix().inverted().transform(local));
}

std::string SimpleButton::typeName() const {
    std::string name = DisplayObject::typeName();
    return name == "DisplayObject" ? "SimpleButton" : name;
}

} // namespace rt
