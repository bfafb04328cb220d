#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace rt {

// The seam between the runtime's sound objects and a device. A back end decodes sounds, plays them on a fixed
// number of channels and reports channels that ended by themselves. Every call comes from the runtime's thread,
// and the finished handler is called on that thread too, between ticks, as an update of its own: a back end whose
// device reports from another thread hands the report over (see FinishedChannelQueue) and delivers it through the
// runtime, never from the device's thread.
class AudioBackend {
public:
    using SoundId = uint64_t;
    using ChannelId = uint64_t; // unique over the back end's life, never reused
    using FinishedHandler = std::function<void(ChannelId)>;

    // A decoded sound and its length of one pass.
    struct LoadedSound {
        SoundId id;
        double lengthMs;
    };

    // One playback: from startMs to the end, then loops - 1 more passes from the start (0 or 1: once).
    struct PlayRequest {
        SoundId sound = 0;
        double startMs = 0;
        int loops = 1;
        double volume = 1; // 0..1, set before the first sample is heard
        double pan = 0;    // -1..1
    };

    virtual ~AudioBackend() = default;

    // Decodes WAV or OGG Vorbis bytes; none when they are not a sound this back end can play.
    virtual std::optional<LoadedSound> load(std::span<const uint8_t> bytes) = 0;
    // Frees a decoded sound; the caller makes sure no channel still plays it.
    virtual void unload(SoundId sound) = 0;
    // Starts a playback; none when every channel is busy or the sound is unknown.
    virtual std::optional<ChannelId> play(const PlayRequest& request) = 0;
    // Ends a playback at once; its finished handler is not called. Unknown or ended ids are ignored.
    virtual void stop(ChannelId channel) = 0;
    virtual void setVolume(ChannelId channel, double volume) = 0;
    virtual void setPan(ChannelId channel, double pan) = 0;
    // Holds and continues every playing channel (the app going to the background and back).
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    // Milliseconds into the sound where the channel plays now; 0 for unknown ids.
    virtual double position(ChannelId channel) const = 0;
    // Who hears of channels that ended by themselves (replaces the earlier handler).
    virtual void setFinishedHandler(FinishedHandler handler) = 0;
    // Hands over what the device reported since the last call; the runtime's frame hook calls it every tick.
    virtual void pump() {}
};

} // namespace rt
