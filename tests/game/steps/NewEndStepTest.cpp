#include "steps/NewEndStep.h"

#include "game/support/FakeShellServices.h"
#include "game/support/GameArt.h"
#include "game/webgame/ShellArt.h"
#include "webgame/API.h"
#include "webgame/DataVo.h"
#include "webgame/common/GameType.h"
#include "webgame/utils/ArtChild.h"

#include <gtest/gtest.h>

using namespace game;
using test::FakeShellServices;
using test::GameArt;

namespace {

// A run on the end step.
struct End {
    explicit End(std::shared_ptr<FakeShellServices> fake = std::make_shared<FakeShellServices>(), int taste = 0,
                 int petNo = 0)
        : shell(fake), art(fake) {
        if (taste) DataVo::setTaste(taste);
        if (petNo) DataVo::setPetNo(petNo);
        art.start();
        EXPECT_TRUE(art.reachGame());
        API::eventListener().send(GameType::SKIP, 19);
        art.waitForFade();
    }
    rt::DisplayObjectContainer& food() { return artChild<rt::DisplayObjectContainer>(bowl(), "food"); }
    rt::MovieClip& bowl() { return artChild<rt::MovieClip>(art.main(), "bowl"); }
    std::shared_ptr<FakeShellServices> shell;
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
        End end(std::make_shared<FakeShellServices>(), c.taste, c.petNo);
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

// One tap on the more-games button reaches btnLinkHandler twice: through the button's own MORE_GAME and directly.
TEST(NewEndStepTest, MoreGamesButtonOpensTheMoreGamesScreenAndAdsHideTheBanner) {
    auto shell = std::make_shared<FakeShellServices>();
    shell->adsSupported = true;
    End end(shell);
    EXPECT_EQ(shell->bannerVisibility, std::vector<bool>{false});
    end.art.runtime.click(test::MORE_X, test::MORE_Y);
    EXPECT_EQ(end.art.logCount("btnLinkHandler called"), 2);
    EXPECT_EQ(shell->moreGamesShown, 2);
}
