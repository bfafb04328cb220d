#pragma once

#include "runtime/display/MovieClip.h"

namespace game {

// The transparent hotspot of the progress bar art: on its first frame it shows the hand cursor and becomes
// invisible (alpha 0) while staying touchable.
class ProgressHotspot : public rt::MovieClip {
public:
    // Puts the first-frame script in place.
    void onConstruct() override;
};

} // namespace game
