#pragma once

#include "runtime/time/TweenTarget.h"

#include <memory>

namespace rt {

class DisplayObject;

// Tweens a display object through its reflective properties (x, y, alpha, scaleX, rotation, width…).
class DisplayTweenTarget : public TweenTarget {
public:
    explicit DisplayTweenTarget(const std::shared_ptr<DisplayObject>& object);

    const Object* identity() const override { return m_identity; }
    bool alive() const override { return !m_object.expired(); }
    std::optional<double> get(const std::string& name) const override;
    bool set(const std::string& name, double value) override;

private:
    std::weak_ptr<DisplayObject> m_object;
    const Object* m_identity;
};

} // namespace rt
