#include "webgame/API.h"

#include "runtime/core/Object.h"
#include "runtime/run/Runtime.h"

namespace game {

// The bus is shared-owned so that a send can keep it alive while handlers run.
API::API() : m_eventListener(rt::make<BusEventListener>()) {}

BusEventListener& API::eventListener() { return *rt::Runtime::current()->singleton<API>().m_eventListener; }

} // namespace game
