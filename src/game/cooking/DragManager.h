#pragma once

#include "runtime/geom/Rectangle.h"

#include <memory>
#include <optional>

namespace rt {
class Sprite;
} // namespace rt

namespace game {

// The one object being dragged across the cooking steps. While it follows the pointer it lets presses, releases
// and clicks through to what lies under it, and afterwards it reacts to the pointer as it did before. Class-wide:
// the state lives in the current run.
class DragManager {
public:
    // Records the clip, the two arguments and the clip's pointer flags, starts the pointer-follow drag, then clears
    // both flags. A second call while a drag runs replaces the record without giving the first clip its flags back:
    // callers stop the first drag themselves.
    static void startDrag(rt::Sprite& clip, bool lockCenter = false,
                          std::optional<rt::Rectangle> bounds = std::nullopt);
    // Ends the recorded clip's drag and gives it back its pointer flags; clears the dragging mark in every case.
    // The clip stays recorded.
    static void stopDrag();
    // Ends the recorded clip's drag, leaving its flags and the dragging mark as they are.
    static void pause();
    // Starts the recorded clip's drag again with the recorded lock-centre flag and bounds.
    static void resume();
    // The clip of the last startDrag, or null.
    static rt::Sprite* getDragMC();
    // True between startDrag and stopDrag.
    static bool isDraging();

    // The run's class-wide state (public only so that the run's singleton registry can make it).
    struct State {
        // Held after stopDrag, so that pause and resume still find it, until the next startDrag.
        std::shared_ptr<rt::Sprite> m_dragMC;
        bool m_lockCenter = false;
        std::optional<rt::Rectangle> m_bounds;
        bool m_mouseChildren = true;
        bool m_mouseEnabled = true;
        bool m_isDragging = false;
    };

private:
    static State& state();
};

} // namespace game
