#pragma once

#include "webgame/common/BusEventListener.h"

#include <memory>

namespace game {

// Holds the game's one event bus. It lives in the current runtime: made on first use, gone with the run.
class API {
public:
    API();

    // The bus of the current run.
    static BusEventListener& eventListener();

private:
    std::shared_ptr<BusEventListener> m_eventListener;
};

} // namespace game
