/*
 * Simulates playback with timers instead of samples: a loaded sound is reduced to a length, and a
 * playing channel is a map entry holding its time span and the timer for its end. Playing adds the
 * entry and schedules that timer, which removes the entry and reports the end; stopping removes it
 * and cancels the timer, so nothing is reported. Pausing cancels the timers and resuming schedules
 * new ones. Volume and pan are only stored.
 */
#include "runtime/sound/VirtualAudio.h"

#include "runtime/core/RunLoop.h"
#include "runtime/sound/SoundFormat.h"

#include <stdexcept>

namespace rt {

namespace {
RunLoop& currentRuntime() {
    RunLoop* runtime = RunLoop::current();
    if (!runtime) throw std::logic_error("VirtualAudio needs a current runtime");
    return *runtime;
}
} // namespace

VirtualAudio::VirtualAudio(int channelCount) : m_runtime(currentRuntime()), m_channelCount(channelCount) {}

VirtualAudio::~VirtualAudio() {
    // The pending completions call back into this object; the timer queue outlives it.
    for (auto& [id, channel] : m_channels)
        m_runtime.timers().cancel(channel.completion);
}

double VirtualAudio::now() const { return m_runtime.getTimer(); }

std::optional<AudioBackend::LoadedSound> VirtualAudio::load(std::span<const uint8_t> bytes) {
    auto length = SoundFormat::lengthMs(bytes);
    if (!length) return std::nullopt;
    return loadWithLength(*length);
}

AudioBackend::LoadedSound VirtualAudio::loadWithLength(double lengthMs) {
    // Ids start at 1, so the default PlayRequest sound of 0 is never a loaded one.
    SoundId id = ++m_nextSound;
    m_lengths[id] = lengthMs;
    return {id, lengthMs};
}

// Channels already playing keep their own copy of the length in their span.
void VirtualAudio::unload(SoundId sound) { m_lengths.erase(sound); }

std::optional<AudioBackend::ChannelId> VirtualAudio::play(const PlayRequest& request) {
    auto length = m_lengths.find(request.sound);
    // Paused channels still count towards the limit.
    if (length == m_lengths.end() || playingCount() >= m_channelCount) return std::nullopt;
    ChannelId id = ++m_nextChannel;
    Channel& channel = m_channels
                           .emplace(id, Channel{PlaybackSpan(length->second, request.startMs, request.loops, now()),
                                                request.volume, request.pan})
                           .first->second;
    scheduleCompletion(id, channel);
    return id;
}

// A 1000 ms sound started at 250 with 2 loops lasts 750 + 1000 = 1750 ms; resumed after 500 ms of
// play, it is due 1250 ms from now.
void VirtualAudio::scheduleCompletion(ChannelId id, Channel& channel) {
    channel.completion =
        m_runtime.timers().schedule(now() + channel.span.remainingMs(now()), [this, id] { finish(id); });
}

void VirtualAudio::finish(ChannelId id) {
    // Erased before the handler runs, so a sound started from the handler finds this channel free.
    m_channels.erase(id);
    if (m_finished) m_finished(id);
}

void VirtualAudio::stop(ChannelId id) {
    auto it = m_channels.find(id);
    if (it == m_channels.end()) return;
    m_runtime.timers().cancel(it->second.completion);
    m_channels.erase(it);
}

void VirtualAudio::setVolume(ChannelId id, double volume) {
    if (auto it = m_channels.find(id); it != m_channels.end()) it->second.volume = volume;
}

void VirtualAudio::setPan(ChannelId id, double pan) {
    if (auto it = m_channels.find(id); it != m_channels.end()) it->second.pan = pan;
}

void VirtualAudio::pauseAll() {
    for (auto& [id, channel] : m_channels) {
        if (channel.span.paused()) continue;
        channel.span.pause(now());
        m_runtime.timers().cancel(channel.completion);
    }
}

void VirtualAudio::resumeAll() {
    for (auto& [id, channel] : m_channels) {
        // Rescheduling a running channel would overwrite its timer id and leave the earlier timer
        // pending.
        if (!channel.span.paused()) continue;
        channel.span.resume(now());
        scheduleCompletion(id, channel);
    }
}

double VirtualAudio::position(ChannelId id) const {
    auto it = m_channels.find(id);
    // An erased channel reads 0, so callers take the position before they stop it.
    return it == m_channels.end() ? 0 : it->second.span.position(now());
}

std::optional<double> VirtualAudio::volume(ChannelId id) const {
    auto it = m_channels.find(id);
    if (it == m_channels.end()) return std::nullopt;
    return it->second.volume;
}

std::optional<double> VirtualAudio::pan(ChannelId id) const {
    auto it = m_channels.find(id);
    if (it == m_channels.end()) return std::nullopt;
    return it->second.pan;
}

} // namespace rt
