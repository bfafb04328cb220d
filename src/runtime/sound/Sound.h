#pragma once

#include "runtime/core/Object.h"
#include "runtime/sound/SoundTransform.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {

class SoundBuffer;
class SoundChannel;

// A sound asset (WAV or OGG Vorbis bytes) that can be played any number of times at once. Sounds made from the
// same bytes share one decoded copy in the current runtime's mixer.
class Sound : public Object {
public:
    using Bytes = std::vector<uint8_t>;

    // Decodes the bytes in the current runtime's mixer; null when they are not a playable sound.
    static std::shared_ptr<Sound> fromBytes(std::string name, std::shared_ptr<const Bytes> bytes);
    static std::shared_ptr<Sound> fromBytes(std::string name, Bytes bytes);

    // Use fromBytes.
    Sound(std::string name, std::shared_ptr<const Bytes> bytes, std::shared_ptr<SoundBuffer> buffer);

    // Plays from startMs to the end, then loops - 1 more times from the start (0 or 1: once). Null when the mixer
    // has no free channel.
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0,
                                       std::optional<SoundTransform> transform = std::nullopt);
    // Length of one pass in milliseconds.
    double length() const { return m_lengthMs; }
    const std::string& name() const { return m_name; }

    // The asset's name, as for every art object.
    std::string typeName() const override { return m_name.empty() ? "Sound" : m_name; }

private:
    std::string m_name;
    std::shared_ptr<const Bytes> m_bytes; // kept to decode again after a change of back end
    std::shared_ptr<SoundBuffer> m_buffer;
    double m_lengthMs;
};

} // namespace rt
