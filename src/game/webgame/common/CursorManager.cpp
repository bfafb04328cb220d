/*
 * Tracks controls in two weak lists and switches between the hand item and the system pointer as
 * the pointer enters and leaves them. The public calls pick a list and pass it to the shared add,
 * remove and clear, which pair each listing with follow or unfollow. Both lists use the same three
 * listeners, and a control leaving the stage is dropped from both.
 */
#include "webgame/common/CursorManager.h"

#include "runtime/display/DisplayObject.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/input/Mouse.h"
#include "runtime/run/Runtime.h"

#include <algorithm>

namespace game {

CursorManager& CursorManager::getInstance() { return rt::Runtime::current()->singleton<CursorManager>(); }

void CursorManager::addStatic(rt::DisplayObject& control) { add(m_static, control); }
void CursorManager::addDynamic(rt::DisplayObject& control) { add(m_dynamic, control); }
void CursorManager::removeStatic(rt::DisplayObject& control) { remove(m_static, control); }
void CursorManager::removeDynamic(rt::DisplayObject& control) { remove(m_dynamic, control); }
void CursorManager::clearAllStatic() { clear(m_static); }
void CursorManager::clearAllDynamic() { clear(m_dynamic); }

void CursorManager::addHandsItem(std::shared_ptr<rt::DisplayObject> item) {
    m_handsItem = std::move(item);
    // Without a hand item the enter and leave handlers return at once, so a system pointer hidden
    // by an earlier leave would stay hidden if it were not shown here.
    if (!m_handsItem) rt::Mouse::show();
}

void CursorManager::add(Registry& registry, rt::DisplayObject& control) {
    // Controls that went without leaving the stage leave only an empty entry; drop those first.
    std::erase_if(registry, [](const std::weak_ptr<rt::DisplayObject>& e) { return e.expired(); });
    if (indexOf(registry, &control) < 0) registry.push_back(control.self());
    // Runs even for a control already listed; the dispatcher keeps one subscription per handler
    // and type, so repeats do not stack up.
    follow(control);
}

void CursorManager::remove(Registry& registry, rt::DisplayObject& control) {
    int index = indexOf(registry, &control);
    if (index < 0) return;
    unfollow(control);
    registry.erase(registry.begin() + index);
}

void CursorManager::clear(Registry& registry) {
    Registry old;
    // The registry is empty before the first control is unfollowed, and the loop walks a local
    // list that no handler can change.
    old.swap(registry);
    for (auto& entry : old)
        if (auto control = entry.lock()) unfollow(*control);
}

void CursorManager::follow(rt::DisplayObject& control) {
    control.addEventListener(rt::MouseEvent::ROLL_OVER, rt::Listener::of(this, &CursorManager::onPointerEnter));
    control.addEventListener(rt::MouseEvent::ROLL_OUT, rt::Listener::of(this, &CursorManager::onPointerLeave));
    control.addEventListener(rt::Event::REMOVED_FROM_STAGE, rt::Listener::of(this, &CursorManager::onLeaveStage));
}

void CursorManager::unfollow(rt::DisplayObject& control) {
    control.removeEventListener(rt::MouseEvent::ROLL_OVER, rt::Listener::of(this, &CursorManager::onPointerEnter));
    control.removeEventListener(rt::MouseEvent::ROLL_OUT, rt::Listener::of(this, &CursorManager::onPointerLeave));
    control.removeEventListener(rt::Event::REMOVED_FROM_STAGE, rt::Listener::of(this, &CursorManager::onLeaveStage));
}

// Gives the position in the list, or -1 when absent. An entry whose control is gone locks to null
// and so never matches a live control.
int CursorManager::indexOf(const Registry& registry, const rt::DisplayObject* control) {
    auto it = std::find_if(registry.begin(), registry.end(),
                           [control](const std::weak_ptr<rt::DisplayObject>& e) { return e.lock().get() == control; });
    return it == registry.end() ? -1 : static_cast<int>(it - registry.begin());
}

void CursorManager::onPointerEnter(rt::Event&) {
    if (!m_handsItem) return;
    m_handsItem->setVisible(false);
    rt::Mouse::show();
}

void CursorManager::onPointerLeave(rt::Event&) {
    if (!m_handsItem) return;
    m_handsItem->setVisible(true);
    rt::Mouse::hide();
}

void CursorManager::onLeaveStage(rt::Event& event) {
    auto* control = event.currentTargetAs<rt::DisplayObject>();
    if (!control) return;
    unfollow(*control);
    // A control may be in both lists at different positions, so each list is searched separately.
    if (int i = indexOf(m_static, control); i >= 0) m_static.erase(m_static.begin() + i);
    if (int i = indexOf(m_dynamic, control); i >= 0) m_dynamic.erase(m_dynamic.begin() + i);
}

} // namespace game
