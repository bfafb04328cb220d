#pragma once

#include <string>

namespace game {

class MusicController;

// The player's sound choices, kept across runs in the local store "soundSettings": whether the music is switched
// on and the volume of the slider. A first run (or a store that holds something else) gets music on at half volume,
// where the slider starts.
struct SoundSettings {
    static constexpr const char* STORE_NAME = "soundSettings";
    static constexpr double FIRST_VOLUME = 0.5;

    bool musicOn = true;
    double volume = FIRST_VOLUME;

    // What the store holds; defaults for what is missing or not a choice (a volume outside 0 to 1 is clamped).
    static SoundSettings load();
    // Keeps the controller's current switch and volume in the store.
    static void keep(const MusicController& music);
};

} // namespace game
