#pragma once

#include "runtime/geom/Point.h"
#include "runtime/geom/Rectangle.h"

#include <memory>
#include <optional>

namespace rt {

class Sprite;

// Moves the one dragged sprite with the pointer. Starting another drag ends the first.
class DragController {
public:
    void start(const std::shared_ptr<Sprite>& sprite, bool lockCenter, std::optional<Rectangle> bounds);
    // Ends the drag if `sprite` is the dragged one (or any drag when null).
    void stop(const Sprite* sprite = nullptr);
    Sprite* dragged() const { return m_sprite.lock().get(); }
    // Follows the pointer at a stage position.
    void pointerMoved(Point stagePoint);

private:
    std::weak_ptr<Sprite> m_sprite;
    Point m_offset;
    std::optional<Rectangle> m_bounds;
    Point m_pointer;
};

} // namespace rt
