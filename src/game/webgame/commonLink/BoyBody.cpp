/*
 * Poses the figure when a bus event arrives and puts it back after a timed wait. Each new pose
 * cancels the pending return and starts the wait again, so an earlier pose's timer cannot cut a
 * later pose short. m_timeId carries the pending timer between these steps.
 */
#include "webgame/commonLink/BoyBody.h"

#include "webgame/API.h"
#include "webgame/common/GameType.h"

#include "runtime/time/Timeouts.h"

namespace game {

void BoyBody::onConstruct() {
    stop();
    API::eventListener().add(GameType::SELECT_GOOD, rt::Listener::of(this, &BoyBody::onSelectGood));
    addEventListener(rt::Event::REMOVED_FROM_STAGE, rt::Listener::of(this, &BoyBody::onRemovedFromStage));
    gotoAndStop(TYPE_NORMAL);
}

void BoyBody::onSelectGood(BusEvent& event) {
    gotoAndStop(event.data.toInt32());
    cancelReturn();
    // The wait holds the figure weakly: a figure that has gone is not brought back.
    std::weak_ptr<BoyBody> weakSelf = self<BoyBody>();
    m_timeId = rt::setTimeout(
        [weakSelf] {
            if (auto figure = weakSelf.lock()) {
                // This timer has fired, so its id is dropped; a later cancelReturn then finds
                // nothing to clear.
                figure->m_timeId = 0;
                figure->gotoAndStop(TYPE_NORMAL);
            }
        },
        POSE_MS);
}

void BoyBody::onRemovedFromStage(rt::Event&) {
    API::eventListener().remove(GameType::SELECT_GOOD, rt::Listener::of(this, &BoyBody::onSelectGood));
    removeEventListener(rt::Event::REMOVED_FROM_STAGE, rt::Listener::of(this, &BoyBody::onRemovedFromStage));
}

void BoyBody::cancelReturn() {
    if (m_timeId == 0) return;
    rt::clearTimeout(m_timeId);
    m_timeId = 0;
}

} // namespace game
