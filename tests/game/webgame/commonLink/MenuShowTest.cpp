/*
 * Puts a menu on a small stage, opens its panels with SHOW_MENU events and taps where the buttons
 * lie. Data 1 selects the good-job panel on frame 1 and data 2 the pause panel on frame 2; a
 * panel's buttons answer once its appear animation has reached the last frame. The bus log then
 * shows what was sent and in which order, while extra listeners catch whether the menu was still
 * visible at that moment.
 */
#include "webgame/commonLink/MenuShow.h"

#include "game/webgame/ShellArt.h"
#include "webgame/common/GameType.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

// The good-job panel appears in 6 frames, the pause panel in 4; each holds "innerMC" with the two buttons, the
// more-games button at (400, 400) and the next button at (600, 400).
const char* kMenuArt = R"(
  {"name": "Key", "kind": "sprite", "draw": [{"fill": "#FF9900", "rect": [-40, -20, 80, 40]}]},
  {"name": "MenuButtons", "kind": "sprite", "children": [
     {"symbol": "Key", "name": "btnMoreGame", "x": 400, "y": 400},
     {"symbol": "Key", "name": "btnNext", "x": 600, "y": 400}]},
  {"name": "GoodJobPanel", "kind": "clip", "frames": 6, "layers": [
     {"keys": [{"frame": 1, "symbol": "MenuButtons", "name": "innerMC"}]}]},
  {"name": "PausePanel", "kind": "clip", "frames": 4, "layers": [
     {"keys": [{"frame": 1, "symbol": "MenuButtons", "name": "innerMC"}]}]},
  {"name": "MenuShow", "kind": "clip", "frames": 2, "layers": [
     {"keys": [{"frame": 1, "symbol": "GoodJobPanel", "name": "innerMC"},
               {"frame": 2, "symbol": "PausePanel", "name": "innerMC"}]}]}
)";

struct MenuShowTest : ::testing::Test {
    test::ShellArt art{kMenuArt};
    std::shared_ptr<MenuShow> menu = art.place<MenuShow>("MenuShow");
    test::BusLog bus{{GameType::NEXT_GAME, GameType::MORE_GAME, GameType::RESUME}};

    void SetUp() override { ASSERT_TRUE(menu); }
    void showMenu(rt::Value data) { API::eventListener().send(GameType::SHOW_MENU, std::move(data)); }
    // Looked up afresh on each call, since the two menu frames hold different panels under the
    // same name and a kept pointer could refer to the replaced one.
    rt::MovieClip* appear() const { return menu->getChildByNameAs<rt::MovieClip>("innerMC"); }
    void tapMoreGame() { art.runtime.click(400, 400); }
    void tapNext() { art.runtime.click(600, 400); }
};

TEST_F(MenuShowTest, StartsHiddenAndIgnoresPanelsOtherThanOneAndTwo) {
    EXPECT_FALSE(menu->visible());
    // The data must be a number equal to 1 or 2: the text "1" is not converted and 1.5 is not cut
    // down to 1.
    for (const rt::Value& data : {rt::Value(3), rt::Value(0), rt::Value("1"), rt::Value(), rt::Value(1.5)}) {
        showMenu(data);
        EXPECT_FALSE(menu->visible()) << data.toText();
        EXPECT_EQ(menu->currentFrame(), 1);
    }
}

TEST_F(MenuShowTest, GoodJobButtonsAnswerOnlyAfterTheAppearAnimation) {
    showMenu(1);
    EXPECT_TRUE(menu->visible());
    EXPECT_EQ(menu->currentFrame(), 1);
    EXPECT_EQ(appear()->currentFrame(), 1);
    // Two steps from frame 1 reach frame 3 of 6, so the taps come too early and must leave no
    // trace.
    art.runtime.advanceFrames(2);
    tapNext();
    tapMoreGame();
    EXPECT_TRUE(bus.lines.empty());

    art.runtime.advanceFrames(3); // the sixth and last frame
    EXPECT_EQ(appear()->currentFrame(), 6);
    EXPECT_FALSE(appear()->isPlaying());
    tapMoreGame();
    EXPECT_TRUE(menu->visible()); // the more-games screen opens over the menu

    // Starts as true so that the later check fails if the handler never runs; it then records the
    // state during the send, as the menu must hide before NEXT_GAME goes out.
    bool shownAtNext = true;
    API::eventListener().add(GameType::NEXT_GAME,
                             BusEventListener::handler([&](BusEvent&) { shownAtNext = menu->visible(); }));
    tapNext();
    EXPECT_FALSE(menu->visible());
    EXPECT_FALSE(shownAtNext);
    EXPECT_EQ(bus.lines, (std::vector<std::string>{"MORE_GAME:null:-", "NEXT_GAME:null:-"}));

    tapNext(); // hidden: nothing more
    EXPECT_EQ(bus.lines.size(), 2u);
}

TEST_F(MenuShowTest, ThePausePanelResumesBeforeHiding) {
    showMenu(2);
    EXPECT_EQ(menu->currentFrame(), 2);
    // Frame 1 plus three steps is 4, the last frame of the pause panel.
    art.runtime.advanceFrames(3);
    // The order is the reverse of the next-game case: RESUME goes out while the menu is still
    // visible, so this one starts as false.
    bool shownAtResume = false;
    API::eventListener().add(GameType::RESUME,
                             BusEventListener::handler([&](BusEvent&) { shownAtResume = menu->visible(); }));
    tapNext();
    EXPECT_TRUE(shownAtResume);
    EXPECT_FALSE(menu->visible());
    EXPECT_EQ(bus.lines, (std::vector<std::string>{"RESUME:null:-"}));
}

TEST_F(MenuShowTest, APauseOverTheGoodJobPanelReplacesItAndResumesWithoutNext) {
    showMenu(1);
    // More steps than the six frames need, so the good-job buttons are live before the pause panel
    // takes their place.
    art.runtime.advanceFrames(10);
    showMenu(2);
    tapNext(); // the pause panel is still appearing: the good-job buttons are gone
    EXPECT_TRUE(bus.lines.empty());
    art.runtime.advanceFrames(3);
    tapNext();
    EXPECT_EQ(bus.lines, (std::vector<std::string>{"RESUME:null:-"}));
    EXPECT_FALSE(menu->visible());
}

TEST_F(MenuShowTest, ShowingTheSamePanelAgainReplaysItsAnimation) {
    showMenu(1);
    art.runtime.advanceFrames(10);
    showMenu(1);
    // The replay makes the buttons deaf again until five more steps bring the panel from frame 1
    // to 6.
    EXPECT_EQ(appear()->currentFrame(), 1);
    tapNext();
    EXPECT_TRUE(bus.lines.empty());
    art.runtime.advanceFrames(5);
    tapNext();
    EXPECT_EQ(bus.lines, (std::vector<std::string>{"NEXT_GAME:null:-"}));
}

TEST_F(MenuShowTest, OffTheStageItListensNoMore) {
    showMenu(1);
    art.runtime.advanceFrames(10);
    art.root->removeChild(menu.get());
    art.root->addChild(menu);
    tapNext();
    EXPECT_TRUE(bus.lines.empty());
    showMenu(2);
    // A menu still listening would have gone to frame 2.
    EXPECT_EQ(menu->currentFrame(), 1);
}

} // namespace
