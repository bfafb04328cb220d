#pragma once

#include "runtime/display/MovieClip.h"

namespace rt {
class MouseEvent;
}

namespace game {

// The more-games button placed by the art: every tap asks the root, over the bus, to open the more-games screen.
class BtnMoreGame : public rt::MovieClip {
public:
    // Shows the hand cursor and follows its own taps.
    void onConstruct() override;

private:
    void onClick(rt::MouseEvent& event);
};

} // namespace game
