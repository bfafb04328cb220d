#pragma once

#include "runtime/core/Object.h"
#include "runtime/events/Event.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

namespace rt {

// A callable with identity. Listener::of(obj, &T::method) compares equal for the same object and method, so it can
// be removed by making it again; a listener made from a function carries a fresh id that its maker keeps.
// A method listener never owns its object: when the object is a runtime Object that has gone, the listener is
// dropped instead of called.
class Listener {
public:
    using Fn = std::function<void(Event&)>;

    Listener() = default;
    Listener(Fn fn) : m_fn(std::move(fn)), m_id(nextId()) {}
    template <class F,
              class = std::enable_if_t<std::is_invocable_v<F, Event&> && !std::is_same_v<std::decay_t<F>, Listener>>>
    Listener(F f) : Listener(Fn(std::move(f))) {}

    // A listener that calls obj->method(event); E may be a subclass of Event (the event is cast, and a listener
    // given an event of another class is not called).
    template <class T, class E> static Listener of(T* obj, void (T::*method)(E&)) {
        Listener l;
        l.m_fn = [obj, method](Event& e) {
            if constexpr (std::is_same_v<E, Event>) {
                (obj->*method)(e);
            } else if (auto* typed = dynamic_cast<E*>(&e)) {
                (obj->*method)(*typed);
            }
        };
        l.m_object = obj;
        l.m_method = methodKey(method);
        if constexpr (std::is_base_of_v<Object, T>) l.m_owner = static_cast<Object*>(obj)->weak_from_this();
        l.m_guarded = !l.m_owner.expired();
        return l;
    }

    explicit operator bool() const { return static_cast<bool>(m_fn); }
    // False when the listener's object is a runtime Object that no longer exists.
    bool alive() const { return !m_guarded || !m_owner.expired(); }
    void operator()(Event& e) const {
        if (m_fn && alive()) m_fn(e);
    }
    bool operator==(const Listener& o) const {
        if (m_object || o.m_object) return m_object == o.m_object && m_method == o.m_method;
        return m_id != 0 && m_id == o.m_id;
    }
    uint64_t id() const { return m_id; }

private:
    template <class M> static std::string methodKey(M method) {
        std::string key(typeid(M).name());
        char bytes[sizeof(M)];
        std::memcpy(bytes, &method, sizeof(M));
        key.append(bytes, sizeof(M));
        return key;
    }
    static uint64_t nextId() {
        static uint64_t counter = 0;
        return ++counter;
    }

    Fn m_fn;
    uint64_t m_id = 0;
    const void* m_object = nullptr;
    std::string m_method;
    std::weak_ptr<Object> m_owner;
    bool m_guarded = false;
};

} // namespace rt
