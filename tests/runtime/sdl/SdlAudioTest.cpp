/*
 * Checks the SDL audio back end on SDL's dummy driver, then on a driver name that does not exist:
 * decoding WAV and Ogg bytes, running out of channels, and falling back to VirtualAudio. SDL takes
 * the driver from an environment variable when its audio starts, so a test calls useDriver()
 * before SdlAudio::open().
 */
#include "runtime/sdl/SdlAudio.h"

#include "runtime/run/Runtime.h"
#include "runtime/sound/SoundFormat.h"
#include "runtime/sound/VirtualAudio.h"
#include "runtime/sound/WavFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace rt {
namespace {

// Runs SDL's audio on a named driver for one test ("dummy" mixes into nothing at the device's pace).
class SdlAudioTest : public testing::Test {
protected:
    void useDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
    // Cleared again so that the driver does not leak into the next test of the same process.
    ~SdlAudioTest() override { unsetenv("SDL_AUDIODRIVER"); }

    Runtime runtime;
};

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> readAsset(const std::string& name) {
    std::ifstream in(std::filesystem::path(PIZZA_SOURCE_DIR) / "assets" / "sounds" / name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST_F(SdlAudioTest, DecodesWavAndOggIntoTheDeviceFormat) {
    useDriver("dummy");
    auto audio = SdlAudio::open();
    // open() can also return the silent VirtualAudio; the cast stops the test there, before it
    // judges the wrong back end.
    ASSERT_NE(dynamic_cast<SdlAudio*>(audio.get()), nullptr);
    // An 8 kHz WAV is resampled to the device rate; its length stays.
    auto wav = audio->load(test::makeWav(test::WavFormat{250, 8000, 1, 16}));
    ASSERT_TRUE(wav);
    EXPECT_NEAR(wav->lengthMs, 250, 1);
    auto oggBytes = readAsset("pop.ogg");
    auto ogg = audio->load(oggBytes);
    ASSERT_TRUE(ogg);
    // The expected length is computed from the file's own bytes, so it holds for another pop.ogg
    // too.
    EXPECT_NEAR(ogg->lengthMs, *SoundFormat::lengthMs(oggBytes), 1);
    EXPECT_FALSE(audio->load(std::vector<uint8_t>{'j', 'u', 'n', 'k'}));
}

TEST_F(SdlAudioTest, ChannelsRunOutAndAStopFreesOneAtOnceWithoutReport) {
    useDriver("dummy");
    auto audio = SdlAudio::open();
    ASSERT_NE(dynamic_cast<SdlAudio*>(audio.get()), nullptr);
    std::vector<AudioBackend::ChannelId> finished;
    audio->setFinishedHandler([&](AudioBackend::ChannelId id) { finished.push_back(id); });
    auto sound = audio->load(test::makeWav(3000));
    ASSERT_TRUE(sound);
    std::vector<AudioBackend::ChannelId> channels;
    for (int i = 0; i < SdlAudio::kChannels; ++i) {
        auto id = audio->play({sound->id, 50.0 * i, 1});
        ASSERT_TRUE(id) << i;
        channels.push_back(*id);
    }
    // With kChannels sounds playing, one more gets no id.
    EXPECT_FALSE(audio->play({sound->id}));
    audio->stop(channels[5]);
    // No pump() comes between the stop and this play: the channel has to be free at once.
    auto again = audio->play({sound->id, 0, 3});
    ASSERT_TRUE(again);
    EXPECT_NE(*again, channels[5]); // ids are never reused
    // A stopped id reads 0, though a newer sound is playing by now.
    EXPECT_DOUBLE_EQ(audio->position(channels[5]), 0);
    audio->pump();
    runtime.advanceTo(10);
    EXPECT_TRUE(finished.empty());
    for (auto id : channels)
        audio->stop(id);
    audio->stop(*again);
}

TEST_F(SdlAudioTest, WithoutADeviceItPlaysSilentlyAndSaysSo) {
    useDriver("no-such-driver");
    auto audio = SdlAudio::open();
    EXPECT_NE(dynamic_cast<VirtualAudio*>(audio.get()), nullptr);
    EXPECT_TRUE(runtime.log().contains("Sound: no audio device"));
}

} // namespace
} // namespace rt
