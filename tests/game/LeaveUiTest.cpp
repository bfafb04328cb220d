#include "LeaveUi.h"

#include "AdMobAsV3.h"
#include "GameMain.h"
#include "GameSetup.h"
#include "game/ads/AdStage.h"
#include "game/support/GameArt.h"
#include "webgame/common/MusicController.h"
#include "webgame/utils/Assets.h"

#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/input/KeyInput.h"
#include "runtime/input/NativeApplication.h"
#include "runtime/library/ArtFolder.h"
#include "runtime/library/Library.h"
#include "runtime/sound/SoundChannel.h"
#include "runtime/sound/SoundMixer.h"
#include "runtime/sound/WavFixture.h"
#include "sim/AdNetwork.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using game::GameMain;
using game::LeaveUi;

namespace {

// A banner stand-in that records what the screen asked for.
struct RecordingBanner : game::ILeaveUiBanner {
    void show(const game::BannerParams& params, rt::DisplayObjectContainer& parent) override {
        shown.push_back(params);
        parents.push_back(&parent);
    }
    std::vector<game::BannerParams> shown;
    std::vector<rt::DisplayObjectContainer*> parents;
};

// A headless run of the game's root on the small game art (which has the screen's skin), with background music.
class LeaveRun {
public:
    explicit LeaveRun(rt::HeadlessRuntime::Options options = {}) : runtime(options) {
        folder.writeLibrary(game::test::gameArtSymbols(), game::GameSetup::ROOT_SYMBOL);
        folder.write("sounds/pop.wav", rt::test::makeWav(200.0));
        folder.write("sounds/bgAudio.wav", rt::test::makeWav(2000.0));
        library = rt::Library::load(folder.dir());
        game::GameSetup::registerClasses(library->classes());
        runtime.setSymbols(library.get());
        game::Assets::setLibrary(library.get());
    }
    ~LeaveRun() { game::Assets::setLibrary(nullptr); }

    // Starts the root and plays on to the title step, so that the root's sound switch works.
    void startGame() {
        runtime.update([&] {
            root = library->createAs<GameMain>(game::GameSetup::ROOT_SYMBOL);
            runtime.stage().addChild(root);
        });
        for (int i = 0; i < 1000 && root->currentFrame() != 3; ++i)
            runtime.advanceFrames(1);
        ASSERT_EQ(root->currentFrame(), 3);
    }

    void makeScreen(GameMain* host, int width = 0, int height = 0) {
        runtime.update([&] { screen = LeaveUi::create(runtime.stage(), host, width, height); });
        banner = std::make_shared<RecordingBanner>();
        screen->setBanner(banner);
        for (const char* type : {LeaveUi::EVENT_RESUME_OPEN, LeaveUi::EVENT_RESUME_CLOSE, LeaveUi::EVENT_LEAVE_OPEN,
                                 LeaveUi::EVENT_LEAVE_CLOSE})
            screen->addEventListener(type, [this](rt::Event& e) { sent.push_back(e.type()); });
    }

    bool onTop() const {
        rt::Stage& stage = const_cast<rt::HeadlessRuntime&>(runtime).stage();
        return screen->stage() && stage.getChildAt(stage.numChildren() - 1) == screen.get();
    }
    // Presses or taps a part of the screen in its middle.
    rt::Point centreOf(const std::string& name) const {
        rt::DisplayObject* part = screen->leaveUi().getChildByName(name);
        rt::Rectangle box = part->getBounds(&const_cast<rt::HeadlessRuntime&>(runtime).stage());
        return {box.x + box.width / 2, box.y + box.height / 2};
    }
    void press(const std::string& name) {
        rt::Point at = centreOf(name);
        runtime.press(at.x, at.y);
        runtime.release(at.x, at.y);
    }

    rt::test::ArtFolder folder;
    std::unique_ptr<rt::Library> library;
    rt::HeadlessRuntime runtime;
    std::shared_ptr<GameMain> root;
    std::shared_ptr<LeaveUi> screen;
    std::shared_ptr<RecordingBanner> banner;
    std::vector<std::string> sent;
};

} // namespace

TEST(LeaveUiTest, PanelSizeAndPlacementFollowTheStage) {
    struct Case {
        int stageWidth, stageHeight;
        int width, height;
        int uiWidth, uiHeight;
        double x, y;
    };
    const std::vector<Case> cases = {
        {1024, 680, 0, 0, 972, 583, 26, 48.5},   {1024, 680, 600, 0, 600, 360, 212, 160},
        {1024, 680, 0, 240, 400, 240, 312, 220}, {1024, 680, 500, 500, 500, 500, 262, 90},
        {800, 480, 0, 0, 760, 456, 20, 12},
    };
    for (const Case& c : cases) {
        LeaveRun run({c.stageWidth, c.stageHeight, 30});
        run.makeScreen(nullptr, c.width, c.height);
        EXPECT_FALSE(run.screen->visible());
        EXPECT_EQ(run.screen->stage(), nullptr);
        EXPECT_EQ(run.screen->uiWidth(), c.uiWidth);
        EXPECT_EQ(run.screen->uiHeight(), c.uiHeight);
        for (rt::DisplayObject* panel : {static_cast<rt::DisplayObject*>(&run.screen->resumeUi()),
                                         static_cast<rt::DisplayObject*>(&run.screen->leaveUi())}) {
            EXPECT_DOUBLE_EQ(panel->scaleX() * LeaveUi::REFERENCE_WIDTH, c.uiWidth);
            EXPECT_DOUBLE_EQ(panel->scaleY() * LeaveUi::REFERENCE_HEIGHT, c.uiHeight);
        }
        run.runtime.keyDown(rt::Keyboard::MENU);
        EXPECT_TRUE(run.screen->visible());
        EXPECT_DOUBLE_EQ(run.screen->x(), c.x);
        EXPECT_DOUBLE_EQ(run.screen->y(), c.y);
    }
}

// On 1024 × 680 the promotion banner is asked for inside the screen at the placement scaled from the reference.
TEST(LeaveUiTest, PromotionBannerIsAskedForEachTimeTheScreenComesOnStage) {
    LeaveRun run;
    run.makeScreen(nullptr);
    EXPECT_TRUE(run.banner->shown.empty());
    run.runtime.keyDown(rt::Keyboard::MENU);
    ASSERT_EQ(run.banner->shown.size(), 1u);
    const game::BannerParams& p = run.banner->shown.front();
    EXPECT_EQ(run.banner->parents.front(), run.screen.get());
    EXPECT_EQ(p.type, "horizontal");
    EXPECT_NEAR(p.x, 250.29, 1e-9);
    EXPECT_NEAR(p.y, 364.375, 1e-9);
    EXPECT_NEAR(p.width, 468.99, 1e-9);
    EXPECT_NEAR(p.height, 179.76, 0.005);
    EXPECT_NEAR(p.cont_x, 12.03, 0.005);
    EXPECT_NEAR(p.cont_y, 11.98, 0.005);
    EXPECT_NEAR(p.cont_width, 446.14, 0.005);
    EXPECT_NEAR(p.cont_height, 158.19, 0.005);
    EXPECT_NEAR(p.thumb_size, 145.51, 0.005);

    run.runtime.keyDown(rt::Keyboard::MENU); // already up: moved to the top, not added again
    EXPECT_EQ(run.banner->shown.size(), 1u);
    run.press("leaveui_no");
    run.runtime.keyDown(rt::Keyboard::MENU);
    EXPECT_EQ(run.banner->shown.size(), 2u);
}

// Losing focus on a step shows the resume panel and switches the sound off; coming back keeps the panel, and one
// tap anywhere on it brings the sound back and takes it away.
TEST(LeaveUiTest, ResumePanelHoldsTheSoundUntilTapped) {
    LeaveRun run;
    run.startGame();
    run.makeScreen(run.root.get());
    game::MusicController& music = game::MusicController::getInstance();
    run.runtime.update([&] { music.setIsRunning(true); });
    ASSERT_GT(rt::SoundMixer::current().playingCount(), 0u);

    run.runtime.deactivate();
    EXPECT_TRUE(run.runtime.log().contains("[LEAVEUI] displayResumeUIonResumeUI"));
    EXPECT_TRUE(run.screen->resumeOn());
    EXPECT_TRUE(run.screen->backgroundMode());
    EXPECT_TRUE(run.onTop());
    EXPECT_TRUE(run.screen->resumeUi().visible());
    EXPECT_FALSE(run.screen->leaveUi().visible());
    EXPECT_EQ(run.sent, std::vector<std::string>{LeaveUi::EVENT_RESUME_OPEN});
    EXPECT_TRUE(music.isMuted());
    EXPECT_EQ(rt::SoundMixer::current().playingCount(), 0u);

    run.runtime.activate();
    EXPECT_FALSE(run.screen->backgroundMode());
    EXPECT_TRUE(run.runtime.log().contains("onActivate"));
    EXPECT_TRUE(run.screen->resumeOn()) << "the panel stays until tapped";
    EXPECT_TRUE(music.isMuted());

    run.runtime.click(100, 600); // near a corner of the panel, far from any button
    EXPECT_FALSE(run.screen->resumeOn());
    EXPECT_EQ(run.screen->stage(), nullptr);
    EXPECT_FALSE(run.screen->visible());
    EXPECT_EQ(run.sent.back(), LeaveUi::EVENT_RESUME_CLOSE);
    EXPECT_FALSE(music.isMuted()); // back at the player's volume
    EXPECT_DOUBLE_EQ(music.backgroundChannel()->soundTransform().volume, music.volume());
    EXPECT_GT(rt::SoundMixer::current().playingCount(), 0u);
}

// While the root's preloader (or an interstitial on its way) is active, losing focus only marks the background.
TEST(LeaveUiTest, NoResumePanelWhileThePreloaderIsActive) {
    LeaveRun run;
    run.startGame();
    run.makeScreen(run.root.get());
    run.root->setPreloaderActive(true);
    run.runtime.deactivate();
    EXPECT_TRUE(run.screen->backgroundMode());
    EXPECT_FALSE(run.screen->resumeOn());
    EXPECT_EQ(run.screen->stage(), nullptr);
    EXPECT_TRUE(run.sent.empty());
}

// The back and menu keys ask before the app ends, unless the more-games screen is open: its key handler runs first
// (at priority 100, cancelling the back key's default as the screen does), closes that screen and stops the key,
// and the leave prompt never appears. The back key's default action, ending the app, never runs; the menu key's
// is left alone.
TEST(LeaveUiTest, BackAndMenuKeysShowTheLeavePromptUnlessTheMoreGamesScreenTakesThem) {
    struct Case {
        uint32_t key;
        bool moreGamesOpen;
        bool defaultAllowed;
    };
    const std::vector<Case> cases = {
        {rt::Keyboard::BACK, false, false},
        {rt::Keyboard::BACK, true, false},
        {rt::Keyboard::MENU, false, true},
        {rt::Keyboard::MENU, true, true},
    };
    for (const Case& c : cases) {
        LeaveRun run;
        run.startGame();
        run.makeScreen(run.root.get());
        bool open = c.moreGamesOpen;
        run.runtime.stage().addEventListener(
            rt::KeyboardEvent::KEY_DOWN,
            [&open](rt::Event& e) {
                auto& key = static_cast<rt::KeyboardEvent&>(e);
                if (key.keyCode == rt::Keyboard::BACK) e.preventDefault();
                if (!open) return;
                open = false;
                e.stopImmediatePropagation();
            },
            false, 100);

        const std::string what = std::to_string(c.key) + (c.moreGamesOpen ? " over the more-games screen" : "");
        bool allowed = run.runtime.keys().keyDown(c.key);
        EXPECT_EQ(allowed, c.defaultAllowed) << what;
        EXPECT_FALSE(run.runtime.app().exitRequested()) << what;
        EXPECT_FALSE(open) << what;
        EXPECT_EQ(run.screen->stage() != nullptr, !c.moreGamesOpen) << what;
        if (c.moreGamesOpen) {
            EXPECT_TRUE(run.sent.empty()) << what;
            continue;
        }
        EXPECT_TRUE(run.onTop()) << what;
        EXPECT_TRUE(run.screen->leaveUi().visible()) << what;
        EXPECT_FALSE(run.screen->resumeUi().visible()) << what;
        EXPECT_EQ(run.sent, std::vector<std::string>{LeaveUi::EVENT_LEAVE_OPEN}) << what;
    }
}

// The prompt's buttons answer to a press: yes ends the app; no takes the screen away, sends nothing and leaves the
// sound alone. Over a resume panel the prompt takes its place.
TEST(LeaveUiTest, LeavePromptAnswersToPresses) {
    struct Case {
        const char* button;
        bool exits;
    };
    for (const Case& c : {Case{"leaveui_yes", true}, Case{"leaveui_no", false}}) {
        LeaveRun run;
        run.startGame();
        run.makeScreen(run.root.get());
        game::MusicController& music = game::MusicController::getInstance();
        run.runtime.update([&] { music.setIsRunning(true); });
        run.runtime.deactivate();
        run.runtime.activate();
        ASSERT_TRUE(run.screen->resumeOn());
        run.runtime.keyDown(rt::Keyboard::BACK);
        EXPECT_FALSE(run.screen->resumeOn());
        EXPECT_TRUE(run.screen->leaveUi().visible());

        rt::Point at = run.centreOf(c.button);
        run.runtime.press(at.x, at.y);
        EXPECT_EQ(run.runtime.app().exitRequested(), c.exits) << c.button;
        EXPECT_EQ(run.screen->stage() == nullptr, !c.exits) << c.button;
        EXPECT_EQ(run.sent, (std::vector<std::string>{LeaveUi::EVENT_RESUME_OPEN, LeaveUi::EVENT_LEAVE_OPEN}));
        EXPECT_TRUE(music.isMuted()) << "the prompt does not switch the sound back on";
    }
}

// Other keys switch the sound off; the search key does nothing; the system closing the app switches it off too.
TEST(LeaveUiTest, OtherKeysAndExitingSwitchTheSoundOff) {
    struct Case {
        const char* what;
        std::optional<uint32_t> key;
        bool soundOn;
    };
    const std::vector<Case> cases = {
        {"search key", rt::Keyboard::SEARCH, true},
        {"a letter", 65u, false},
        {"the system closes the app", std::nullopt, false},
    };
    for (const Case& c : cases) {
        LeaveRun run;
        run.startGame();
        run.makeScreen(run.root.get());
        game::MusicController& music = game::MusicController::getInstance();
        run.runtime.update([&] { music.setIsRunning(true); });
        if (c.key)
            run.runtime.keyDown(*c.key);
        else
            run.runtime.update([&] { run.runtime.app().systemClose(); });
        EXPECT_EQ(music.isMuted(), !c.soundOn) << c.what;
        EXPECT_EQ(rt::SoundMixer::current().playingCount() > 0, c.soundOn) << c.what;
        EXPECT_EQ(run.screen->stage(), nullptr) << c.what;
    }
}

// While the screen is up the ad banner is hidden, and it comes back when the screen goes; where ads are not
// supported the banner is left alone.
TEST(LeaveUiTest, AdBannerIsHiddenWhileTheScreenIsUp) {
    for (bool supported : {true, false}) {
        LeaveRun run;
        sim::AdNetworkOptions options;
        options.supported = supported;
        sim::AdNetwork::install(options);
        game::AdSettings settings;
        settings.consent = rt::make<game::test::FakeConsent>();
        std::shared_ptr<game::AdMobAsV3> adMob;
        run.runtime.update([&] { adMob = rt::make<game::AdMobAsV3>(run.runtime.stage(), settings); });
        run.makeScreen(nullptr);
        run.screen->setAdMob(adMob);
        ASSERT_TRUE(adMob->adIsVisible());

        run.runtime.keyDown(rt::Keyboard::MENU);
        EXPECT_EQ(adMob->adIsVisible(), !supported);
        run.press("leaveui_no");
        EXPECT_TRUE(adMob->adIsVisible());
    }
}
