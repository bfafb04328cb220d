#pragma once

#include "runtime/display/MovieClip.h"

namespace game {

// A clip of the stage-cut group: it turns fully transparent on its first frame, so it takes part in the scene
// only through its shape and position.
class CirlWhirlCut : public rt::MovieClip {
public:
    // Registers the first frame's set-up.
    void onConstruct() override;
};

} // namespace game
