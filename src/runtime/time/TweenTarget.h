#pragma once

#include <memory>
#include <optional>
#include <string>

namespace rt {

class Object;

// What a tween moves: numeric properties of some object, read and written by name. The tween holds its object
// only weakly through this adapter, so a tween never keeps a dead object around. Display objects are the one kind
// supported today; another kind joins by adding an adapter and a case in forObject.
class TweenTarget {
public:
    virtual ~TweenTarget() = default;

    // The tweened object's address, for killTweensOf; still comparable after the object has gone.
    virtual const Object* identity() const = 0;
    // False once the object has gone.
    virtual bool alive() const = 0;
    // The property's number, or none when the object lacks it, it is not a number, or the object has gone.
    virtual std::optional<double> get(const std::string& name) const = 0;
    // Writes the property; false when it could not be written.
    virtual bool set(const std::string& name, double value) = 0;

    // An adapter for the object, or null when objects of its kind cannot be tweened.
    static std::unique_ptr<TweenTarget> forObject(const std::shared_ptr<Object>& object);
};

} // namespace rt
