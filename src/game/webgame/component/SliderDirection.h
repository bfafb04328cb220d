#pragma once

namespace game {

// The directions a slider can run in. The game's slider always runs horizontally and has no setting for it.
class SliderDirection {
public:
    static constexpr const char* HORIZONTAL = "horizontal";
    static constexpr const char* VERTICAL = "vertical";
};

} // namespace game
