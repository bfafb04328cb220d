/*
 * Ties a decoded sound to its back end and unloads it on destruction, unless that back end has
 * already gone.
 */
#include "runtime/sound/SoundBuffer.h"

namespace rt {

SoundBuffer::SoundBuffer(std::weak_ptr<AudioBackend> backend, AudioBackend::LoadedSound loaded)
    : m_backend(std::move(backend)), m_loaded(loaded) {}

SoundBuffer::~SoundBuffer() {
    if (auto backend = m_backend.lock()) backend->unload(m_loaded.id);
}

bool SoundBuffer::belongsTo(const AudioBackend& backend) const {
    auto owner = m_backend.lock();
    return owner.get() == &backend;
}

} // namespace rt
