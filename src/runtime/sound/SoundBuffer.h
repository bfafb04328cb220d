#pragma once

#include "runtime/sound/AudioBackend.h"

#include <memory>

namespace rt {

// A sound decoded by one back end, shared by every Sound made from the same bytes and by the channels playing
// it, so that it is decoded once and freed when the last of them lets go. It does not keep its back end alive:
// once the mixer has moved to another back end, the buffer is stale and its owners decode their bytes again.
class SoundBuffer {
public:
    SoundBuffer(std::weak_ptr<AudioBackend> backend, AudioBackend::LoadedSound loaded);
    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    // The back end's name for the decoded sound, and the length of one pass.
    AudioBackend::SoundId id() const { return m_loaded.id; }
    double lengthMs() const { return m_loaded.lengthMs; }
    // True while the back end that decoded it is the given one.
    bool belongsTo(const AudioBackend& backend) const;

private:
    std::weak_ptr<AudioBackend> m_backend;
    AudioBackend::LoadedSound m_loaded;
};

} // namespace rt
