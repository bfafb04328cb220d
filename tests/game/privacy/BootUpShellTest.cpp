#include "BootUp.h"

#include "GateFixtures.h"
#include "ShellServices.h"
#include "game/support/GameArt.h"
#include "sim/AdIdPlugin.h"

#include "runtime/display/TextField.h"

#include <gtest/gtest.h>

using namespace game;

// With the gate handed to BootUp, the root's first frame makes the gate as its child and the preloader stands
// still until consent is settled.
TEST(BootUpShellTest, TheRootsFirstFrameMakesTheGateAndThePreloaderWaitsForIt) {
    iotest::TempFolder folder;
    test::GateServer server;
    server.setDescription("onStart:' int_iba=1; int_agree=1; goto=game;'");
    auto shell = std::make_shared<ShellServices>();
    shell->useBootUpGate();
    test::GameArt art(shell);
    test::storeUnder(art.runtime, folder.path);
    art.runtime.singleton<rt::ServiceEndpoints>().setConsentBase(server.base());
    sim::AdIdPlugin::install({});
    art.start();

    BootUp* gate = BootUp::find();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->parent(), art.root.get());
    EXPECT_FALSE(shell->isInit());
    art.runtime.advanceFrames(1);
    EXPECT_EQ(art.root->bar_content()->currentFrame(), 2); // waiting for consent

    ASSERT_TRUE(iotest::runUntil(art.runtime, [&] { return shell->isInit(); }));
    EXPECT_TRUE(gate->isInit());
    EXPECT_EQ(art.root->bar_content()->currentFrame(), 1); // the gate put the preloader on its progress frame
    EXPECT_TRUE(art.root->bar_content()->visible());
    art.runtime.advanceFrames(2);
    auto* loaderText = art.root->bar_content()->getChildByNameAs<rt::TextField>("Loader_txt");
    ASSERT_NE(loaderText, nullptr);
    EXPECT_NE(loaderText->text(), ""); // counting
    EXPECT_TRUE(art.reachGame());
}
