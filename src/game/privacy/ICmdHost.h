#pragma once

#include "runtime/core/Value.h"

#include <optional>
#include <string>

namespace game {

// The popup runtime as consent commands see it: the element table of the current popup, and the runtime's own
// actions (moving between popups, saving the value table, the settings menu's consent button). The popup runtime
// implements it; commands never reach elements or storage any other way.
//
// NOTE: gotoPopup may clear the element table and build another popup, running the new elements' own command lists
// (through the same interpreter) before it returns; after it, names resolve against the new popup.
class ICmdHost {
public:
    virtual ~ICmdHost() = default;

    // Whether the current popup has an element of that name; "this" (the popup container) is always there.
    virtual bool hasElement(const std::string& name) const = 0;
    // Reads a property of the named element by a dotted path (every segment but the last a property or named child,
    // reached in turn); none when the element or any segment is missing.
    virtual std::optional<rt::Value> getElementProperty(const std::string& name, const std::string& path) const = 0;
    // Sets a property of the named element by a dotted path; a last segment "frameS" or "frameP" sends the clip the
    // rest of the path reaches to the frame the value names (number or label) and stops or plays it. False when the
    // path reaches nothing or the value does not fit; nothing changes then.
    virtual bool setElementProperty(const std::string& name, const std::string& path, const rt::Value& value) = 0;
    // "game" leaves the popups, "privacy" shows the privacy panel, any other name shows the popup of that name.
    virtual void gotoPopup(const std::string& name) = 0;
    // Has the consent value table written to the local store (the host may gather several saves into one write).
    virtual void save() = 0;
    // Sets the horizontal scale of the settings menu's consent button (0 hides it).
    virtual void setConsentButtonScaleX(double scale) = 0;
};

} // namespace game
