#pragma once

namespace game {

// The parts of a slider that can cause a slider event.
class SliderEventClickTarget {
public:
    // The thumb, dragged by the player.
    static constexpr const char* THUMB = "thumb";
    // The track the thumb runs along.
    static constexpr const char* TRACK = "track";
};

} // namespace game
