/*
 * Picks the adapter by the object's runtime type; a null object fails the cast and gets no adapter
 * either.
 */
#include "runtime/time/TweenTarget.h"

#include "runtime/display/DisplayObject.h"
#include "runtime/time/DisplayTweenTarget.h"

namespace rt {

std::unique_ptr<TweenTarget> TweenTarget::forObject(const std::shared_ptr<Object>& object) {
    if (auto display = std::dynamic_pointer_cast<DisplayObject>(object))
        return std::make_unique<DisplayTweenTarget>(display);
    return nullptr;
}

} // namespace rt
