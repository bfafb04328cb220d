#pragma once

#include "runtime/core/Value.h"

#include <optional>
#include <string_view>

namespace rt {
class DisplayObject;
}

namespace game {

// Properties of popup elements (and of the popup runtime itself) reached by a dotted path: every segment but the
// last names a property that holds a display object, or else a named child, reached in turn; the last segment is
// the property to read or set. A last segment "frameS" or "frameP" sends the clip the rest of the path reaches to
// the frame the value names (a number, or else a label) and stops it or plays it on. Paths longer than
// kMaxPathLength reach nothing.
class ElementPath {
public:
    static constexpr size_t kMaxPathLength = 256;

    // The property's value; none when a segment reaches nothing or the last one is no property.
    static std::optional<rt::Value> get(rt::DisplayObject& start, std::string_view path);
    // Sets the property from the value by the engine's conversions; false when the path reaches nothing, the
    // property does not exist, or the frame does not exist. Nothing changes then.
    static bool set(rt::DisplayObject& start, std::string_view path, const rt::Value& value);

private:
    // The object the path's segments before the last reach, and the last segment; null when one reaches nothing.
    static rt::DisplayObject* walk(rt::DisplayObject& start, std::string_view path, std::string_view& last);
    static rt::DisplayObject* step(rt::DisplayObject& from, std::string_view segment);
    static bool gotoFrame(rt::DisplayObject& target, const rt::Value& frame, bool play);
};

} // namespace game
