#pragma once

#include "webgame/utils/EventMap.h"

#include "runtime/core/Value.h"
#include "runtime/display/MovieClip.h"

#include <optional>
#include <string>

namespace rt {
class MouseEvent;
}

namespace game {

// The mid-loading clip between two steps: its child "loading_mc" plays once, and on its last frame the button
// "nextbtn" waits for a tap that takes the clip away and sends the kept bus event on.
class MidLoading : public rt::MovieClip {
public:
    // Keeps what to send, plays "loading_mc" from its first frame and waits for its last.
    void start(rt::Value data, std::optional<std::string> dataType, std::string eventType);

private:
    void onLoadingEnd();
    void onNext(rt::MouseEvent& event);

    rt::Value m_data;
    std::optional<std::string> m_dataType;
    std::string m_eventType;
    EventMap m_eventMap;
};

} // namespace game
