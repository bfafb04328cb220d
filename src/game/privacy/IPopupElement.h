#pragma once

namespace game {

// Something a consent popup is made of (an element, or the popup container itself): the popup runtime disposes
// of it when the popup is cleared.
class IPopupElement {
public:
    virtual ~IPopupElement() = default;

    // Releases what the element subscribed to and what it made.
    virtual void dispose() = 0;
};

} // namespace game
