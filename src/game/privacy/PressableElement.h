#pragma once

namespace rt {
class DisplayObject;
}

namespace game {

// What "the player can act" means on a consent popup, in one place: an element that is on the stage, shown all the
// way up (every ancestor visible and letting pointer events through to it), with finite, non-empty bounds that
// overlap the stage, and that carries a press list itself or in a part of it (a button, a text's link). Alpha does
// not count: a link's overlay button is fully transparent and still takes presses.
class PressableElement {
public:
    // Whether the element, or one of its parts, is something the player can press.
    static bool reachable(const rt::DisplayObject& element);
};

} // namespace game
