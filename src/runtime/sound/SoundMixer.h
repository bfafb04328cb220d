#pragma once

#include "runtime/core/Object.h"
#include "runtime/sound/AudioBackend.h"
#include "runtime/sound/SoundTransform.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace rt {

class SoundBuffer;
class SoundChannel;

// The run's mixer: owns the audio back end (a VirtualAudio until the runner sets another), keeps every playing
// channel alive until it ends or is stopped, applies the global sound transform on top of each channel's own, and
// turns the back end's "finished" reports into SOUND_COMPLETE on the channel. One per runtime, made through the
// runtime's singleton registry (SoundMixer::current()).
class SoundMixer : public Object {
public:
    using Bytes = std::vector<uint8_t>;

    SoundMixer();
    ~SoundMixer() override;

    // The current runtime's mixer, made on first use.
    static SoundMixer& current();

    // Moves to another back end: every channel is stopped (no completion) and sounds decode again on next play.
    void setBackend(std::shared_ptr<AudioBackend> backend);
    // The back end in use (a VirtualAudio until the runner sets one).
    AudioBackend& backend() const { return *m_backend; }

    // Stops every playing channel; none of them sends SOUND_COMPLETE.
    void stopAll();
    // Holds every playing channel and lets them go on (app focus).
    void pauseAll();
    void resumeAll();
    // The volume and pan applied on top of every channel's own (volume 0 mutes all).
    const SoundTransform& soundTransform() const { return m_transform; }
    void setSoundTransform(const SoundTransform& transform);
    // Channels playing now (paused ones included).
    size_t playingCount() const { return m_playing.size(); }

    // --- for Sound and SoundChannel ---
    // The decoded form of the bytes in the current back end, shared while anyone holds it; none if they are not
    // a playable sound.
    std::shared_ptr<SoundBuffer> decode(const std::shared_ptr<const Bytes>& bytes);
    // Starts a playback of the buffer; none when no channel is free.
    std::shared_ptr<SoundChannel> start(const std::shared_ptr<SoundBuffer>& buffer, double startMs, int loops,
                                        const SoundTransform& transform);
    void stop(SoundChannel& channel);
    // Sends a channel's transform, combined with the global one, to the back end.
    void applyTransform(const SoundChannel& channel);
    double position(const SoundChannel& channel) const;

private:
    struct Decoded {
        std::weak_ptr<const Bytes> bytes;
        std::weak_ptr<SoundBuffer> buffer;
    };

    SoundTransform combined(const SoundTransform& own) const;
    void listenToBackend();
    void channelFinished(uint64_t generation, AudioBackend::ChannelId id);

    std::shared_ptr<AudioBackend> m_backend;
    uint64_t m_generation = 0; // tells reports of an earlier back end apart
    SoundTransform m_transform;
    std::map<AudioBackend::ChannelId, std::shared_ptr<SoundChannel>> m_playing;
    std::map<const Bytes*, Decoded> m_decoded;
};

} // namespace rt
