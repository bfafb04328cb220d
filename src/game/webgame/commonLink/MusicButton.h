#pragma once

#include "runtime/display/MovieClip.h"

namespace rt {
class MouseEvent;
}

namespace game {

// The music button on the root's game frame ("btnMusic"): a tap switches the background music (and the effect
// sounds) off or on through the sound controller and keeps the choice for the next run; its "iconOff" child, the
// struck-through note, shows while the music is off.
class MusicButton : public rt::MovieClip {
public:
    // Shows the hand cursor, follows its own taps and shows the controller's state.
    void onConstruct() override;
    // Shows the controller's current state (after the stored choice was applied at start).
    void refresh();

private:
    void onClick(rt::MouseEvent& event);
};

} // namespace game
