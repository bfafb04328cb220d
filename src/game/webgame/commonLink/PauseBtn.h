#pragma once

#include "runtime/display/MovieClip.h"

namespace rt {
class MouseEvent;
}

namespace game {

// The pause button placed by the art in the cooking scenes: every tap asks the menu, over the bus, for its pause
// panel.
class PauseBtn : public rt::MovieClip {
public:
    // The menu panel a tap asks for.
    static constexpr int PAUSE_PANEL = 2;

    // Shows the hand cursor and follows its own taps.
    void onConstruct() override;

private:
    void onClick(rt::MouseEvent& event);
};

} // namespace game
