/*
 * Keeps one record per run of the dragged clip, its drag arguments and its former pointer flags.
 * startDrag fills the record, pause and resume work from it, and stopDrag uses it to restore the
 * flags.
 */
#include "cooking/DragManager.h"

#include "runtime/display/Sprite.h"
#include "runtime/run/Runtime.h"

namespace game {

DragManager::State& DragManager::state() { return rt::Runtime::current()->singleton<State>(); }

void DragManager::startDrag(rt::Sprite& clip, bool lockCenter, std::optional<rt::Rectangle> bounds) {
    State& s = state();
    s.m_dragMC = clip.self<rt::Sprite>();
    s.m_lockCenter = lockCenter;
    s.m_bounds = bounds;
    // The flags are read before they are cleared below; read afterwards, both would be recorded as
    // false and stopDrag would leave the clip deaf to the pointer.
    s.m_mouseChildren = clip.mouseChildren();
    s.m_mouseEnabled = clip.mouseEnabled();
    clip.startDrag(lockCenter, bounds);
    // The dragged object must not take the pointer events meant for the drop targets beneath it.
    clip.setMouseChildren(false);
    clip.setMouseEnabled(false);
    s.m_isDragging = true;
}

void DragManager::stopDrag() {
    State& s = state();
    if (s.m_dragMC) {
        s.m_dragMC->stopDrag();
        s.m_dragMC->setMouseChildren(s.m_mouseChildren);
        s.m_dragMC->setMouseEnabled(s.m_mouseEnabled);
    }
    s.m_isDragging = false;
}

void DragManager::pause() {
    if (auto& clip = state().m_dragMC) clip->stopDrag();
}

void DragManager::resume() {
    State& s = state();
    if (s.m_dragMC) s.m_dragMC->startDrag(s.m_lockCenter, s.m_bounds);
}

rt::Sprite* DragManager::getDragMC() { return state().m_dragMC.get(); }

// Stays true through a pause, since pause and resume leave the mark alone.
bool DragManager::isDraging() { return state().m_isDragging; }

} // namespace game
