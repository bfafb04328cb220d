#pragma once

#include "runtime/events/EventDispatcher.h"
#include "runtime/sound/AudioBackend.h"
#include "runtime/sound/SoundTransform.h"

#include <memory>

namespace rt {

class SoundBuffer;
class SoundMixer;

// One playback of a sound, made by Sound::play. While it plays, the mixer keeps it alive, so a caller may drop
// it and still hear it to the end. When it ends by itself it sends SOUND_COMPLETE once; stopping it (or the
// mixer's stopAll) sends nothing.
class SoundChannel : public EventDispatcher {
public:
    // Made by the mixer for Sound::play.
    SoundChannel(std::weak_ptr<SoundMixer> mixer, AudioBackend::ChannelId id, std::shared_ptr<SoundBuffer> buffer,
                 SoundTransform transform);

    // Milliseconds into the sound now; where it stood when it stopped or ended once it has.
    double position() const;
    // Ends the playback at once, without SOUND_COMPLETE. Does nothing once ended.
    void stop();
    // The channel's own volume and pan (the mixer's global transform applies on top).
    const SoundTransform& soundTransform() const { return m_transform; }
    void setSoundTransform(const SoundTransform& transform);
    // False once it has ended or been stopped.
    bool playing() const { return m_playing; }
    // The back end's name for this playback.
    AudioBackend::ChannelId id() const { return m_id; }

    std::string typeName() const override { return "SoundChannel"; }

private:
    friend class SoundMixer;
    // The mixer's side: the playback is over, at the given position.
    void markEnded(double position);
    // The playback reached its end: sends SOUND_COMPLETE.
    void endByItself();

    std::weak_ptr<SoundMixer> m_mixer;
    AudioBackend::ChannelId m_id;
    std::shared_ptr<SoundBuffer> m_buffer; // decoded data stays while the channel plays it
    double m_lengthMs;
    SoundTransform m_transform;
    bool m_playing = true;
    double m_endPosition = 0;
};

} // namespace rt
