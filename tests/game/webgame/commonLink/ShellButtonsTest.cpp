/*
 * Places the small shell controls on a test stage, taps them and checks what they send, how they
 * look and which class the library builds for their symbols. The pause button is tested together
 * with a real menu, so its event travels over the bus and opens the panel. The hotspot and the
 * stage cuts send nothing here; they are checked for turning transparent.
 */
#include "webgame/commonLink/Arrow.h"
#include "webgame/commonLink/BtnMoreGame.h"
#include "webgame/commonLink/MenuShow.h"
#include "webgame/commonLink/PauseBtn.h"
#include "webgame/commonLink/stageCut/CircleCut.h"
#include "webgame/commonLink/stageCut/CirlWhirlCut.h"

#include "game/webgame/ShellArt.h"
#include "webgame/common/GameType.h"

#include "runtime/events/MouseEvent.h"
#include "runtime/input/PointerInput.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

// Face is a 60 by 60 square centred on its origin, so a control placed at a point can be tapped up
// to 30 units to either side of it.
const char* kShellArt = R"(
  {"name": "Face", "kind": "sprite", "draw": [{"fill": "#44AAFF", "rect": [-30, -30, 60, 60]}]},
  {"name": "BtnMoreGame", "kind": "clip", "frames": 1, "layers": [{"keys": [{"frame": 1, "symbol": "Face"}]}]},
  {"name": "PauseBtn", "kind": "clip", "frames": 1, "layers": [{"keys": [{"frame": 1, "symbol": "Face"}]}]},
  {"name": "Arrow", "kind": "clip", "frames": 1, "layers": [{"keys": [{"frame": 1, "symbol": "Face"}]}]},
  {"name": "CircleCut", "kind": "clip", "frames": 1, "layers": [{"keys": [{"frame": 1, "symbol": "Face"}]}]},
  {"name": "CirlWhirlCut", "kind": "clip", "frames": 1, "layers": [{"keys": [{"frame": 1, "symbol": "Face"}]}]},
  {"name": "Keys", "kind": "sprite", "children": [
     {"symbol": "Face", "name": "btnMoreGame", "x": 400, "y": 400}, {"symbol": "Face", "name": "btnNext", "x": 600, "y": 400}]},
  {"name": "Panel", "kind": "clip", "frames": 2, "layers": [{"keys": [{"frame": 1, "symbol": "Keys", "name": "innerMC"}]}]},
  {"name": "MenuShow", "kind": "clip", "frames": 2, "layers": [{"keys": [{"frame": 1, "symbol": "Panel", "name": "innerMC"}]}]}
)";

struct ShellButtonsTest : ::testing::Test {
    test::ShellArt art{kShellArt};
    test::BusLog bus{{GameType::MORE_GAME, GameType::SHOW_MENU}};
};

TEST_F(ShellButtonsTest, TheMoreGamesButtonAsksForTheScreenOnEveryTap) {
    auto button = art.place<BtnMoreGame>("BtnMoreGame", 100, 100);
    ASSERT_TRUE(button);
    art.runtime.click(100, 100);
    // Ten units off the centre in both directions is still inside the face, and the second tap
    // sends a second event, so the button does not switch itself off after use.
    art.runtime.click(110, 90);
    EXPECT_EQ(bus.lines, (std::vector<std::string>{"MORE_GAME:null:-", "MORE_GAME:null:-"}));
    // The hand cursor depends on what lies under the pointer, so the pointer is moved onto the
    // button before asking.
    art.runtime.move(100, 100);
    EXPECT_TRUE(art.runtime.pointer().wantsHandCursor());
}

TEST_F(ShellButtonsTest, ThePauseButtonOpensTheMenusPausePanel) {
    auto menu = art.place<MenuShow>("MenuShow");
    auto pause = art.place<PauseBtn>("PauseBtn", 900, 60);
    ASSERT_TRUE(menu && pause);
    art.runtime.click(900, 60);
    // The 2 is the data that the menu takes as its pause panel; the two assertions after this one
    // show that the menu understood it.
    EXPECT_EQ(bus.lines, (std::vector<std::string>{"SHOW_MENU:2:-"}));
    EXPECT_TRUE(menu->visible());
    EXPECT_EQ(menu->currentFrame(), MenuShow::PAUSE_PANEL);
}

TEST_F(ShellButtonsTest, HotspotsAndStageCutsTurnTransparentOnTheirFirstFrame) {
    auto arrow = art.place<Arrow>("Arrow", 300, 300);
    auto circle = art.place<CircleCut>("CircleCut");
    auto whirl = art.place<CirlWhirlCut>("CirlWhirlCut");
    ASSERT_TRUE(arrow && circle && whirl);
    // The alpha is checked only after one frame has run, not straight after placing.
    art.runtime.advanceFrames(1);
    EXPECT_EQ(arrow->alpha(), 0);
    EXPECT_EQ(circle->alpha(), 0);
    EXPECT_EQ(whirl->alpha(), 0);
    EXPECT_TRUE(arrow->buttonMode());

    // Transparent, but still there to be tapped.
    int taps = 0;
    // Guards against hiding the arrow by its visible flag or leaving it out of hit testing: at
    // alpha 0 it must still receive clicks.
    arrow->addEventListener(rt::MouseEvent::CLICK, [&](rt::Event&) { ++taps; });
    art.runtime.click(300, 300);
    EXPECT_EQ(taps, 1);
}

TEST(ShellClassesTest, EveryShellSymbolIsMadeAsItsClass) {
    test::ShellArt art{kShellArt};
    // create() hands back a more general pointer, so the cast yields null, and the check fails, if
    // the symbol was built as a plain clip instead of its bound class.
    EXPECT_TRUE(std::dynamic_pointer_cast<BtnMoreGame>(art.library->create("BtnMoreGame")));
    EXPECT_TRUE(std::dynamic_pointer_cast<PauseBtn>(art.library->create("PauseBtn")));
    EXPECT_TRUE(std::dynamic_pointer_cast<Arrow>(art.library->create("Arrow")));
    EXPECT_TRUE(std::dynamic_pointer_cast<CircleCut>(art.library->create("CircleCut")));
    EXPECT_TRUE(std::dynamic_pointer_cast<CirlWhirlCut>(art.library->create("CirlWhirlCut")));
    EXPECT_TRUE(std::dynamic_pointer_cast<MenuShow>(art.library->create("MenuShow")));
    // The art above has no symbols for these names, so they cannot be created here; only their
    // class binding is checked.
    for (const char* name : {"MidLoading", "Slider", "FireChildProgressBar", "InnerProgressBar", "BoyBody"})
        EXPECT_TRUE(art.library->classes().isBound(name)) << name;
}

} // namespace
