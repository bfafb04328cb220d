#pragma once

#include "webgame/handler/IHandlerAction.h"

#include "runtime/core/Value.h"

#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace game {

// A function together with the arguments to call it with. Either the function takes the arguments as a list of
// runtime values, or make() binds typed arguments to any callable (member functions take their object first).
class HandlerAction : public IHandlerAction {
public:
    using Fn = std::function<void(const std::vector<rt::Value>&)>;

    HandlerAction(Fn fn, std::vector<rt::Value> args = {});

    // An action that calls fn(args...) with copies of the given arguments, in the order given.
    template <class F, class... Args> static std::shared_ptr<HandlerAction> make(F&& fn, Args&&... args) {
        auto bound = [fn = std::forward<F>(fn), tuple = std::make_tuple(std::forward<Args>(args)...)](
                         const std::vector<rt::Value>&) mutable { std::apply(fn, tuple); };
        return std::make_shared<HandlerAction>(Fn(std::move(bound)));
    }

    // Calls the function with the bound arguments; does nothing once disposed. Exceptions pass through.
    void excute() override;
    // Lets go of the function and the arguments.
    void dispose() override;

private:
    Fn m_fn;
    std::vector<rt::Value> m_args;
};

} // namespace game
