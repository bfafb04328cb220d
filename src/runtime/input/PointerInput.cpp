/*
 * Turns raw pointer positions into mouse events on display objects. Press, move and release each
 * run inside one loop update and start with enter, which moves the drag, finds the target and
 * sends the hover events; button states follow, and then the event itself. Between updates the
 * hovered object, the pressed object and the last button are held as weak references, so the
 * display list may drop them at any time and each use has to lock them again.
 */
#include "runtime/input/PointerInput.h"

#include "runtime/core/RunLoop.h"
#include "runtime/display/DisplayRun.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"

#include <algorithm>
#include <vector>

namespace rt {

namespace {
// Gives a strong reference that keeps the object alive while listeners run; null for a null object
// or one that no shared_ptr owns.
std::shared_ptr<DisplayObject> refOf(DisplayObject* object) {
    if (!object) return nullptr;
    return std::static_pointer_cast<DisplayObject>(object->weak_from_this().lock());
}

std::vector<DisplayObject*> chainOf(DisplayObject* object) {
    std::vector<DisplayObject*> chain;
    for (DisplayObject* node = object; node; node = node->parent())
        chain.push_back(node);
    return chain;
}
} // namespace

// Walks the children from last to first, so the one drawn on top wins. HitContent means that
// something unable to be a target was hit, which lets the calling level claim the hit for the
// container around it; target is written only together with HitTarget.
PointerInput::HitResult PointerInput::findTarget(const DisplayObjectContainer& container, Point stagePoint,
                                                 InteractiveObject*& target) const {
    const auto& children = container.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        DisplayObject* child = it->get();
        if (!child->visible() || child->decorative()) continue;
        // A container is an InteractiveObject too, so this test must come before the general one
        // below, or its children would never be searched.
        if (auto* box = dynamic_cast<DisplayObjectContainer*>(child)) {
            // A point outside the scroll rectangle rules out the whole subtree, even where a
            // child's shape reaches beyond it.
            if (box->scrollRect()) {
                Point local = box->globalToLocal(stagePoint);
                const Rectangle& r = *box->scrollRect();
                if (!r.contains(local.x, local.y)) continue;
            }
            // With mouseChildren off the box answers as one piece: its children count towards its
            // shape but cannot become the target.
            if (!box->mouseChildren()) {
                if (box->mouseEnabled() && box->hitTestPoint(stagePoint.x, stagePoint.y, HitMode::Shape)) {
                    target = box;
                    return HitResult::HitTarget;
                }
                continue;
            }
            HitResult inner = findTarget(*box, stagePoint, target);
            if (inner == HitResult::HitTarget) return inner;
            bool ownHit = inner == HitResult::HitContent || box->ownHitTestLocal(box->globalToLocal(stagePoint));
            // A disabled container lets hits on its own content fall through to what lies below.
            if (ownHit && box->mouseEnabled()) {
                target = box;
                return HitResult::HitTarget;
            }
            continue;
        }
        // A disabled interactive object is passed over and the search goes on below it, while
        // plain content further down ends the search at this level.
        if (auto* interactive = dynamic_cast<InteractiveObject*>(child)) {
            if (interactive->mouseEnabled() && interactive->hitTestPoint(stagePoint.x, stagePoint.y, HitMode::Shape)) {
                target = interactive;
                return HitResult::HitTarget;
            }
            continue;
        }
        if (child->hitTestPoint(stagePoint.x, stagePoint.y, HitMode::Shape)) return HitResult::HitContent;
    }
    return HitResult::Miss;
}

// The stage itself is not tested: both a miss and a hit on its plain content end here, so the
// result is never null.
InteractiveObject* PointerInput::targetAt(Point stagePoint) const {
    InteractiveObject* target = nullptr;
    Stage& stage = m_display.stage();
    if (findTarget(stage, stagePoint, target) == HitResult::HitTarget) return target;
    return &stage;
}

void PointerInput::dispatchMouse(InteractiveObject* target, const char* type, Travel travel,
                                 InteractiveObject* related) {
    // Converted anew for each event, because an earlier listener may have moved the target. The
    // button flag is also read at this moment, so hover events sent during a press still carry
    // false.
    Point local = target->globalToLocal(m_position);
    MouseEvent event(type, travel == Travel::Bubbles, m_position.x, m_position.y, local.x, local.y, m_down);
    event.relatedObject = related;
    target->dispatchEvent(event);
}

// Sends out and roll out to the old side, then roll over and over to the new one. Moving from A to
// B inside the same parent P gives the chains A, P, stage and B, P, stage; both walks stop at P,
// so P gets no roll events. If the old object is gone, no out events are sent and the new chain is
// entered in full.
void PointerInput::updateHover(InteractiveObject* target) {
    auto old = m_hover.lock();
    if (old.get() == target) return;
    // Both ends are held strongly from here on, and m_hover is set before the first dispatch, so a
    // listener that causes another pointer update compares against the new target.
    auto keepNew = refOf(target);
    m_hover = keepNew;
    auto oldChain = chainOf(old.get());
    auto newChain = chainOf(target);
    auto* oldTarget = dynamic_cast<InteractiveObject*>(old.get());
    if (oldTarget) {
        dispatchMouse(oldTarget, MouseEvent::MOUSE_OUT, Travel::Bubbles, target);
        for (DisplayObject* node : oldChain) {
            if (std::find(newChain.begin(), newChain.end(), node) != newChain.end()) break;
            if (auto* io = dynamic_cast<InteractiveObject*>(node))
                dispatchMouse(io, MouseEvent::ROLL_OUT, Travel::StaysOnTarget, target);
        }
    }
    if (!target) return;
    std::vector<InteractiveObject*> entering;
    for (DisplayObject* node : newChain) {
        if (std::find(oldChain.begin(), oldChain.end(), node) != oldChain.end()) break;
        if (auto* io = dynamic_cast<InteractiveObject*>(node)) entering.push_back(io);
    }
    // The chain runs from target to root, so it is walked backwards to let the outer objects roll
    // over before the inner ones.
    for (auto it = entering.rbegin(); it != entering.rend(); ++it)
        dispatchMouse(*it, MouseEvent::ROLL_OVER, Travel::StaysOnTarget, oldTarget);
    dispatchMouse(target, MouseEvent::MOUSE_OVER, Travel::Bubbles, oldTarget);
}

void PointerInput::updateButtonStates(InteractiveObject* target) {
    // The button left behind must be reset here, since the code below touches only the one under
    // the pointer.
    if (auto last = m_stateButton.lock(); last && last.get() != target)
        if (auto* button = dynamic_cast<SimpleButton*>(last.get())) button->setState(SimpleButton::State::Up);
    auto* button = dynamic_cast<SimpleButton*>(target);
    m_stateButton = button ? refOf(button) : nullptr;
    if (!button) return;
    // Down needs the press to have begun on this same button: press A, slide to B and B shows
    // Over; slide back to A still holding and A shows Down again.
    bool pressing = m_down && m_pressed.lock().get() == button;
    button->setState(pressing ? SimpleButton::State::Down : SimpleButton::State::Over);
}

std::shared_ptr<DisplayObject> PointerInput::enter(double x, double y) {
    m_position = {x, y};
    // The drag goes first, so the hit test below sees the dragged object in its new place.
    m_display.drag().pointerMoved(m_position);
    InteractiveObject* target = targetAt(m_position);
    // Taken before the hover events, whose listeners may remove the target from the display list.
    auto protector = refOf(target);
    updateHover(target);
    return protector;
}

void PointerInput::press(double x, double y) {
    m_loop.update([&] {
        auto target = enter(x, y);
        auto* io = static_cast<InteractiveObject*>(target.get());
        // Both fields must be set before updateButtonStates, which reads them to choose Down.
        m_down = true;
        m_pressed = target;
        updateButtonStates(io);
        dispatchMouse(io, MouseEvent::MOUSE_DOWN, Travel::Bubbles);
    });
}

void PointerInput::move(double x, double y) {
    m_loop.update([&] {
        auto target = enter(x, y);
        auto* io = static_cast<InteractiveObject*>(target.get());
        updateButtonStates(io);
        dispatchMouse(io, MouseEvent::MOUSE_MOVE, Travel::Bubbles);
    });
}

void PointerInput::release(double x, double y) {
    m_loop.update([&] {
        auto target = enter(x, y);
        auto* io = static_cast<InteractiveObject*>(target.get());
        // Locked before the reset so the click test still has the object, while the button state
        // and MOUSE_UP already see the button as released.
        auto pressed = m_pressed.lock();
        m_down = false;
        m_pressed.reset();
        updateButtonStates(io);
        dispatchMouse(io, MouseEvent::MOUSE_UP, Travel::Bubbles);
        // Press on A and release on B sends mouseUp to B and releaseOutside to A, with no click.
        // If the pressed object has died, neither click nor releaseOutside is sent.
        if (pressed && pressed == target) {
            dispatchMouse(io, MouseEvent::CLICK, Travel::Bubbles);
        } else if (auto* was = dynamic_cast<InteractiveObject*>(pressed.get())) {
            dispatchMouse(was, MouseEvent::RELEASE_OUTSIDE, Travel::StaysOnTarget);
        }
    });
}

// One willing object anywhere from the hovered one up to the root is enough; a hovered object that
// has gone gives an empty chain and so false.
bool PointerInput::wantsHandCursor() const {
    for (DisplayObject* node : chainOf(m_hover.lock().get())) {
        if (auto* sprite = dynamic_cast<Sprite*>(node); sprite && sprite->buttonMode() && sprite->useHandCursor())
            return true;
        if (auto* button = dynamic_cast<SimpleButton*>(node); button && button->enabled() && button->useHandCursor())
            return true;
    }
    return false;
}

} // namespace rt
