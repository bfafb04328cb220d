#include "steps/help/Step14Help.h"

#include "cooking/RowCutUtils.h"
#include "steps/StepScene.h"
#include "webgame/handler/HandlerAction.h"

#include "runtime/core/WhileAlive.h"
#include "runtime/display/MovieClip.h"
#include "runtime/run/Runtime.h"
#include "runtime/time/Tween.h"

#include <cmath>
#include <stdexcept>

namespace game {

void Step14Help::setData(std::shared_ptr<rt::MovieClip> container, std::function<void()> callback) {
    m_container = std::move(container);
    m_callback = std::move(callback);
    nextBoard();
}

rt::DisplayObject* Step14Help::knife(rt::MovieClip& board) { return board.getChildByName("knif"); }

void Step14Help::nextBoard() {
    m_currentIndex += 1;
    if (m_currentIndex > m_container->totalFrames()) {
        if (m_callback) m_callback();
        return;
    }
    m_container->gotoAndStop(m_currentIndex);
    auto* board = dynamic_cast<rt::MovieClip*>(m_container->numChildren() > 0 ? m_container->getChildAt(0) : nullptr);
    if (!board)
        throw std::runtime_error("art: board " + std::to_string(m_currentIndex) + " of " + m_container->typeName() +
                                 " has no cutting clip");
    slideIn(*board);
}

// The board comes in from the left and settles, with a little overshoot, where the art put it (at a whole unit).
void Step14Help::slideIn(rt::MovieClip& board) {
    board.setVisible(true);
    const double restX = std::trunc(board.x());
    board.setX(restX - SLIDE_DISTANCE);
    if (rt::DisplayObject* knif = knife(board)) knif->setVisible(false);
    auto shared = board.self<rt::MovieClip>();
    rt::Tween::to(shared, SLIDE_SECONDS, {{"x", restX}}, rt::Easing::backOut,
                  rt::whileAlive(*this, [shared](Step14Help& self) { self.startCutting(shared); }));
}

void Step14Help::startCutting(const std::shared_ptr<rt::MovieClip>& board) {
    if (rt::DisplayObject* knif = knife(*board)) knif->setVisible(true);
    m_help = rt::make<cooking::RowCutUtils>();
    m_help->setData(board,
                    HandlerAction::make(rt::whileAlive(*this, [board](Step14Help& self) { self.slideOut(board); })));
    // The board stands on its first cut, which its tool armed when it was made; its script was installed only now
    // and must still run for that frame, or the knife would not follow the pointer for the first cut.
    if (board->currentFrame() <= board->totalFrames() - 2)
        rt::Runtime::current()->queueFrameScript(board.get(), board->currentFrame() - 1);
}

void Step14Help::slideOut(const std::shared_ptr<rt::MovieClip>& board) {
    const double restX = std::trunc(board->x());
    rt::Tween::to(board, SLIDE_SECONDS, {{"x", restX + SLIDE_DISTANCE}}, rt::Easing::quadOut,
                  rt::whileAlive(*this, [board, restX](Step14Help& self) {
                      board->setX(restX);
                      board->setVisible(false);
                      self.nextBoard();
                  }));
}

} // namespace game
