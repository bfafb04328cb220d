#pragma once

#include <memory>

namespace rt {
class Sound;
class SoundChannel;
} // namespace rt

namespace game {

// The sound controller's record of one effect sound played under a name.
struct SoundItem {
    // The sound asset.
    std::shared_ptr<rt::Sound> sound;
    // Its current playback; a paused record keeps its stopped channel.
    std::shared_ptr<rt::SoundChannel> soundChannel;
    // Where it was paused, in whole milliseconds; 0 at first.
    int position = 0;
    // True while it plays, false while paused.
    bool isRunning = true;
};

} // namespace game
