/*
 * Plays generated tones on a virtual clock and checks what listeners, channels and the audio back
 * end see. The fixture installs a VirtualAudio in the current SoundMixer before each test, so
 * every play() goes through the mixer to a back end whose counters, volumes and pans can be read.
 * Tests start sounds, move time with runtime.advanceTo, which takes absolute milliseconds, and
 * then compare the log that watch() fills. Since nothing waits on real time, ends can be checked
 * to the millisecond.
 */
#include "runtime/sound/SoundChannel.h"

#include "runtime/run/Runtime.h"
#include "runtime/sound/Sound.h"
#include "runtime/sound/SoundMixer.h"
#include "runtime/sound/VirtualAudio.h"
#include "runtime/sound/WavFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rt {
namespace {

// A fresh runtime whose mixer plays on a VirtualAudio the test can look into.
class SoundChannelTest : public testing::Test {
protected:
    // The 4 is how many sounds this back end plays at once; NoChannelWhenAllAreBusyUntilOneEnds
    // depends on it.
    SoundChannelTest() : audio(std::make_shared<VirtualAudio>(4)) { SoundMixer::current().setBackend(audio); }

    std::shared_ptr<Sound> sound(double lengthMs, const std::string& name = "tone") {
        return Sound::fromBytes(name, test::makeWav(lengthMs));
    }

    // Counts SOUND_COMPLETE on the channel and records when each arrived.
    void watch(const std::shared_ptr<SoundChannel>& channel, const std::string& label = "done") {
        // The entry holds the virtual time of arrival as a whole number, so a 200 ms tone played
        // at 0 logs "done@200". One string thus checks the label, the time and, through the log's
        // size, the number of events.
        channel->addEventListener(Event::SOUND_COMPLETE, [this, label](Event&) {
            log.push_back(label + "@" + std::to_string(int(runtime.getTimer())));
        });
    }

    Runtime runtime;
    std::shared_ptr<VirtualAudio> audio;
    std::vector<std::string> log;
};

TEST_F(SoundChannelTest, CompletesOnceAtTheEndOfTheLastPass) {
    // endsAt counts from the call to play(). Loops 0 and 1 both mean a single pass; start 50 with
    // 3 loops gives 150 + 200 + 200 = 550.
    struct Case {
        double startMs;
        int loops;
        int endsAt;
    };
    // Sound of 200 ms: the first pass runs from the start position, the others whole.
    const std::vector<Case> cases = {{0, 0, 200}, {0, 1, 200}, {0, 3, 600}, {50, 1, 150}, {50, 3, 550}};
    auto tone = sound(200);
    double begin = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.startMs << " loops " << c.loops);
        log.clear();
        // Cases share one runtime and start 10000 ms apart. The longest check reaches 5600 ms past
        // its start, so no case runs into the next.
        runtime.advanceTo(begin);
        auto channel = tone->play(c.startMs, c.loops);
        ASSERT_TRUE(channel);
        watch(channel);
        // One millisecond before the end nothing may have fired; the jump 5000 ms past it then
        // shows that the event comes once, stamped with the exact end and not with the time
        // advanced to.
        runtime.advanceTo(begin + c.endsAt - 1);
        EXPECT_TRUE(log.empty());
        EXPECT_TRUE(channel->playing());
        runtime.advanceTo(begin + c.endsAt + 5000);
        EXPECT_EQ(log, std::vector<std::string>{"done@" + std::to_string(int(begin) + c.endsAt)});
        EXPECT_FALSE(channel->playing());
        // A finished channel reports the sound's full length, whatever its start position or
        // number of passes.
        EXPECT_DOUBLE_EQ(channel->position(), 200);
        begin += 10000;
    }
}

TEST_F(SoundChannelTest, PositionFollowsTheClockAcrossPasses) {
    auto tone = sound(200);
    auto channel = tone->play(20, 3);
    // Starting at 20 leaves 180 ms in the first pass, so at 180 the position wraps to 0. At 500,
    // 320 ms of later passes have run: one whole pass of 200 and 120 into the third.
    const std::vector<std::pair<double, double>> expected = {{0, 20},  {100, 120}, {179, 199},
                                                             {180, 0}, {290, 110}, {500, 120}};
    for (auto [at, position] : expected) {
        runtime.advanceTo(at);
        EXPECT_DOUBLE_EQ(channel->position(), position) << "at " << at;
    }
}

TEST_F(SoundChannelTest, StopEndsWithoutCompletionAndKeepsPosition) {
    auto tone = sound(300);
    auto channel = tone->play();
    watch(channel);
    runtime.advanceTo(120);
    channel->stop();
    channel->stop(); // stopping twice is harmless
    runtime.advanceTo(2000);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(channel->playing());
    EXPECT_DOUBLE_EQ(channel->position(), 120);
    EXPECT_EQ(audio->playingCount(), 0);
}

TEST_F(SoundChannelTest, StopAllStopsEveryChannelSilently) {
    auto shortTone = sound(100), longTone = sound(5000);
    // The third channel starts 2000 ms into its sound and would end at 3000. Both it and the 100
    // ms tone would have completed by 100000, so the empty log shows that stopAll cancelled their
    // events.
    std::vector<std::shared_ptr<SoundChannel>> channels = {shortTone->play(), longTone->play(0, 9999),
                                                           longTone->play(2000)};
    for (auto& c : channels)
        watch(c);
    runtime.advanceTo(50);
    SoundMixer::current().stopAll();
    EXPECT_EQ(SoundMixer::current().playingCount(), 0u);
    EXPECT_EQ(audio->playingCount(), 0);
    runtime.advanceTo(100000);
    EXPECT_TRUE(log.empty());
    for (auto& c : channels)
        EXPECT_FALSE(c->playing());
    // The mixer still plays afterwards.
    watch(shortTone->play());
    runtime.advanceTo(100100);
    EXPECT_EQ(log, std::vector<std::string>{"done@100100"});
}

TEST_F(SoundChannelTest, DroppedChannelPlaysOnAndCompletes) {
    auto tone = sound(250);
    // The weak pointer watches the channel's lifetime without extending it. After the inner scope
    // the test owns no reference, so playback itself must keep the channel alive.
    std::weak_ptr<SoundChannel> weak;
    {
        auto channel = tone->play(0, 2);
        watch(channel);
        weak = channel;
    }
    EXPECT_FALSE(weak.expired());
    runtime.advanceTo(1000);
    EXPECT_EQ(log, std::vector<std::string>{"done@500"});
    EXPECT_TRUE(weak.expired()); // released once it ended
}

TEST_F(SoundChannelTest, CompletionComesInTimeOrderWithTimers) {
    auto tone = sound(200);
    runtime.timers().schedule(199, [this] { log.push_back("timer@199"); });
    // This timer is due at the same moment as the sound's end and was scheduled before play(), so
    // it goes first. The timer for 201 is added after play() and still comes last, since time
    // decides before order of scheduling.
    runtime.timers().schedule(200, [this] { log.push_back("timer@200"); });
    watch(tone->play(), "sound");
    runtime.timers().schedule(201, [this] { log.push_back("timer@201"); });
    runtime.advanceTo(300);
    EXPECT_EQ(log, (std::vector<std::string>{"timer@199", "timer@200", "sound@200", "timer@201"}));
}

TEST_F(SoundChannelTest, VolumeAndPanReachTheBackEndWithTheGlobalTransform) {
    auto tone = sound(1000);
    auto channel = tone->play(0, 1, SoundTransform{0.5, -0.25});
    EXPECT_EQ(channel->soundTransform(), (SoundTransform{0.5, -0.25}));
    EXPECT_DOUBLE_EQ(*audio->volume(channel->id()), 0.5);
    EXPECT_DOUBLE_EQ(*audio->pan(channel->id()), -0.25);

    channel->setSoundTransform({0.8, 0});
    EXPECT_DOUBLE_EQ(channel->soundTransform().volume, 0.8);
    EXPECT_DOUBLE_EQ(*audio->volume(channel->id()), 0.8);

    auto& mixer = SoundMixer::current();
    mixer.setSoundTransform({0.5, 0.5});
    // The back end gets the product of both volumes, 0.8 * 0.5 = 0.4, while the channel's own
    // transform stays as it was set.
    EXPECT_DOUBLE_EQ(*audio->volume(channel->id()), 0.4);
    EXPECT_DOUBLE_EQ(*audio->pan(channel->id()), 0.5);
    // Muted: channels keep their own volume, the back end hears none; new channels start muted too.
    mixer.setSoundTransform({0, 0});
    EXPECT_DOUBLE_EQ(*audio->volume(channel->id()), 0);
    EXPECT_DOUBLE_EQ(channel->soundTransform().volume, 0.8);
    auto later = tone->play();
    EXPECT_DOUBLE_EQ(*audio->volume(later->id()), 0);
    // Lifting the mute brings back 0.8 without touching the channel, which works because the
    // global volume never overwrote the channel's own.
    mixer.setSoundTransform({1, 0});
    EXPECT_DOUBLE_EQ(*audio->volume(channel->id()), 0.8);
}

TEST_F(SoundChannelTest, NoChannelWhenAllAreBusyUntilOneEnds) {
    auto tone = sound(100), loop = sound(1000);
    // Three loops of 100 passes last 100 seconds and hold three of the four slots for the whole
    // test. The short tone takes the fourth, so the next play() returns null until that tone ends
    // at 100.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(loop->play(0, 100));
    auto last = tone->play();
    ASSERT_TRUE(last);
    EXPECT_EQ(tone->play(), nullptr);
    runtime.advanceTo(100);
    EXPECT_NE(tone->play(), nullptr);
}

TEST_F(SoundChannelTest, CompletionListenerCanPlayAgain) {
    // The channel's slot is free before its listeners run, so a sound can chain itself even when the mixer is full.
    auto tone = sound(100), loop = sound(1000);
    for (int i = 0; i < 3; ++i)
        loop->play(0, 100);
    int plays = 1;
    // The lambda captures itself by reference, so again must stay in scope while the clock
    // advances.
    std::function<void(Event&)> again = [&](Event&) {
        if (plays++ < 3) tone->play()->addEventListener(Event::SOUND_COMPLETE, again);
    };
    tone->play()->addEventListener(Event::SOUND_COMPLETE, again);
    runtime.advanceTo(1000);
    // Three tones play, ending at 100, 200 and 300. Each completion raises plays, also the last
    // one, which starts nothing: 1 + 3 = 4.
    EXPECT_EQ(plays, 4);
}

TEST_F(SoundChannelTest, PauseHoldsTimeAndPosition) {
    auto tone = sound(400);
    auto channel = tone->play();
    watch(channel);
    auto& mixer = SoundMixer::current();
    runtime.advanceTo(100);
    mixer.pauseAll();
    runtime.advanceTo(5000);
    EXPECT_TRUE(log.empty());
    EXPECT_DOUBLE_EQ(channel->position(), 100);
    mixer.resumeAll();
    // 100 ms were played before the pause, so 300 remain at the resume at 5000 and the end moves
    // to 5300. Checking at 5299 catches a completion that comes early.
    runtime.advanceTo(5299);
    EXPECT_TRUE(log.empty());
    runtime.advanceTo(6000);
    EXPECT_EQ(log, std::vector<std::string>{"done@5300"});
}

TEST_F(SoundChannelTest, SoundsFromTheSameBytesShareOneDecodedCopy) {
    auto bytes = std::make_shared<const Sound::Bytes>(test::makeWav(300));
    auto a = Sound::fromBytes("a", bytes);
    auto b = Sound::fromBytes("b", bytes);
    auto c = Sound::fromBytes("c", test::makeWav(300));
    // a and b come from the same shared buffer and count once; c has equal bytes in a buffer of
    // its own and counts separately.
    EXPECT_EQ(audio->loadedCount(), 2u);
    EXPECT_DOUBLE_EQ(a->length(), 300);
    EXPECT_EQ(b->typeName(), "b");
    auto channel = a->play();
    a.reset();
    b.reset();
    c.reset();
    EXPECT_EQ(audio->loadedCount(), 1u); // the playing channel holds its sound's data
    runtime.advanceTo(300);
    // The data goes when the sound ends, even though the test still holds the channel.
    EXPECT_EQ(audio->loadedCount(), 0u);
}

TEST_F(SoundChannelTest, BytesThatAreNoSoundMakeNoSound) {
    EXPECT_EQ(Sound::fromBytes("junk", Sound::Bytes{'n', 'o', 'p', 'e'}), nullptr);
    // A null buffer is accepted as input and gives null, just as undecodable bytes do.
    EXPECT_EQ(Sound::fromBytes("empty", std::shared_ptr<const Sound::Bytes>()), nullptr);
}

TEST_F(SoundChannelTest, ChangingBackEndStopsChannelsAndSoundsPlayOnTheNewOne) {
    auto tone = sound(200);
    auto old = tone->play();
    watch(old, "old");
    auto next = std::make_shared<VirtualAudio>();
    // The tone was made while the first back end was installed, and must still play on the next
    // one without being created again. The old channel is stopped without SOUND_COMPLETE, so only
    // "new@200" is logged.
    SoundMixer::current().setBackend(next);
    EXPECT_FALSE(old->playing());
    EXPECT_EQ(audio->playingCount(), 0);
    auto fresh = tone->play();
    ASSERT_TRUE(fresh);
    watch(fresh, "new");
    EXPECT_EQ(next->playingCount(), 1);
    runtime.advanceTo(1000);
    EXPECT_EQ(log, std::vector<std::string>{"new@200"});
}

} // namespace
} // namespace rt
