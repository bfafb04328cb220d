#include "webgame/common/MusicController.h"

#include "game/webgame/SoundArt.h"
#include "webgame/common/MusicNameDefined.h"

#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/sound/SoundChannel.h"
#include "runtime/sound/SoundMixer.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

// Sounds of known length on the virtual clock: "pop" 100 ms, "mixMusic" 200 ms, "bgAudio" 1000 ms.
struct MusicControllerTest : ::testing::Test {
    rt::HeadlessRuntime rt;
    test::SoundArt art{{{"pop", 100}, {"mixMusic", 200}, {"bgAudio", 1000}}};
    // Members are initialised in declaration order, so the runtime and the sounds exist before the
    // controller is fetched.
    MusicController& music = MusicController::getInstance();

    // Includes the background loop and sounds the controller has already forgotten, so the count
    // can exceed the number of records.
    size_t playing() { return rt::SoundMixer::current().playingCount(); }
    // Needs a started loop: backgroundChannel() is null before the first start and again after
    // muteSound().
    double bgVolume() { return music.backgroundChannel()->soundTransform().volume; }
};

TEST_F(MusicControllerTest, SinglePlayAtTheCurrentVolumeIsForgottenWhenItEnds) {
    music.setBgSoundVolume(0.5);
    music.playSound(MusicNameDefined::btn_click, 1);
    EXPECT_TRUE(music.isActive("pop"));
    EXPECT_DOUBLE_EQ(music.getSoundVolume("pop"), 0.5);
    // 90 ms and then 110 ms lie on either side of the 100 ms length of "pop".
    rt.advanceTime(90);
    EXPECT_TRUE(music.isActive("pop"));
    rt.advanceTime(20);
    EXPECT_FALSE(music.isActive("pop"));
    // -1 means there is no record, which differs from 0, the volume of a recorded but silent
    // sound.
    EXPECT_EQ(music.getSoundVolume("pop"), -1);
}

TEST_F(MusicControllerTest, CountOfThreePlaysThreeTimesInARow) {
    music.playSound(MusicNameDefined::MIX_MUSIC, 3);
    // Three passes of 200 ms end at 600 ms, so 590 ms is still in the third pass and 610 ms is
    // past it.
    rt.advanceTime(590);
    EXPECT_TRUE(music.isActive("mixMusic"));
    EXPECT_EQ(playing(), 1u);
    rt.advanceTime(20);
    EXPECT_FALSE(music.isActive("mixMusic"));
    EXPECT_EQ(playing(), 0u);
}

// 0 plays once and -1 without end; neither is watched for its end, so their records stay until stopped.
TEST_F(MusicControllerTest, SingleAndEndlessPlaysKeepTheirRecords) {
    music.playSound("pop", 0);
    // The second argument is the key of the record: this sound is looked up as "loop" and not as
    // "mixMusic".
    music.playKeySound("mixMusic", "loop");
    rt.advanceTime(5000);
    EXPECT_TRUE(music.isActive("pop"));
    EXPECT_TRUE(music.isActive("loop"));
    EXPECT_EQ(playing(), 1u); // the endless one
    // stopSound() does both jobs, ending the channel and dropping the record.
    music.stopSound("loop");
    EXPECT_EQ(playing(), 0u);
    EXPECT_FALSE(music.isActive("loop"));
}

TEST_F(MusicControllerTest, SameNameTwicePlaysBothAndRecordsTheSecond) {
    music.playSound("mixMusic", 1);
    rt.advanceTime(50);
    music.playSound("mixMusic", 1);
    EXPECT_EQ(playing(), 2u);
    // The second play took over the record, so the stop reaches that one only; the first has no
    // record and cannot be stopped by name.
    music.stopSound("mixMusic");
    EXPECT_EQ(playing(), 1u);
    EXPECT_FALSE(music.isActive("mixMusic"));
    // The first plays on to its end, and its end removes no other record.
    music.playSound("pop", 2);
    // The clock reaches 210 ms: the first "mixMusic" ended at 200 ms, while "pop", two passes
    // begun at 50 ms, lasts until 250 ms.
    rt.advanceTime(160);
    EXPECT_EQ(playing(), 1u);
    EXPECT_TRUE(music.isActive("pop"));
}

// Switching on plays the loop at the player's volume (not at full volume: the slider shows that volume).
TEST_F(MusicControllerTest, SwitchingOffStartsTheLoopSilentlyAndOnPlaysItAtThePlayersVolume) {
    ASSERT_EQ(music.backgroundChannel(), nullptr);
    music.setIsRunning(false);
    ASSERT_NE(music.backgroundChannel(), nullptr);
    auto loop = music.backgroundChannel();
    EXPECT_EQ(bgVolume(), 0);
    EXPECT_TRUE(rt.log().contains("is Running : null"));

    music.setBgSoundVolume(0.3); // while off: remembered, the loop stays silent
    EXPECT_EQ(bgVolume(), 0);
    music.setIsRunning(true);
    EXPECT_EQ(music.backgroundChannel(), loop);
    EXPECT_DOUBLE_EQ(bgVolume(), 0.3);
    EXPECT_DOUBLE_EQ(music.volume(), 0.3);
    EXPECT_TRUE(rt.log().contains("is Running : [object SoundChannel]"));
}

TEST_F(MusicControllerTest, SliderChangeMovesTheLoopAndEveryRecordedSound) {
    // The first volume change also starts the loop, so bgVolume() can be read further down.
    music.setBgSoundVolume(0.5);
    EXPECT_TRUE(rt.log().contains("ah o: null"));
    music.playSound("pop");
    music.playKeySound("mixMusic", "mix");
    EXPECT_DOUBLE_EQ(music.getSoundVolume("mix"), 0.5);
    music.setBgSoundVolume(0.3);
    EXPECT_DOUBLE_EQ(bgVolume(), 0.3);
    EXPECT_DOUBLE_EQ(music.getSoundVolume("pop"), 0.3);
    EXPECT_DOUBLE_EQ(music.getSoundVolume("mix"), 0.3);
}

// Switched off, recorded sounds and new ones get volume 0 and a single sound's volume cannot be raised.
TEST_F(MusicControllerTest, EffectVolumeFollowsTheSwitch) {
    music.setBgSoundVolume(0.6);
    music.playSound("pop");
    music.setIsRunning(false);
    EXPECT_DOUBLE_EQ(music.getSoundVolume("pop"), 0.6); // switching alone leaves playing sounds alone
    // The number is the same as before; the call itself, made while switched off, is what takes
    // the recorded sounds to 0.
    music.setBgSoundVolume(0.6);
    EXPECT_EQ(music.getSoundVolume("pop"), 0);
    music.playKeySound("mixMusic");
    EXPECT_EQ(music.getSoundVolume("mixMusic"), 0);
    music.setSoundVolume("mixMusic", 0.9);
    EXPECT_EQ(music.getSoundVolume("mixMusic"), 0);
    music.setIsRunning(true);
    music.setSoundVolume("mixMusic", 0.9);
    EXPECT_DOUBLE_EQ(music.getSoundVolume("mixMusic"), 0.9);
}

TEST_F(MusicControllerTest, PauseAndResumeContinueFromThePositionAndPlayOnce) {
    music.playSound("mixMusic", 3);
    // One full pass of 200 ms plus about 50 ms of the second, so a pass and a half would be left
    // if the count were kept.
    rt.advanceTime(250.5);
    music.pause("mixMusic");
    EXPECT_EQ(playing(), 0u);
    EXPECT_TRUE(music.isActive("mixMusic"));
    // Longer than all three passes together, which shows that a paused sound does not run out.
    rt.advanceTime(1000);
    EXPECT_TRUE(music.isActive("mixMusic"));

    music.resume("mixMusic");
    music.resume("mixMusic"); // playing already: left alone
    EXPECT_EQ(playing(), 1u);
    // Resumed 50 ms into the pass: it ends 150 ms later, with no further passes.
    rt.advanceTime(140);
    EXPECT_TRUE(music.isActive("mixMusic"));
    rt.advanceTime(20);
    EXPECT_FALSE(music.isActive("mixMusic"));
    EXPECT_EQ(playing(), 0u);
}

// A pause silences everything and keeps the player's volume; its end brings a fresh loop back at that volume.
TEST_F(MusicControllerTest, SwitchOffForAPauseSavesTheStateAndForgetsTheLoop) {
    music.setBgSoundVolume(0.4);
    music.playKeySound("mixMusic", "mix");
    auto oldLoop = music.backgroundChannel();
    music.muteSound(0);
    EXPECT_TRUE(music.previousSoundState());
    EXPECT_TRUE(music.isMuted());
    EXPECT_DOUBLE_EQ(music.volume(), 0.4);
    EXPECT_EQ(oldLoop->soundTransform().volume, 0);
    EXPECT_EQ(music.getSoundVolume("mix"), 0);
    EXPECT_EQ(music.backgroundChannel(), nullptr);

    music.playSound("pop"); // paused: nothing plays, nothing is logged
    EXPECT_FALSE(music.isActive("pop"));
    EXPECT_FALSE(rt.log().contains("soundError:"));
    music.setBgSoundVolume(0.6); // the slider moved meanwhile: kept, nothing heard
    EXPECT_EQ(music.backgroundChannel(), nullptr);

    rt::SoundMixer::current().stopAll(); // what the caller does next
    music.unmute();
    EXPECT_FALSE(music.isMuted());
    ASSERT_NE(music.backgroundChannel(), nullptr);
    EXPECT_NE(music.backgroundChannel(), oldLoop);
    EXPECT_DOUBLE_EQ(bgVolume(), 0.6);
    music.playSound("pop");
    EXPECT_DOUBLE_EQ(music.getSoundVolume("pop"), 0.6);
    music.unmute(); // no pause on: nothing changes
    EXPECT_EQ(rt::SoundMixer::current().playingCount(), 2u);
}

// The end of a pause while the player has the music off only ends the pause: no loop is heard.
TEST_F(MusicControllerTest, EndOfAPauseKeepsMusicThatWasSwitchedOffSilent) {
    music.setIsRunning(false);
    music.muteSound(0);
    rt::SoundMixer::current().stopAll();
    music.unmute();
    EXPECT_FALSE(music.isMuted());
    EXPECT_FALSE(music.isRunning());
    EXPECT_EQ(music.backgroundChannel(), nullptr);
}

TEST_F(MusicControllerTest, SwitchOffWhileAlreadyOffLeavesTheVolume) {
    music.setBgSoundVolume(0.7);
    music.setIsRunning(false);
    // The saved state is now false and the volume stays at 0.7, but the loop is forgotten just as
    // when muting from on.
    music.muteSound(0);
    EXPECT_FALSE(music.previousSoundState());
    EXPECT_DOUBLE_EQ(music.volume(), 0.7);
    EXPECT_EQ(music.backgroundChannel(), nullptr);
}

TEST_F(MusicControllerTest, StopsAndForgets) {
    music.setIsRunning(true);
    music.playSound("pop");
    music.playKeySound("mixMusic", "a");
    music.playKeySound("mixMusic", "b");
    // The loop started by the switch, "pop", "a" and "b". Two plays of one sound stay apart
    // because their keys differ.
    EXPECT_EQ(playing(), 4u);

    music.stopKeySound("a"); // forgotten, plays on
    EXPECT_FALSE(music.isActive("a"));
    EXPECT_EQ(playing(), 4u);

    // Works through the records, so it ends "pop" and "b" but cannot reach the loop or the
    // forgotten "a".
    music.stopAllSound();
    EXPECT_FALSE(music.isActive("pop"));
    EXPECT_FALSE(music.isActive("b"));
    EXPECT_EQ(playing(), 2u); // the loop and the forgotten "a"
    EXPECT_TRUE(music.backgroundChannel()->playing());
}

// A global stop leaves the records: the sound still counts as active and resume does nothing for it.
TEST_F(MusicControllerTest, SoundStoppedFromOutsideKeepsItsRecord) {
    music.playSound("mixMusic", 3);
    rt::SoundMixer::current().stopAll();
    EXPECT_TRUE(music.isActive("mixMusic"));
    music.resume("mixMusic");
    EXPECT_EQ(playing(), 0u);
    // The channel is dead already, but this is still the way to clear its record.
    music.stopSound("mixMusic");
    EXPECT_FALSE(music.isActive("mixMusic"));
}

TEST_F(MusicControllerTest, MissingAssetIsLoggedByPlaySoundOnly) {
    music.playSound("nothing");
    music.playKeySound("alsoNothing");
    EXPECT_TRUE(rt.log().contains("soundError:nothing"));
    EXPECT_FALSE(rt.log().contains("alsoNothing"));
    EXPECT_FALSE(music.isActive("nothing"));
    EXPECT_FALSE(music.isActive("alsoNothing"));
    // Operations on names without a record do nothing.
    music.pause("nothing");
    music.resume("nothing");
    music.stopSound("nothing");
    music.setSoundVolume("nothing", 1);
    EXPECT_EQ(music.getSoundVolume("nothing"), -1);
}

TEST(MusicControllerNoMusicTest, WithoutBackgroundMusicOnlyEffectsWork) {
    rt::HeadlessRuntime rt;
    test::SoundArt art{{{"pop", 100}}};
    MusicController& music = MusicController::getInstance();
    // Without "bgAudio" the call gives up before it changes the switch or writes its log line.
    music.setIsRunning(false);
    EXPECT_TRUE(music.isRunning()); // nothing happens at all
    EXPECT_FALSE(rt.log().contains("is Running"));
    // The volume is stored even though no loop can start, and the next effect is played at it.
    music.setBgSoundVolume(0.5);
    EXPECT_EQ(music.backgroundChannel(), nullptr);
    music.playSound("pop", 1);
    EXPECT_DOUBLE_EQ(music.getSoundVolume("pop"), 0.5);
}

} // namespace
