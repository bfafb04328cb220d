/*
 * Forwards a playback's controls to the mixer while it plays and answers from its own stored state
 * afterwards. The mixer is held weakly, so each call locks it first and does without it once it is
 * gone.
 */
#include "runtime/sound/SoundChannel.h"

#include "runtime/sound/SoundBuffer.h"
#include "runtime/sound/SoundMixer.h"

namespace rt {

SoundChannel::SoundChannel(std::weak_ptr<SoundMixer> mixer, AudioBackend::ChannelId id,
                           std::shared_ptr<SoundBuffer> buffer, SoundTransform transform)
    : m_mixer(std::move(mixer)), m_id(id), m_buffer(std::move(buffer)), m_lengthMs(m_buffer->lengthMs()),
      m_transform(transform) {}

double SoundChannel::position() const {
    if (!m_playing) return m_endPosition;
    auto mixer = m_mixer.lock();
    return mixer ? mixer->position(*this) : m_endPosition;
}

void SoundChannel::stop() {
    if (!m_playing) return;
    if (auto mixer = m_mixer.lock()) mixer->stop(*this);
}

void SoundChannel::setSoundTransform(const SoundTransform& transform) {
    // Stored first, because applyTransform reads it back from this channel.
    m_transform = transform;
    if (!m_playing) return;
    if (auto mixer = m_mixer.lock()) mixer->applyTransform(*this);
}

void SoundChannel::markEnded(double position) {
    m_playing = false;
    m_endPosition = position;
    // An ended channel never plays again; its sound's data may go.
    m_buffer.reset();
}

void SoundChannel::endByItself() {
    // Marked ended before the event goes out, so a listener already sees playing() false and
    // position() at the full length.
    markEnded(m_lengthMs);
    dispatchEvent(Event(Event::SOUND_COMPLETE));
}

} // namespace rt
