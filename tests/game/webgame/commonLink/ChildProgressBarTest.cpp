/*
 * Runs two progress bars through one sequence by way of their common interface and checks that the
 * horizontal scale of "maskContent" follows current value over total. Calling init() empties the
 * fill, both at the start and after the bar has been full.
 */
#include "webgame/commonLink/FireChildProgressBar.h"
#include "webgame/commonLink/InnerProgressBar.h"

#include "game/webgame/ShellArt.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

const char* kBarArt = R"(
  {"name": "Flame", "kind": "sprite", "draw": [{"fill": "#FF6600", "rect": [0, 0, 100, 12]}]},
  {"name": "Cream", "kind": "sprite", "draw": [{"fill": "#FFF4CC", "rect": [0, 0, 100, 12]}]},
  {"name": "FireChildProgressBar", "kind": "clip", "frames": 1, "layers": [
     {"keys": [{"frame": 1, "symbol": "Flame", "name": "maskContent"}]}]},
  {"name": "InnerProgressBar", "kind": "clip", "frames": 1, "layers": [
     {"keys": [{"frame": 1, "symbol": "Cream", "name": "maskContent"}]}]}
)";

TEST(ChildProgressBarTest, TheFillShowsCurrentOverTotal) {
    test::ShellArt art{kBarArt};
    auto fire = art.place<FireChildProgressBar>("FireChildProgressBar");
    auto inner = art.place<InnerProgressBar>("InnerProgressBar");
    ASSERT_TRUE(fire && inner);
    // Both pointers are cast to the common base because a braced list in a range-for needs a
    // single element type.
    for (auto bar :
         {std::static_pointer_cast<ChildProgressBar>(fire), std::static_pointer_cast<ChildProgressBar>(inner)}) {
        IChildProgressBar& contract = *bar;
        rt::DisplayObject* fill = bar->getChildByName("maskContent");
        contract.init();
        EXPECT_EQ(fill->scaleX(), 0) << bar->typeName();
        contract.setTotal(70);
        EXPECT_EQ(fill->scaleX(), 0); // the total alone changes nothing
        // 35 of 70 gives scale 0.5, which makes the 100 wide fill 50 wide.
        contract.setCurrentValue(35);
        EXPECT_DOUBLE_EQ(fill->scaleX(), 0.5);
        EXPECT_DOUBLE_EQ(fill->width(), 50);
        contract.setCurrentValue(70);
        EXPECT_DOUBLE_EQ(fill->scaleX(), 1);
        EXPECT_EQ(contract.currentValue(), 70);
        EXPECT_EQ(contract.total(), 70);
        contract.init();
        EXPECT_EQ(fill->scaleX(), 0);
        contract.setVisible(false);
        // The qualified call reads the display object's own flag, so hiding through the interface
        // must reach the real object and not just a separate value.
        EXPECT_FALSE(bar->rt::DisplayObject::visible());
        EXPECT_FALSE(contract.visible());
    }
}

} // namespace
