#pragma once

#include "privacy/IPopupElement.h"

#include "runtime/display/MovieClip.h"

namespace game {

// The container of the current popup's elements; the popup runtime keeps one for its whole life and refills it
// for each popup. It is the element "this" of every popup.
class QuilPopup : public rt::MovieClip, public IPopupElement {
public:
    // Takes every child off the display, the topmost first.
    void dispose() override;

    std::string typeName() const override;
};

} // namespace game
