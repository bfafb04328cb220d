#pragma once

#include "runtime/sound/AudioBackend.h"
#include "runtime/sound/FinishedChannelQueue.h"
#include "runtime/sound/PlaybackSpan.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

struct Mix_Chunk;

namespace rt {

class Runtime;

// The audio device through SDL2_mixer: 44.1 kHz stereo, 32 channels, every sound decoded from memory into the
// device's format (WAV, and OGG through the mixer's decoder). The mixer tells of finished channels on its own
// thread; those notices go through a FinishedChannelQueue and reach the runtime with Runtime::post when the
// frame hook pumps this back end. Position comes from the runtime's clock, since the mixer keeps none.
//
// A device channel stays taken from its play until its "finished" notice has been taken from the queue (also after
// a stop), so a late notice can never be mistaken for the next playback on that channel.
class SdlAudio : public AudioBackend {
public:
    static constexpr int kChannels = 32;
    static constexpr int kRate = 44100;

    // Opens the device for the current runtime. When it cannot (no audio on the machine), writes one trace line
    // and gives a silent VirtualAudio that keeps the same time.
    static std::shared_ptr<AudioBackend> open();
    ~SdlAudio() override;

    std::optional<LoadedSound> load(std::span<const uint8_t> bytes) override;
    void unload(SoundId sound) override;
    std::optional<ChannelId> play(const PlayRequest& request) override;
    void stop(ChannelId channel) override;
    void setVolume(ChannelId channel, double volume) override;
    void setPan(ChannelId channel, double pan) override;
    void pauseAll() override;
    void resumeAll() override;
    double position(ChannelId channel) const override;
    void setFinishedHandler(FinishedHandler handler) override { m_finished = std::move(handler); }
    void pump() override;

private:
    SdlAudio(Runtime& runtime, int frameBytes, int rate);

    enum class SlotState { Free, Playing, Halted };
    // One device channel.
    struct Slot {
        SlotState state = SlotState::Free;
        ChannelId id = 0;
        SoundId sound = 0;
        // A start past 0 plays this view of the sound's tail first, then the whole sound for the remaining passes.
        Mix_Chunk* tail = nullptr;
        int passesAfterTail = 0;
        std::optional<PlaybackSpan> span;
    };

    double now() const;
    double lengthMs(const Mix_Chunk& chunk) const;
    Mix_Chunk* makeTail(Mix_Chunk& chunk, double startMs) const;
    std::optional<int> freeSlot() const;
    std::optional<int> deviceChannel(ChannelId id) const;
    void handleNotice(int deviceChannel);
    void release(Slot& slot);

    Runtime& m_runtime;
    int m_frameBytes;
    int m_rate;
    FinishedChannelQueue m_notices;
    std::vector<Slot> m_slots;
    std::map<SoundId, Mix_Chunk*> m_chunks;
    std::map<ChannelId, int> m_slotOfChannel;
    SoundId m_nextSound = 0;
    ChannelId m_nextChannel = 0;
    FinishedHandler m_finished;
};

} // namespace rt
