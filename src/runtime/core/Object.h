#pragma once

#include <memory>
#include <string>

namespace rt {

// The root of every runtime object a Value can refer to: display objects, timers, sounds, game records.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;

    // The name of the object's kind: for art objects the symbol's type name, else the class name.
    virtual std::string typeName() const { return "Object"; }
};

// Makes a shared object of type T; the one way to create runtime objects, so that shared_from_this works.
template <class T, class... Args> std::shared_ptr<T> make(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

} // namespace rt
