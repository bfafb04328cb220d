#pragma once

#include "runtime/display/MovieClip.h"

namespace game {

// An invisible, tappable hotspot of the art: on its first frame it turns fully transparent and shows the hand
// cursor. Whoever uses it subscribes to its taps.
class Arrow : public rt::MovieClip {
public:
    // Registers the first frame's set-up.
    void onConstruct() override;
};

} // namespace game
