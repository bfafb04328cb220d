/*
 * Plays a loading animation once, waits for a tap and then sends a bus event chosen by the caller.
 * start stores the event's parts and waits for the last frame, onLoadingEnd arms the button, and
 * onNext removes the clip and sends what was stored.
 */
#include "webgame/commonLink/MidLoading.h"

#include "webgame/API.h"
#include "webgame/handler/HandlerAction.h"
#include "webgame/utils/ArtChild.h"
#include "webgame/utils/FrameUtils.h"

#include "runtime/events/MouseEvent.h"

namespace game {

void MidLoading::start(rt::Value data, std::optional<std::string> dataType, std::string eventType) {
    m_data = std::move(data);
    m_dataType = std::move(dataType);
    m_eventType = std::move(eventType);
    auto& loading = artChild<rt::MovieClip>(*this, "loading_mc");
    loading.gotoAndPlay(1);
    std::weak_ptr<MidLoading> weakSelf = self<MidLoading>();
    // The frame index counts from 0, so the last frame is totalFrames() - 1. The weak handle keeps
    // a waiting animation from holding the clip alive.
    FrameUtils::frameHandler(loading, loading.totalFrames() - 1, HandlerAction::make([weakSelf] {
                                 if (auto clip = weakSelf.lock()) clip->onLoadingEnd();
                             }));
}

void MidLoading::onLoadingEnd() {
    auto& loading = artChild<rt::MovieClip>(*this, "loading_mc");
    loading.stop();
    m_eventMap.addListener(&artChild<rt::DisplayObject>(loading, "nextbtn"), rt::MouseEvent::CLICK,
                           rt::Listener::of(this, &MidLoading::onNext));
}

void MidLoading::onNext(rt::MouseEvent&) {
    // The subscription goes first, so a further tap cannot send the event twice.
    m_eventMap.removeAllListener();
    // NOTE: taking the clip off its parent may drop the last reference to it; keep it until the send is done.
    auto protector = self();
    if (parent()) parent()->removeChild(this);
    API::eventListener().send(m_eventType, m_data, m_dataType);
}

} // namespace game
