/*
 * Checks how the settings button places itself and its menu on a screen. startRun builds a run
 * whose description decides whether the consent button shows, and placeAt puts a host with the
 * button at a point of the 1024 by 680 stage. The button picks the nearest corner, moves the host
 * there, chooses the menu frame and takes over the policy's two buttons. It then watches the
 * screen clip and removes the host once that clip changes frame.
 */
#include "privacy/BtnConfig.h"

#include "GateFixtures.h"
#include "privacy/PrivacyPolicy.h"

#include "runtime/display/Shape.h"
#include "runtime/display/Timeline.h"
#include "runtime/events/MouseEvent.h"

#include <gtest/gtest.h>

using namespace game;
using game::test::GateRun;
using game::test::GateServer;

namespace {

// Makes a clip with the given number of empty frames. The frames must be in the timeline before
// finalize, and the timeline finished before the clip takes it.
std::shared_ptr<rt::MovieClip> clipOfFrames(int frames) {
    auto timeline = std::make_shared<rt::TimelineData>();
    timeline->frames.resize(static_cast<size_t>(frames));
    timeline->finalize();
    auto clip = rt::make<rt::MovieClip>();
    clip->initTimeline(timeline);
    return clip;
}

// The settings button's art as the library draws it: an eight-frame menu with two holders, and an 80-unit gear.
std::shared_ptr<rt::MovieClip> buttonArt() {
    auto art = rt::make<rt::MovieClip>();
    auto menu = clipOfFrames(8);
    menu->setName("menu");
    for (const char* name : {"btnPrv", "btnCns"}) {
        auto holder = rt::make<rt::MovieClip>();
        holder->setName(name);
        holder->addChild(rt::make<rt::Shape>());
        menu->addChild(holder);
    }
    art->addChild(menu);
    auto gear = clipOfFrames(2);
    gear->setName("btnConfig");
    gear->graphics().beginFill(0x8E5A2B);
    gear->graphics().drawRect(-40, -40, 80, 80);
    art->addChild(gear);
    return art;
}

struct BtnConfigTest : ::testing::Test {
    iotest::TempFolder folder;
    GateServer server;
    std::unique_ptr<GateRun> run;
    std::shared_ptr<rt::MovieClip> screen;
    std::shared_ptr<rt::MovieClip> host;

    // A run whose consent engine shows the consent button or not, with a three-frame screen clip on the root.
    void startRun(bool consentButton) {
        // The clips of the last run are let go before the run itself, so that they don't outlive
        // the runtime they were made in.
        host.reset();
        screen.reset();
        run.reset();
        // Without this the description stored by the previous case could be used again, with the
        // other setting for the consent button.
        std::filesystem::remove_all(folder.path / "app");
        server.setDescription(std::string("btnMainConsent.scaleX:'") + (consentButton ? "1" : "0") +
                              "', onStart:' goto=game;'");
        run = std::make_unique<GateRun>(folder.path, server);
        PrivacyPolicy& policy = PrivacyPolicy::INS();
        policy.btnConfigMagnetCorner = true;
        policy.btnConfigSize = 0.75;
        policy.btnConfigBorder = -12;
        policy.init(*run->root, 1024, 680);
        // Waits for the description, since the button's menu frame depends on it. A failed ASSERT
        // leaves only startRun, not the test that called it.
        ASSERT_TRUE(run->runUntil([&] { return policy.appliedDescription().has_value(); }));
        screen = clipOfFrames(3);
        // Keeps the clip on its first frame. If it played on, the button would take the change of
        // frame as a change of screen and remove the host.
        screen->stop();
        run->root->addChild(screen);
        // Gives the screen a child above the host, which placeAt inserts at index 0, so the check
        // that the host ends on top means something.
        screen->addChild(rt::make<rt::Shape>());
        host = rt::make<rt::MovieClip>();
    }
    std::shared_ptr<BtnConfig> placeAt(double x, double y) {
        // The position is set before the button is added, because the corner follows from it and
        // the tests read it without running a frame.
        host->setX(x);
        host->setY(y);
        screen->addChildAt(host, 0);
        auto button = BtnConfig::make(buttonArt());
        host->addChild(button);
        return button;
    }
};

TEST_F(BtnConfigTest, TheMenuFrameFollowsTheQuarterOfTheStageAndTheConsentButton) {
    struct Case {
        double x, y;
        int corner;
        double cornerX, cornerY;
    };
    // Corners run clockwise from the top left, split at 512 and 340: x 900 and y 100 lie right and
    // above, so corner 2. The distance 18 agrees with half the gear, 40, scaled by 0.75 to 30,
    // with the border of -12 added; from the far edges that gives 1006 and 662.
    const Case cases[] = {
        {100, 100, 1, 18, 18}, {900, 100, 2, 1006, 18}, {900, 600, 3, 1006, 662}, {100, 600, 4, 18, 662}};
    for (bool consent : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.corner) + (consent ? " with consent" : ""));
            startRun(consent);
            auto button = placeAt(c.x, c.y);
            EXPECT_EQ(button->corner(), c.corner);
            // Each corner owns two frames, the second for a menu with the consent button: corner 3
            // uses frame 5 without it and 6 with it.
            EXPECT_EQ(button->menu()->currentFrame(), 2 * c.corner - 1 + (consent ? 1 : 0));
            EXPECT_FALSE(button->gear()->visible());
            EXPECT_DOUBLE_EQ(host->scaleX(), 0.75);
            // The clamp pulls the origin to 22 units beyond the gear's half size from the corner's edges.
            rt::Point at = button->localToGlobal({0, 0});
            EXPECT_NEAR(at.x, c.cornerX, 1e-6);
            EXPECT_NEAR(at.y, c.cornerY, 1e-6);
            auto* prv = button->menu()->getChildByNameAs<rt::DisplayObjectContainer>("btnPrv");
            // The holder had a Shape as its first child; now the policy's own button object stands
            // there, not a copy.
            EXPECT_EQ(prv->getChildAt(0), PrivacyPolicy::INS().btnMainPrivacy());
            auto* cns = button->menu()->getChildByNameAs<rt::DisplayObjectContainer>("btnCns");
            EXPECT_EQ(cns->getChildAt(0), PrivacyPolicy::INS().btnMainConsent());
            EXPECT_EQ(screen->getChildAt(screen->numChildren() - 1), host.get()); // host put on top
        }
    }
}

TEST_F(BtnConfigTest, TheHostGoesAwayWhenTheScreenClipMovesAndTheGearTogglesTheMenu) {
    startRun(false);
    auto button = placeAt(500, 300);
    // Frames that pass while the screen stays on its frame must not remove the host.
    run->runtime->advanceFrames(3);
    EXPECT_EQ(host->parent(), screen.get());
    EXPECT_TRUE(button->watching());

    // A press flips the menu, which starts open: the first press hides it and puts the gear on
    // frame 1, the second shows it again with the gear on frame 2.
    button->gear()->dispatchEvent(rt::MouseEvent(rt::MouseEvent::MOUSE_DOWN));
    EXPECT_FALSE(button->menu()->visible());
    EXPECT_EQ(button->gear()->currentFrame(), 1);
    button->gear()->dispatchEvent(rt::MouseEvent(rt::MouseEvent::MOUSE_DOWN));
    EXPECT_TRUE(button->menu()->visible());
    EXPECT_EQ(button->gear()->currentFrame(), 2);

    // The removal comes with the next frame, not inside gotoAndStop, so one frame has to run
    // before the check. The button also stops watching then.
    screen->gotoAndStop(2);
    run->runtime->advanceFrames(1);
    EXPECT_EQ(host->parent(), nullptr);
    EXPECT_FALSE(button->watching());
}

} // namespace
