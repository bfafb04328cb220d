#pragma once

namespace rt {

// How loud a channel (or the whole mixer) plays and where it sits between the speakers.
struct SoundTransform {
    double volume = 1; // 0 silent .. 1 full
    double pan = 0;    // -1 left .. 0 centre .. 1 right

    bool operator==(const SoundTransform&) const = default;
};

} // namespace rt
