#include "runtime/sound/SoundMixer.h"

#include "runtime/core/RunLoop.h"
#include "runtime/sound/SoundBuffer.h"
#include "runtime/sound/SoundChannel.h"
#include "runtime/sound/VirtualAudio.h"

#include <algorithm>
#include <stdexcept>

namespace rt {

SoundMixer::SoundMixer() : m_backend(std::make_shared<VirtualAudio>()) {
    listenToBackend();
    // Back ends that hear of finished channels from a device thread hand the reports over once per tick.
    RunLoop::current()->addFrameHook([this] { m_backend->pump(); });
}

SoundMixer::~SoundMixer() {
    // Someone else may still hold the back end; it must not call into this mixer any more.
    stopAll();
    m_backend->setFinishedHandler(nullptr);
}

SoundMixer& SoundMixer::current() {
    RunLoop* runtime = RunLoop::current();
    if (!runtime) throw std::logic_error("sound needs a current runtime");
    return runtime->singleton<SoundMixer>();
}

void SoundMixer::setBackend(std::shared_ptr<AudioBackend> backend) {
    stopAll();
    m_backend->setFinishedHandler(nullptr);
    m_backend = std::move(backend);
    m_decoded.clear();
    ++m_generation;
    listenToBackend();
}

void SoundMixer::listenToBackend() {
    m_backend->setFinishedHandler(
        [this, generation = m_generation](AudioBackend::ChannelId id) { channelFinished(generation, id); });
}

void SoundMixer::stopAll() {
    // Stopping drops the registry's references; keep the channels until all are done.
    auto stopping = std::move(m_playing);
    m_playing.clear();
    for (auto& [id, channel] : stopping) {
        double position = m_backend->position(id);
        // The back end lets go of the playback before the channel lets go of the sound's data.
        m_backend->stop(id);
        channel->markEnded(position);
    }
}

void SoundMixer::pauseAll() { m_backend->pauseAll(); }

void SoundMixer::resumeAll() { m_backend->resumeAll(); }

void SoundMixer::setSoundTransform(const SoundTransform& transform) {
    m_transform = transform;
    for (auto& [id, channel] : m_playing)
        applyTransform(*channel);
}

SoundTransform SoundMixer::combined(const SoundTransform& own) const {
    return {std::clamp(own.volume * m_transform.volume, 0.0, 1.0), std::clamp(own.pan + m_transform.pan, -1.0, 1.0)};
}

std::shared_ptr<SoundBuffer> SoundMixer::decode(const std::shared_ptr<const Bytes>& bytes) {
    if (!bytes) return nullptr;
    std::erase_if(m_decoded, [](const auto& entry) { return entry.second.buffer.expired(); });
    if (auto it = m_decoded.find(bytes.get()); it != m_decoded.end() && it->second.bytes.lock() == bytes)
        return it->second.buffer.lock();
    auto loaded = m_backend->load(*bytes);
    if (!loaded) return nullptr;
    auto buffer = std::make_shared<SoundBuffer>(m_backend, *loaded);
    m_decoded[bytes.get()] = Decoded{bytes, buffer};
    return buffer;
}

std::shared_ptr<SoundChannel> SoundMixer::start(const std::shared_ptr<SoundBuffer>& buffer, double startMs, int loops,
                                                const SoundTransform& transform) {
    if (!buffer || !buffer->belongsTo(*m_backend)) return nullptr;
    SoundTransform heard = combined(transform);
    auto id = m_backend->play({buffer->id(), startMs, loops, heard.volume, heard.pan});
    if (!id) return nullptr;
    auto self = std::static_pointer_cast<SoundMixer>(shared_from_this());
    auto channel = make<SoundChannel>(self, *id, buffer, transform);
    m_playing.emplace(*id, channel);
    return channel;
}

void SoundMixer::stop(SoundChannel& channel) {
    auto it = m_playing.find(channel.id());
    if (it == m_playing.end()) return;
    // NOTE: the registry may hold the last reference to the channel.
    auto protector = std::move(it->second);
    m_playing.erase(it);
    double position = m_backend->position(channel.id());
    m_backend->stop(channel.id());
    channel.markEnded(position);
}

void SoundMixer::applyTransform(const SoundChannel& channel) {
    SoundTransform heard = combined(channel.soundTransform());
    m_backend->setVolume(channel.id(), heard.volume);
    m_backend->setPan(channel.id(), heard.pan);
}

double SoundMixer::position(const SoundChannel& channel) const { return m_backend->position(channel.id()); }

void SoundMixer::channelFinished(uint64_t generation, AudioBackend::ChannelId id) {
    if (generation != m_generation) return;
    auto it = m_playing.find(id);
    if (it == m_playing.end()) return;
    // NOTE: the registry may hold the last reference; the channel must live through its listeners.
    auto channel = std::move(it->second);
    m_playing.erase(it);
    channel->endByItself();
}

} // namespace rt
