#pragma once

#include "runtime/geom/Point.h"

#include <memory>
#include <string>

namespace rt {

class DisplayObject;
class DisplayObjectContainer;
class InteractiveObject;
class DisplayRun;
class RunLoop;

// Routes pointer input (mouse and touch, in stage coordinates) to the topmost interactive object under the
// pointer: press, release, click pairing, move, over/out and roll over/out, button states, dragging, and the cursor
// the back end should show.
class PointerInput {
public:
    PointerInput(RunLoop& loop, DisplayRun& display) : m_loop(loop), m_display(display) {}

    // Each is delivered as one update.
    void press(double x, double y);
    void move(double x, double y);
    void release(double x, double y);

    // The object that would be the target at a stage point (the stage when nothing interactive is hit).
    InteractiveObject* targetAt(Point stagePoint) const;

    Point position() const { return m_position; }
    bool buttonDown() const { return m_down; }
    // True when the object under the pointer (or an ancestor) asks for the hand cursor.
    bool wantsHandCursor() const;
    // Hiding the system pointer (the game draws its own cursor).
    void setCursorHidden(bool hidden) { m_cursorHidden = hidden; }
    bool cursorHidden() const { return m_cursorHidden; }

private:
    enum class HitResult { Miss, HitContent, HitTarget };
    // Over, out, down, move, up and click travel up the display list; roll over and roll out stay on their target.
    enum class Travel { Bubbles, StaysOnTarget };
    // Moves the pointer to a point: the drag follows, the hover target updates; returns the new target, kept alive.
    std::shared_ptr<DisplayObject> enter(double x, double y);
    HitResult findTarget(const DisplayObjectContainer& container, Point stagePoint, InteractiveObject*& target) const;
    void dispatchMouse(InteractiveObject* target, const char* type, Travel travel,
                       InteractiveObject* related = nullptr);
    void updateHover(InteractiveObject* target);
    void updateButtonStates(InteractiveObject* target);

    RunLoop& m_loop;
    DisplayRun& m_display;
    Point m_position;
    bool m_down = false;
    bool m_cursorHidden = false;
    std::weak_ptr<DisplayObject> m_hover;
    std::weak_ptr<DisplayObject> m_pressed;
    std::weak_ptr<DisplayObject> m_stateButton;
};

} // namespace rt
