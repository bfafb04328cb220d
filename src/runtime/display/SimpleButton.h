#pragma once

#include "runtime/display/InteractiveObject.h"

namespace rt {

// A button of four state objects: up, over (pointer above), down (pressed), and the hit state that decides where
// it is hit (never drawn). The shown state follows the pointer.
class SimpleButton : public InteractiveObject {
public:
    enum class State { Up, Over, Down };

    SimpleButton();

    void setUpState(std::shared_ptr<DisplayObject> s);
    void setOverState(std::shared_ptr<DisplayObject> s);
    void setDownState(std::shared_ptr<DisplayObject> s);
    void setHitTestState(std::shared_ptr<DisplayObject> s);
    DisplayObject* upState() const { return m_up.get(); }
    DisplayObject* overState() const { return m_over.get(); }
    DisplayObject* downState() const { return m_down.get(); }
    DisplayObject* hitTestState() const { return m_hit.get(); }

    bool enabled() const { return m_enabled; }
    void setEnabled(bool e) { m_enabled = e; }
    bool useHandCursor() const { return m_useHandCursor; }
    void setUseHandCursor(bool v) { m_useHandCursor = v; }

    State state() const { return m_state; }
    // The pointer input sets the state as the pointer moves over, presses and leaves.
    void setState(State s);
    // The object shown for the current state (falls back to the up state).
    DisplayObject* shownState() const;

    Rectangle localBounds() const override;
    bool hitTestLocal(Point local) const override;
    std::string typeName() const override;

private:
    void adopt(std::shared_ptr<DisplayObject>& slot, std::shared_ptr<DisplayObject> s);

    std::shared_ptr<DisplayObject> m_up, m_over, m_down, m_hit;
    State m_state = State::Up;
    bool m_enabled = true;
    bool m_useHandCursor = true;
};

} // namespace rt
