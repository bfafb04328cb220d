#pragma once

#include "runtime/core/Object.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace rt {

// A function that runs fn on the owner while the owner exists and does nothing afterwards: frame scripts, frame
// hooks, timeouts and tweens outlive the object that armed them, and must not reach it once it is gone. The function
// holds the owner weakly, so it does not keep the owner alive either. fn may be a member function without arguments.
template <class T> std::function<void()> whileAlive(T& owner, std::type_identity_t<std::function<void(T&)>> fn) {
    std::weak_ptr<Object> weak = owner.weak_from_this();
    return [weak, fn = std::move(fn)] {
        if (auto alive = std::dynamic_pointer_cast<T>(weak.lock())) fn(*alive);
    };
}

} // namespace rt
