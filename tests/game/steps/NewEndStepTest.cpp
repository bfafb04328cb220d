#include "steps/NewEndStep.h"

#include "AdMobAsV3.h"
#include "game/support/GameArt.h"
#include "game/support/ServicesOnLoopback.h"
#include "game/webgame/ShellArt.h"
#include "publisher/QuilLora.h"
#include "webgame/API.h"
#include "webgame/DataVo.h"
#include "webgame/common/GameType.h"
#include "webgame/utils/ArtChild.h"

#include "runtime/io/IoFixtures.h"
#include "sim/AdNetwork.h"

#include <gtest/gtest.h>

using namespace game;
using test::GameArt;

namespace {

// Plays a started run on to the end step.
void toTheEnd(GameArt& art) {
    EXPECT_TRUE(art.reachGame());
    API::eventListener().send(GameType::SKIP, 19);
    art.waitForFade();
}

// A run on the end step, with the player's choices when given.
struct End {
    explicit End(int taste = 0, int petNo = 0) {
        if (taste) DataVo::setTaste(taste);
        if (petNo) DataVo::setPetNo(petNo);
        art.start();
        toTheEnd(art);
    }
    rt::DisplayObjectContainer& food() { return artChild<rt::DisplayObjectContainer>(bowl(), "food"); }
    rt::MovieClip& bowl() { return artChild<rt::MovieClip>(art.main(), "bowl"); }
    GameArt art;
};

} // namespace

// The dish shows the chosen taste and kind (the defaults are 2 and 1), without its raw "resource".
TEST(NewEndStepTest, ShowsTheBowlAndInnerFoodOfTheChoices) {
    struct Case {
        int taste, petNo, bowlFrame, innerFrame;
    };
    for (const Case& c : {Case{0, 0, 2, 1}, Case{3, 2, 3, 2}}) {
        SCOPED_TRACE(std::to_string(c.taste) + "/" + std::to_string(c.petNo));
        End end(c.taste, c.petNo);
        EXPECT_EQ(end.bowl().currentFrame(), c.bowlFrame);
        EXPECT_EQ(artChild<rt::MovieClip>(end.food(), "innerFood").currentFrame(), c.innerFrame);
        EXPECT_FALSE(artChild<rt::DisplayObject>(end.food(), "resource").visible());
    }
}

TEST(NewEndStepTest, ReplayGoesBackToTheTitle) {
    End end;
    test::BusLog bus{{GameType::NEXT_GAME}};
    end.art.runtime.click(test::REPLAY_X, test::REPLAY_Y);
    EXPECT_EQ(bus.lines, std::vector<std::string>{"NEXT_GAME:0:stay"});
    EXPECT_EQ(end.art.main().currentFrame(), 1);
    EXPECT_EQ(end.art.root->countPlay(), 2);
}

// With ads the end step hides the banner. One tap on the more-games button reaches btnLinkHandler once (through
// the button's own MORE_GAME): the screen comes up over the root and its showing is reported once.
TEST(NewEndStepTest, MoreGamesButtonOpensTheMoreGamesScreenAndAdsHideTheBanner) {
    test::PublisherOnLoopback publisher;
    GameArt art;
    publisher.serve(art);
    sim::AdNetwork::install();
    art.start();
    ASSERT_TRUE(iotest::runUntil(art.runtime, [] { return QuilLora::moreGamesEnable(); }));
    AdMobAsV3& adMob = *art.root->adMob();
    ASSERT_TRUE(adMob.adIsVisible());
    toTheEnd(art);
    EXPECT_FALSE(adMob.adIsVisible());
    ASSERT_EQ(test::moreGamesScreen(art), nullptr);

    art.runtime.click(test::MORE_X, test::MORE_Y);
    EXPECT_EQ(art.logCount("btnLinkHandler called"), 1);
    rt::DisplayObjectContainer* screen = test::moreGamesScreen(art);
    ASSERT_NE(screen, nullptr);
    EXPECT_GT(art.runtime.stage().getChildIndex(screen), art.runtime.stage().getChildIndex(art.root.get()));
    EXPECT_TRUE(
        iotest::runUntil(art.runtime, [&] { return publisher.service.count("sendData/moreappsImpression") >= 1; }));
    art.runtime.advanceFrames(30);
    EXPECT_EQ(publisher.service.count("sendData/moreappsImpression"), 1u);
}
