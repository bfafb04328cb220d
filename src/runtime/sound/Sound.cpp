/*
 * Turns sound bytes into a playable asset and starts playbacks through the current mixer, decoding
 * again when the mixer's back end has changed.
 */
#include "runtime/sound/Sound.h"

#include "runtime/sound/SoundBuffer.h"
#include "runtime/sound/SoundChannel.h"
#include "runtime/sound/SoundMixer.h"

namespace rt {

std::shared_ptr<Sound> Sound::fromBytes(std::string name, std::shared_ptr<const Bytes> bytes) {
    auto buffer = SoundMixer::current().decode(bytes);
    if (!buffer) return nullptr;
    return make<Sound>(std::move(name), std::move(bytes), std::move(buffer));
}

std::shared_ptr<Sound> Sound::fromBytes(std::string name, Bytes bytes) {
    // The mixer finds shared buffers by the address of the bytes, so this new allocation shares no
    // decoded copy with earlier sounds of equal content.
    return fromBytes(std::move(name), std::make_shared<const Bytes>(std::move(bytes)));
}

Sound::Sound(std::string name, std::shared_ptr<const Bytes> bytes, std::shared_ptr<SoundBuffer> buffer)
    : m_name(std::move(name)), m_bytes(std::move(bytes)), m_buffer(std::move(buffer)),
      m_lengthMs(m_buffer ? m_buffer->lengthMs() : 0) {}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, std::optional<SoundTransform> transform) {
    SoundMixer& mixer = SoundMixer::current();
    // The mixer's start refuses a buffer from another back end. If decoding fails here, m_buffer
    // stays null and the next play tries again.
    if (!m_buffer || !m_buffer->belongsTo(mixer.backend())) m_buffer = mixer.decode(m_bytes);
    if (!m_buffer) return nullptr;
    return mixer.start(m_buffer, startMs, loops, transform.value_or(SoundTransform{}));
}

} // namespace rt
