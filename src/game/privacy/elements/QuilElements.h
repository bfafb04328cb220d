#pragma once

namespace game {

class PopupElementFactory;

// The popup element kinds of the consent popups, by name prefix: "pic", "vec", "txt", "btn", "prtask",
// "agebtns9", "agebtns20" and "scroll".
class QuilElements {
public:
    // Gives the factory a maker for each kind.
    static void registerAll(PopupElementFactory& factory);
};

} // namespace game
