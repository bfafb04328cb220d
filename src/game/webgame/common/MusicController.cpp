#include "webgame/common/MusicController.h"

#include "webgame/utils/Assets.h"

#include "runtime/core/Trace.h"
#include "runtime/core/Value.h"
#include "runtime/events/Listener.h"
#include "runtime/run/Runtime.h"
#include "runtime/sound/Sound.h"
#include "runtime/sound/SoundChannel.h"

#include <exception>

namespace game {

namespace {

void setChannelVolume(rt::SoundChannel& channel, double volume) {
    rt::SoundTransform transform = channel.soundTransform();
    transform.volume = volume;
    channel.setSoundTransform(transform);
}

// How a channel reads in the log: "null" or "[object SoundChannel]".
std::string channelText(const std::shared_ptr<rt::SoundChannel>& channel) { return rt::Value(channel).toText(); }

// -1 (and any other negative count) plays without end, which the channel takes as its largest count.
int passesFor(int loop) { return loop < 0 ? MusicController::ENDLESS_LOOPS : loop; }

} // namespace

MusicController::MusicController() : m_bgSound(Assets::sound("bgAudio")) {}

MusicController& MusicController::getInstance() { return rt::Runtime::current()->singleton<MusicController>(); }

// --- background music ---

void MusicController::setIsRunning(bool value) {
    if (!m_bgSound) return;
    m_isRunning = value;
    rt::trace("is Running : " + channelText(m_bgChannel));
    if (!m_bgChannel) startBackground();
    // Switched off, the loop keeps playing silently so that switching on resumes the music where it is; switched
    // on, it plays at the player's volume (a pause keeps it silent until it ends). Effect sounds already playing
    // keep their volume.
    if (m_bgChannel) setChannelVolume(*m_bgChannel, effectVolume());
}

void MusicController::setBgSoundVolume(double volume) {
    m_volume = volume;
    if (audible() && m_bgSound) {
        rt::trace("ah o: " + channelText(m_bgChannel));
        if (!m_bgChannel) startBackground();
    }
    applyVolume();
}

void MusicController::applyVolume() {
    if (m_bgChannel) setChannelVolume(*m_bgChannel, effectVolume());
    for (auto& [name, item] : m_records)
        if (item.soundChannel) setChannelVolume(*item.soundChannel, effectVolume());
}

void MusicController::muteSound(int level) {
    if (level != 0) {
        m_muted = false;
        if (m_previousSoundState) setBgSoundVolume(level);
        return;
    }
    m_previousSoundState = m_isRunning;
    m_muted = true;
    applyVolume();
    // The caller stops every playing sound right after a switch-off; the end of the pause starts a fresh loop.
    m_bgChannel = nullptr;
}

void MusicController::unmute() {
    if (!m_muted) return;
    m_muted = false;
    if (m_isRunning && m_bgSound && !m_bgChannel) startBackground();
    applyVolume();
}

void MusicController::startBackground() { m_bgChannel = m_bgSound->play(0, BG_LOOPS); }

// --- effect sounds ---

void MusicController::playSound(const std::string& name, int loop) {
    if (m_volume == 0 || m_muted) return;
    if (!startEffect(name, name, loop)) rt::trace("soundError:" + name);
}

void MusicController::playKeySound(const std::string& name, const std::string& key, int loop) {
    startEffect(name, key.empty() ? name : key, loop);
}

bool MusicController::startEffect(const std::string& name, const std::string& key, int loop) {
    try {
        auto sound = Assets::sound(name);
        if (!sound) return false;
        auto channel = sound->play(0, passesFor(loop), rt::SoundTransform{effectVolume()});
        // No free channel: nothing plays and nothing is recorded, which is no fault of the caller.
        if (!channel) return true;
        // Single and endless plays are not watched for their end (their records stay until stopped).
        if (loop != 0 && loop != -1) listenForCompletion(*channel);
        // A record of the same key is replaced; its channel plays on unrecorded.
        m_records[key] = SoundItem{sound, channel, 0, true};
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void MusicController::stopSound(const std::string& name) {
    auto it = m_records.find(name);
    if (it == m_records.end()) return;
    if (auto channel = it->second.soundChannel) {
        stopListening(*channel);
        channel->stop();
    }
    m_records.erase(it);
}

void MusicController::stopKeySound(const std::string& key) { m_records.erase(key); }

void MusicController::stopAllSound() {
    for (auto& [name, item] : m_records) {
        if (!item.soundChannel) continue;
        stopListening(*item.soundChannel);
        item.soundChannel->stop();
    }
    m_records.clear();
}

void MusicController::pause(const std::string& name) {
    auto it = m_records.find(name);
    if (it == m_records.end() || !it->second.soundChannel) return;
    SoundItem& item = it->second;
    item.position = static_cast<int>(item.soundChannel->position());
    item.soundChannel->stop();
    stopListening(*item.soundChannel);
    item.isRunning = false;
}

void MusicController::resume(const std::string& name) {
    auto it = m_records.find(name);
    if (it == m_records.end() || it->second.isRunning) return;
    SoundItem& item = it->second;
    auto channel = item.sound->play(item.position, 1, rt::SoundTransform{effectVolume()});
    // With no free channel the record stays paused, so a later resume can try again.
    if (!channel) return;
    listenForCompletion(*channel);
    item.soundChannel = std::move(channel);
    item.isRunning = true;
}

bool MusicController::isActive(const std::string& name) const { return m_records.count(name) != 0; }

double MusicController::getSoundVolume(const std::string& name) const {
    auto it = m_records.find(name);
    if (it == m_records.end() || !it->second.soundChannel) return -1;
    return it->second.soundChannel->soundTransform().volume;
}

void MusicController::setSoundVolume(const std::string& name, double volume) {
    if (!audible()) return;
    auto it = m_records.find(name);
    if (it != m_records.end() && it->second.soundChannel) setChannelVolume(*it->second.soundChannel, volume);
}

// --- completion ---

void MusicController::listenForCompletion(rt::SoundChannel& channel) {
    channel.addEventListener(rt::Event::SOUND_COMPLETE, rt::Listener::of(this, &MusicController::onSoundComplete));
}

void MusicController::stopListening(rt::SoundChannel& channel) {
    channel.removeEventListener(rt::Event::SOUND_COMPLETE, rt::Listener::of(this, &MusicController::onSoundComplete));
}

void MusicController::onSoundComplete(rt::Event& event) {
    auto* channel = event.targetAs<rt::SoundChannel>();
    if (!channel) return;
    stopListening(*channel);
    for (auto it = m_records.begin(); it != m_records.end(); ++it) {
        if (it->second.soundChannel.get() == channel) {
            m_records.erase(it);
            return;
        }
    }
}

} // namespace game
