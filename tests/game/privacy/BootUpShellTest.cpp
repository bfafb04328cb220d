#include "BootUp.h"

#include "GateFixtures.h"
#include "game/support/GameArt.h"
#include "sim/AdIdPlugin.h"

#include "runtime/display/TextField.h"

#include <gtest/gtest.h>

using namespace game;

// On a first run (no stored consent) the root's first frame makes the gate as its child and the preloader stands
// still until the consent service's description settles consent.
TEST(BootUpShellTest, TheRootsFirstFrameMakesTheGateAndThePreloaderWaitsForIt) {
    test::GateServer server;
    server.setDescription("onStart:' int_iba=1; int_agree=1; goto=game;'");
    test::GameArt art;
    art.forgetConsent();
    art.runtime.singleton<game::ServiceEndpoints>().setConsentBase(server.base());
    sim::AdIdPlugin::install({});
    art.start();

    BootUp* gate = BootUp::find();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->parent(), art.root.get());
    EXPECT_FALSE(gate->isInit());
    art.runtime.advanceFrames(1);
    EXPECT_EQ(art.root->bar_content()->currentFrame(), 2); // waiting for consent

    ASSERT_TRUE(iotest::runUntil(art.runtime, [&] { return gate->isInit(); }));
    EXPECT_EQ(art.root->bar_content()->currentFrame(), 1); // the gate put the preloader on its progress frame
    EXPECT_TRUE(art.root->bar_content()->visible());
    art.runtime.advanceFrames(2);
    auto* loaderText = art.root->bar_content()->getChildByNameAs<rt::TextField>("Loader_txt");
    ASSERT_NE(loaderText, nullptr);
    EXPECT_NE(loaderText->text(), ""); // counting
    EXPECT_TRUE(art.reachGame());
}
