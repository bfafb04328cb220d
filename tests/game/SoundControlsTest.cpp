#include "GameMain.h"
#include "game/support/GameArt.h"
#include "webgame/common/MusicController.h"
#include "webgame/common/SoundSettings.h"
#include "webgame/component/Slider.h"

#include "runtime/io/Directories.h"
#include "runtime/io/LocalStore.h"
#include "runtime/sound/SoundChannel.h"
#include "sim/AdNetwork.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

using namespace game;
using test::GameArt;

namespace {

// The player's sound controls on the game frame of the stand-in art: the slider's track runs 200 wide from
// (600, 40), the music button's face sits at (960, 40).
constexpr double TRACK_X = 600, TRACK_Y = 40, BUTTON_X = 960, BUTTON_Y = 40;

struct SoundRun {
    // A run that reached the game frame; with `kept`, the sound store a former run left is in place first.
    explicit SoundRun(bool withAds = false, const std::optional<std::filesystem::path>& kept = std::nullopt) {
        if (withAds) network = sim::AdNetwork::install();
        if (kept) {
            // Where the store keeps its file, written before the run first reads it.
            auto file = art.runtime.singleton<rt::Directories>().appStorage() / "stores" /
                        (std::string(SoundSettings::STORE_NAME) + ".json");
            std::filesystem::create_directories(file.parent_path());
            std::filesystem::copy_file(*kept, file, std::filesystem::copy_options::overwrite_existing);
        }
        art.start();
        EXPECT_TRUE(art.reachGame());
        art.waitForFade();
    }

    MusicController& music() { return MusicController::getInstance(); }
    Slider& slider() { return *art.root->getChildByNameAs<Slider>("slider"); }
    bool offShown() {
        auto* button = art.root->getChildByNameAs<rt::DisplayObjectContainer>("btnMusic");
        return button->getChildByName("iconOff")->visible();
    }
    double loudness() {
        auto channel = music().backgroundChannel();
        return channel ? channel->soundTransform().volume : -1;
    }
    // Drags the thumb from where it is to the value's place on the track.
    void slideTo(double value) {
        art.runtime.press(TRACK_X + 200 * slider().value(), TRACK_Y);
        art.runtime.advanceFrames(1);
        art.runtime.move(TRACK_X + 200 * value, TRACK_Y);
        art.runtime.advanceFrames(1);
        art.runtime.release(TRACK_X + 200 * value, TRACK_Y);
        art.runtime.advanceFrames(1);
    }
    std::filesystem::path storeFile() { return rt::LocalStore::getLocal(SoundSettings::STORE_NAME)->file(); }

    GameArt art;
    std::shared_ptr<sim::AdNetwork> network;
};

} // namespace

// A first run without ads: the music starts with the game at the volume the slider shows.
TEST(SoundControlsTest, MusicStartsWithoutAdsAtTheVolumeTheSliderShows) {
    SoundRun run;
    ASSERT_NE(run.music().backgroundChannel(), nullptr);
    EXPECT_DOUBLE_EQ(run.slider().value(), SoundSettings::FIRST_VOLUME);
    EXPECT_DOUBLE_EQ(run.loudness(), SoundSettings::FIRST_VOLUME);
    EXPECT_FALSE(run.offShown());
}

// The slider and the music agree through every pause: an ad's close and a resume bring the music back at the
// player's volume, not at full volume.
TEST(SoundControlsTest, PausesKeepThePlayersVolume) {
    SoundRun run(true);
    run.slideTo(0.8);
    ASSERT_NEAR(run.slider().value(), 0.8, 1e-9);
    EXPECT_NEAR(run.loudness(), 0.8, 1e-9);
    for (int pause = 0; pause < 2; ++pause) {
        run.art.root->activateSound(false);
        EXPECT_EQ(run.loudness(), -1); // the loop is gone while the ad shows
        run.art.root->activateSound(true);
        EXPECT_NEAR(run.loudness(), 0.8, 1e-9) << pause;
        EXPECT_NEAR(run.music().volume(), run.slider().value(), 1e-9) << pause;
    }
}

// The music button switches the music off and on, shows the state, and both the switch and the volume are what
// the next run starts with.
TEST(SoundControlsTest, MusicButtonAndVolumeAreKeptForTheNextRun) {
    rt::test::TempFolder keep("sound-settings");
    const auto saved = keep.path / "soundSettings.json";
    {
        SoundRun run;
        run.slideTo(0.3);
        run.art.runtime.click(BUTTON_X, BUTTON_Y);
        EXPECT_FALSE(run.music().isRunning());
        EXPECT_EQ(run.loudness(), 0);
        EXPECT_TRUE(run.offShown());
        // Off and on again: the music comes back at the player's volume.
        run.art.runtime.click(BUTTON_X, BUTTON_Y);
        EXPECT_TRUE(run.music().isRunning());
        EXPECT_NEAR(run.loudness(), 0.3, 1e-9);
        EXPECT_FALSE(run.offShown());
        run.art.runtime.click(BUTTON_X, BUTTON_Y);
        std::filesystem::copy_file(run.storeFile(), saved, std::filesystem::copy_options::overwrite_existing);
    }
    SoundRun next(false, saved);
    EXPECT_FALSE(next.music().isRunning());
    EXPECT_TRUE(next.offShown());
    EXPECT_NEAR(next.slider().value(), 0.3, 1e-9);
    EXPECT_EQ(next.loudness(), 0);
    next.art.runtime.click(BUTTON_X, BUTTON_Y);
    EXPECT_NEAR(next.loudness(), 0.3, 1e-9);
}

// What the store holds is read with care: a volume out of range is clamped, values of the wrong kind are ignored.
TEST(SoundControlsTest, StoredSettingsOfTheWrongKindFallBackToTheFirstRun) {
    GameArt art;
    auto store = rt::LocalStore::getLocal(SoundSettings::STORE_NAME);
    struct Case {
        rt::Value musicOn, volume;
        bool expectOn;
        double expectVolume;
    };
    for (const Case& c :
         {Case{rt::Value(false), rt::Value(7.0), false, 1.0}, Case{rt::Value(1), rt::Value(-2.0), true, 0.0},
          Case{rt::Value("no"), rt::Value("loud"), true, SoundSettings::FIRST_VOLUME}}) {
        store->data()["musicOn"] = c.musicOn;
        store->data()["volume"] = c.volume;
        const SoundSettings settings = SoundSettings::load();
        EXPECT_EQ(settings.musicOn, c.expectOn) << c.volume.toText();
        EXPECT_DOUBLE_EQ(settings.volume, c.expectVolume) << c.volume.toText();
    }
}
