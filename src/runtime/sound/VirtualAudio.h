#pragma once

#include "runtime/core/TimerQueue.h"
#include "runtime/sound/AudioBackend.h"
#include "runtime/sound/PlaybackSpan.h"

#include <map>

namespace rt {

class RunLoop;

// A silent mixer that keeps time: each sound's length comes from its WAV or OGG header, and a channel ends when
// the runtime's clock reaches the end of its playback, delivered through the runtime's timer queue so that it
// arrives in time order with every other timer. Tests use it with the virtual clock; the desktop runner uses it
// for --mute and when no audio device opens.
class VirtualAudio : public AudioBackend {
public:
    static constexpr int kDefaultChannels = 32;

    // Belongs to the current runtime, whose clock and timers it uses.
    explicit VirtualAudio(int channelCount = kDefaultChannels);
    ~VirtualAudio() override;

    std::optional<LoadedSound> load(std::span<const uint8_t> bytes) override;
    // A sound known only by its length.
    LoadedSound loadWithLength(double lengthMs);
    void unload(SoundId sound) override;
    std::optional<ChannelId> play(const PlayRequest& request) override;
    void stop(ChannelId channel) override;
    void setVolume(ChannelId channel, double volume) override;
    void setPan(ChannelId channel, double pan) override;
    void pauseAll() override;
    void resumeAll() override;
    double position(ChannelId channel) const override;
    void setFinishedHandler(FinishedHandler handler) override { m_finished = std::move(handler); }

    // What a playing channel was last given, for tests of the layers above; none for unknown ids.
    std::optional<double> volume(ChannelId channel) const;
    std::optional<double> pan(ChannelId channel) const;
    // Channels playing (or paused) and sounds loaded now.
    int playingCount() const { return int(m_channels.size()); }
    size_t loadedCount() const { return m_lengths.size(); }

private:
    struct Channel {
        PlaybackSpan span;
        double volume;
        double pan;
        TimerQueue::Id completion = 0;
    };

    double now() const;
    void scheduleCompletion(ChannelId id, Channel& channel);
    void finish(ChannelId id);

    RunLoop& m_runtime;
    int m_channelCount;
    std::map<SoundId, double> m_lengths;
    std::map<ChannelId, Channel> m_channels;
    SoundId m_nextSound = 0;
    ChannelId m_nextChannel = 0;
    FinishedHandler m_finished;
};

} // namespace rt
