/*
 * Moves a sprite with the pointer by keeping the offset between them in the coordinates of the
 * sprite's parent. The sprite is held weakly, so a drag ends by itself when the sprite is
 * destroyed.
 */
#include "runtime/display/DragController.h"

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Sprite.h"

#include <algorithm>

namespace rt {

namespace {
Point parentPoint(const Sprite& sprite, Point stagePoint) {
    return sprite.parent() ? sprite.parent()->globalToLocal(stagePoint) : stagePoint;
}
} // namespace

void DragController::start(const std::shared_ptr<Sprite>& sprite, bool lockCenter, std::optional<Rectangle> bounds) {
    m_sprite = sprite;
    m_bounds = bounds;
    Point p = parentPoint(*sprite, m_pointer);
    // With the sprite at x 50 and the pointer at 45, the offset is 5, so a pointer at 60 puts the
    // sprite at 65.
    m_offset = lockCenter ? Point{0, 0} : Point{sprite->x() - p.x, sprite->y() - p.y};
    pointerMoved(m_pointer);
}

void DragController::stop(const Sprite* sprite) {
    if (!sprite || m_sprite.lock().get() == sprite) m_sprite.reset();
}

void DragController::pointerMoved(Point stagePoint) {
    // Recorded even without a drag, because start measures its offset from the last known
    // position.
    m_pointer = stagePoint;
    auto sprite = m_sprite.lock();
    if (!sprite) return;
    Point p = parentPoint(*sprite, stagePoint);
    double x = p.x + m_offset.x, y = p.y + m_offset.y;
    if (m_bounds) {
        // Bounds with a negative size are normalised, as a rectangle from two corners would be.
        double l = std::min(m_bounds->left(), m_bounds->right()), r = std::max(m_bounds->left(), m_bounds->right());
        double t = std::min(m_bounds->top(), m_bounds->bottom()), b = std::max(m_bounds->top(), m_bounds->bottom());
        // The limits apply to the sprite's x and y in its parent's coordinates, not to its edges.
        x = std::clamp(x, l, r);
        y = std::clamp(y, t, b);
    }
    sprite->setX(x);
    sprite->setY(y);
}

} // namespace rt
