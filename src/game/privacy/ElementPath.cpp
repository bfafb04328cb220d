/*
 * Resolves dotted text paths against a tree of display objects, then reads or sets one property on
 * the object reached. Both get and set go through walk, which consumes the path segment by segment
 * with step and hands back the final segment unresolved. For a set, a frame segment branches off
 * to gotoFrame; otherwise the target's own setProperty decides the outcome.
 */
#include "privacy/ElementPath.h"

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace game {

std::optional<rt::Value> ElementPath::get(rt::DisplayObject& start, std::string_view path) {
    std::string_view last;
    rt::DisplayObject* target = walk(start, path, last);
    if (!target) return std::nullopt;
    return target->getProperty(std::string(last));
}

bool ElementPath::set(rt::DisplayObject& start, std::string_view path, const rt::Value& value) {
    std::string_view last;
    rt::DisplayObject* target = walk(start, path, last);
    if (!target) return false;
    // Tested before setProperty, so set never passes these two names on as properties; on a target
    // that is no MovieClip they simply fail.
    if (last == "frameS" || last == "frameP") return gotoFrame(*target, value, last == "frameP");
    // Properties convert the value themselves; one that refuses it by throwing counts as not set.
    try {
        return target->setProperty(std::string(last), value);
    } catch (const std::exception&) {
        return false;
    }
}

rt::DisplayObject* ElementPath::walk(rt::DisplayObject& start, std::string_view path, std::string_view& last) {
    if (path.size() > kMaxPathLength) return nullptr;
    rt::DisplayObject* current = &start;
    size_t dot;
    // For "a.b.scaleX" the loop steps to a, then to b, and leaves "scaleX" in last. A path without
    // a dot skips the loop, so start itself is the target.
    while (current && (dot = path.find('.')) != std::string_view::npos) {
        current = step(*current, path.substr(0, dot));
        path.remove_prefix(dot + 1);
    }
    last = path;
    return current;
}

rt::DisplayObject* ElementPath::step(rt::DisplayObject& from, std::string_view segment) {
    std::string name(segment);
    // A property holding a display object wins over a child of the same name; any other property
    // falls through to the child lookup.
    if (auto property = from.getProperty(name)) {
        if (auto object = property->as<rt::DisplayObject>()) return object.get();
    }
    auto* container = from.asContainer();
    return container ? container->getChildByName(name) : nullptr;
}

bool ElementPath::gotoFrame(rt::DisplayObject& target, const rt::Value& frame, bool play) {
    auto* clip = dynamic_cast<rt::MovieClip*>(&target);
    if (!clip) return false;
    // Description text names a frame by number when it reads as one, else by label.
    double number = frame.toNumber();
    rt::Value where = std::isfinite(number) ? rt::Value(number) : rt::Value(frame.toText());
    try {
        if (play)
            clip->gotoAndPlay(where);
        else
            clip->gotoAndStop(where);
    } catch (const std::invalid_argument&) {
        return false; // no frame of that label
    }
    return true;
}

} // namespace game
