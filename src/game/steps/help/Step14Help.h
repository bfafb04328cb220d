#pragma once

#include "webgame/interfaces/IDispose.h"

#include "runtime/core/Object.h"

#include <functional>
#include <memory>

namespace rt {
class DisplayObject;
class MovieClip;
} // namespace rt

namespace game {
namespace cooking {
class RowCutUtils;
}

// Runs the cutting boards of a board container one after another: each frame of the container is a board whose
// first child is a cutting clip. A board slides in from the left (its knife hidden meanwhile), is cut under a
// RowCutUtils, slides out to the right and is hidden; after the last board the end function runs.
// Make it with rt::make: tweens and the cutter's end handler reach it only while it exists.
class Step14Help : public rt::Object, public IDispose {
public:
    // How far a board travels on its way in and out, and for how long.
    static constexpr double SLIDE_DISTANCE = 700;
    static constexpr double SLIDE_SECONDS = 0.5;

    // Takes the board container and the end function and brings in the first board at once.
    void setData(std::shared_ptr<rt::MovieClip> container, std::function<void()> callback);
    // Nothing to release: a board under way finishes its slide and its cuts.
    void dispose() override {}

    // Boards brought in so far (the current board's frame number).
    int currentIndex() const { return m_currentIndex; }

    std::string typeName() const override { return "Step14Help"; }

private:
    void nextBoard();
    void slideIn(rt::MovieClip& board);
    void startCutting(const std::shared_ptr<rt::MovieClip>& board);
    void slideOut(const std::shared_ptr<rt::MovieClip>& board);
    static rt::DisplayObject* knife(rt::MovieClip& board);

    std::shared_ptr<rt::MovieClip> m_container;
    int m_currentIndex = 0;
    std::function<void()> m_callback;
    std::shared_ptr<cooking::RowCutUtils> m_help;
};

} // namespace game
