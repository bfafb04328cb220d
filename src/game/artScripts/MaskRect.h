#pragma once

#include "runtime/display/MovieClip.h"

namespace game {

// The art's mask rectangle: on its first frame it stops taking pointer input, for itself and its children, and
// shows no hand cursor, so that it never catches the taps meant for what it masks.
class MaskRect : public rt::MovieClip {
public:
    // Puts the first-frame script in place.
    void onConstruct() override;
};

} // namespace game
