#include "runtime/sdl/SdlAudio.h"

#include "runtime/core/Trace.h"
#include "runtime/run/Runtime.h"
#include "runtime/sdl/MixerLibrary.h"
#include "runtime/sound/VirtualAudio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace rt {

namespace {

// The mixer's finished callback takes no user data; the one open device reports into this queue.
std::atomic<FinishedChannelQueue*> g_notices{nullptr};

// Runs on the audio thread (or inside Mix_HaltChannel): only hand the channel number over.
void onChannelFinished(int deviceChannel) {
    if (auto* queue = g_notices.load()) queue->push(deviceChannel);
}

std::shared_ptr<AudioBackend> silentInstead(const std::string& why) {
    trace("Sound: no audio device (" + why + "), playing silently");
    return std::make_shared<VirtualAudio>();
}

int bytesPerSample(Uint16 format) { return SDL_AUDIO_BITSIZE(format) / 8; }

// The mixer an open device runs on: opened before the first device (SdlAudio::open).
const MixerLibrary& mixer() { return MixerLibrary::get(); }

} // namespace

std::shared_ptr<AudioBackend> SdlAudio::open() {
    Runtime* runtime = Runtime::current();
    if (!runtime) throw std::logic_error("SdlAudio needs a current runtime");
    if (g_notices.load()) return silentInstead("the device is taken by another runtime");
    try {
        MixerLibrary::get();
    } catch (const std::runtime_error& e) {
        return silentInstead(e.what());
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return silentInstead(SDL_GetError());
    mixer().init(MIX_INIT_OGG);
    if (mixer().openAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        std::string why = Mix_GetError();
        mixer().quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return silentInstead(why);
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    mixer().querySpec(&rate, &format, &channels);
    mixer().allocateChannels(kChannels);
    std::shared_ptr<SdlAudio> audio(new SdlAudio(*runtime, channels * bytesPerSample(format), rate));
    g_notices.store(&audio->m_notices);
    mixer().channelFinished(onChannelFinished);
    return audio;
}

SdlAudio::SdlAudio(Runtime& runtime, int frameBytes, int rate)
    : m_runtime(runtime), m_frameBytes(frameBytes), m_rate(rate), m_slots(kChannels) {}

SdlAudio::~SdlAudio() {
    // No callback may reach the queue once it is gone: unhook first (the mixer takes its lock to do so).
    mixer().channelFinished(nullptr);
    g_notices.store(nullptr);
    mixer().haltChannel(-1);
    for (auto& slot : m_slots)
        if (slot.tail) mixer().freeChunk(slot.tail);
    for (auto& [id, chunk] : m_chunks)
        mixer().freeChunk(chunk);
    mixer().closeAudio();
    mixer().quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double SdlAudio::now() const { return m_runtime.getTimer(); }

double SdlAudio::lengthMs(const Mix_Chunk& chunk) const { return double(chunk.alen / m_frameBytes) * 1000.0 / m_rate; }

std::optional<AudioBackend::LoadedSound> SdlAudio::load(std::span<const uint8_t> bytes) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!source) return std::nullopt;
    Mix_Chunk* chunk = mixer().loadWavRw(source, 1);
    if (!chunk) return std::nullopt;
    SoundId id = ++m_nextSound;
    m_chunks[id] = chunk;
    return LoadedSound{id, lengthMs(*chunk)};
}

void SdlAudio::unload(SoundId sound) {
    auto it = m_chunks.find(sound);
    if (it == m_chunks.end()) return;
    mixer().freeChunk(it->second);
    m_chunks.erase(it);
}

Mix_Chunk* SdlAudio::makeTail(Mix_Chunk& chunk, double startMs) const {
    Uint32 frames = chunk.alen / m_frameBytes;
    if (frames == 0) return nullptr;
    // At least one frame remains, so the tail is a real playback that ends with a notice.
    Uint32 skip = std::min<Uint32>(Uint32(std::lround(startMs * m_rate / 1000.0)), frames - 1);
    Uint32 offset = skip * m_frameBytes;
    return mixer().quickLoadRaw(chunk.abuf + offset, chunk.alen - offset);
}

std::optional<int> SdlAudio::freeSlot() const {
    for (int i = 0; i < int(m_slots.size()); ++i)
        if (m_slots[i].state == SlotState::Free) return i;
    return std::nullopt;
}

std::optional<AudioBackend::ChannelId> SdlAudio::play(const PlayRequest& request) {
    auto chunk = m_chunks.find(request.sound);
    auto index = freeSlot();
    if (chunk == m_chunks.end() || !index) return std::nullopt;
    int passes = std::max(1, request.loops);
    Mix_Chunk* tail = request.startMs > 0 ? makeTail(*chunk->second, request.startMs) : nullptr;
    Slot& slot = m_slots[*index];
    slot.id = ++m_nextChannel;
    m_slotOfChannel[slot.id] = *index;
    // Volume and pan are in place before the first sample is mixed.
    setVolume(slot.id, request.volume);
    setPan(slot.id, request.pan);
    int started = tail ? mixer().playChannelTimed(*index, tail, 0, -1)
                       : mixer().playChannelTimed(*index, chunk->second, passes - 1, -1);
    if (started < 0) {
        if (tail) mixer().freeChunk(tail);
        m_slotOfChannel.erase(slot.id);
        slot = Slot{};
        return std::nullopt;
    }
    slot.state = SlotState::Playing;
    slot.sound = request.sound;
    slot.tail = tail;
    slot.passesAfterTail = tail ? passes - 1 : 0;
    slot.span.emplace(lengthMs(*chunk->second), request.startMs, request.loops, now());
    return slot.id;
}

std::optional<int> SdlAudio::deviceChannel(ChannelId id) const {
    auto it = m_slotOfChannel.find(id);
    if (it == m_slotOfChannel.end()) return std::nullopt;
    return it->second;
}

void SdlAudio::stop(ChannelId id) {
    auto index = deviceChannel(id);
    if (!index) return;
    m_slotOfChannel.erase(id);
    m_slots[*index].state = SlotState::Halted;
    // Halting reports synchronously when the channel still plays; either way exactly one notice is queued for
    // this playback, and taking it now frees the channel for the next play.
    mixer().haltChannel(*index);
    pump();
}

void SdlAudio::setVolume(ChannelId id, double volume) {
    auto index = deviceChannel(id);
    if (!index) return;
    mixer().volume(*index, int(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
}

void SdlAudio::setPan(ChannelId id, double pan) {
    auto index = deviceChannel(id);
    if (!index) return;
    // Balance: the far side fades out, the near side stays full; centre (255, 255) removes the effect.
    auto level = [](double side) { return Uint8(std::lround(std::clamp(side, 0.0, 1.0) * 255)); };
    mixer().setPanning(*index, level(1 - pan), level(1 + pan));
}

void SdlAudio::pauseAll() {
    mixer().pause(-1);
    for (auto& slot : m_slots)
        if (slot.state == SlotState::Playing) slot.span->pause(now());
}

void SdlAudio::resumeAll() {
    mixer().resume(-1);
    for (auto& slot : m_slots)
        if (slot.state == SlotState::Playing) slot.span->resume(now());
}

double SdlAudio::position(ChannelId id) const {
    auto index = deviceChannel(id);
    if (!index || !m_slots[*index].span) return 0;
    return m_slots[*index].span->position(now());
}

void SdlAudio::pump() {
    for (int deviceChannel : m_notices.takeAll())
        handleNotice(deviceChannel);
}

void SdlAudio::handleNotice(int deviceChannel) {
    if (deviceChannel < 0 || deviceChannel >= int(m_slots.size())) return;
    Slot& slot = m_slots[deviceChannel];
    if (slot.state == SlotState::Free) return;
    if (slot.state == SlotState::Halted) return release(slot);
    if (slot.tail && slot.passesAfterTail > 0) {
        // The tail has played; the remaining passes are whole ones.
        mixer().freeChunk(slot.tail);
        slot.tail = nullptr;
        int passes = std::exchange(slot.passesAfterTail, 0);
        if (mixer().playChannelTimed(deviceChannel, m_chunks.at(slot.sound), passes - 1, -1) >= 0) return;
    }
    ChannelId id = slot.id;
    m_slotOfChannel.erase(id);
    release(slot);
    if (m_finished) m_runtime.post([handler = m_finished, id] { handler(id); });
}

void SdlAudio::release(Slot& slot) {
    if (slot.tail) mixer().freeChunk(slot.tail);
    slot = Slot{};
}

} // namespace rt
