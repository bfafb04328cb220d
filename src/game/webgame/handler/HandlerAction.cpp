#include "webgame/handler/HandlerAction.h"

namespace game {

HandlerAction::HandlerAction(Fn fn, std::vector<rt::Value> args) : m_fn(std::move(fn)), m_args(std::move(args)) {}

void HandlerAction::excute() {
    if (!m_fn) return;
    // NOTE: the function may dispose of this action (a tool ending itself); run copies so that its captures and
    // arguments outlive the call.
    Fn fn = m_fn;
    std::vector<rt::Value> args = m_args;
    fn(args);
}

void HandlerAction::dispose() {
    m_fn = nullptr;
    m_args.clear();
}

} // namespace game
