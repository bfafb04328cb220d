#pragma once

#include "privacy/IPopupElement.h"

#include <string>

namespace game {

// A popup element with a per-frame command list, which the popup runtime runs on every frame tick while the
// element's popup is shown.
class IPopupEnterFramable : public IPopupElement {
public:
    // The per-frame command list; empty when there is none.
    virtual const std::string& onEf() const = 0;
    // Replaces the per-frame command list.
    virtual void setOnEf(std::string list) = 0;
};

} // namespace game
