#include "gameUtils/bigCooking/fetchGood/FetchGoodListHelp.h"

#include "cooking/DragManager.h"
#include "webgame/DataVo.h"
#include "webgame/utils/OnlyId.h"

#include "game/cooking/CookingArt.h"

#include "runtime/display/Stage.h"
#include "runtime/events/Event.h"
#include "runtime/headless/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game;

namespace {

// An items clip on the stage holding a round bowl (radius 100 around (400, 300), scaled by 2 around its centre,
// so its own units are halves) and three goods of art type "Olive" at (100, 100), (100, 200) and (100, 300),
// drawn over (-15, -15, 30, 30), on top of the bowl.
struct FetchGoodListHelpTest : ::testing::Test {
    rt::HeadlessRuntime rt;
    std::shared_ptr<rt::MovieClip> items = test::emptyClip("itemsMC", 1);
    std::shared_ptr<rt::Sprite> bowl = test::circleSprite("bowl", 400, 300, 50);
    std::vector<std::shared_ptr<rt::Sprite>> goods;
    std::shared_ptr<FetchGoodListHelp> help = rt::make<FetchGoodListHelp>();
    std::vector<std::string> trace;

    void SetUp() override {
        OnlyId::reset();
        bowl->setScaleX(2);
        bowl->setScaleY(2);
        items->addChild(bowl);
        for (int i = 1; i <= 3; ++i) {
            auto good = test::rectSprite("a" + std::to_string(i), 100, 100.0 * i, {-15, -15, 30, 30});
            good->setTypeName("Olive");
            goods.push_back(good);
            items->addChild(good);
        }
        rt.stage().addChild(items);
        help->midChangeFun([this] { trace.push_back("mid"); });
        help->completeFun([this] { trace.push_back("end"); });
        help->addEventListener(rt::Event::CHANGE, [this](rt::Event&) { trace.push_back("change"); });
        help->addEventListener(rt::Event::COMPLETE, [this](rt::Event&) { trace.push_back("complete"); });
    }
    // Presses a good 5 units right of and below its origin and releases the pointer at a stage point.
    void carry(rt::Sprite& good, double x, double y) {
        rt.press(good.x() + 5, good.y() + 5);
        rt.move(x, y);
        rt.release(x, y);
    }
};

TEST_F(FetchGoodListHelpTest, PlacementsAreRecordedInOrderAndTheLastCompletes) {
    help->setData(*items, {"a1", "a2"}, *bowl);
    EXPECT_TRUE(goods[0]->buttonMode());
    EXPECT_FALSE(goods[0]->mouseChildren());
    goods[1]->setRotation(30);
    goods[1]->setScaleX(0.5);
    carry(*goods[0], 405, 315);    // the origin lands at (400, 310): (0, 5) in the bowl's units
    EXPECT_EQ(goods[0]->x(), 400); // the offset from the pointer is kept
    EXPECT_EQ(goods[0]->y(), 310);
    EXPECT_FALSE(DragManager::isDraging());
    EXPECT_EQ(trace, (std::vector<std::string>{"mid", "change"}));
    carry(*goods[1], 325, 305);
    EXPECT_EQ(trace, (std::vector<std::string>{"mid", "change", "mid", "change", "end", "complete"}));
    EXPECT_EQ(help->totalIndex(), 0);

    const auto& posData = DataVo::posData();
    ASSERT_EQ(posData.count("a1"), 1u);
    ASSERT_EQ(posData.count("a2"), 1u);
    const PosVo& first = posData.at("a1");
    const PosVo& second = posData.at("a2");
    EXPECT_EQ(first.name, "a1");
    EXPECT_EQ(first.clzName, "Olive");
    EXPECT_DOUBLE_EQ(first.pt.x, 0);
    EXPECT_DOUBLE_EQ(first.pt.y, 5);
    EXPECT_DOUBLE_EQ(second.pt.x, -40);
    EXPECT_DOUBLE_EQ(second.pt.y, 0);
    EXPECT_DOUBLE_EQ(second.rotation, 30);
    EXPECT_DOUBLE_EQ(second.scaleX, 0.5);
    EXPECT_EQ(first.index, 1);
    EXPECT_EQ(second.index, 2);
    EXPECT_TRUE(rt.log().contains("lay: a1 Olive (x=0, y=5)"));
    // The placed goods stay on top of the items, last placed topmost.
    EXPECT_EQ(items->getChildIndex(goods[1].get()), items->numChildren() - 1);
}

TEST_F(FetchGoodListHelpTest, APlacedGoodCannotBeLiftedAgain) {
    help->setData(*items, {"a1", "a2"}, *bowl);
    carry(*goods[0], 405, 315);
    carry(*goods[0], 205, 105);
    EXPECT_EQ(goods[0]->x(), 400);
    EXPECT_EQ(goods[0]->y(), 310);
    EXPECT_EQ(DataVo::posData().at("a1").index, 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"mid", "change"}));
}

// Origins on the bowl's box but off its round shape, or off the box, send the good back to its place and depth.
TEST_F(FetchGoodListHelpTest, AGoodWhoseOriginMissesTheDrawnShapeGoesBack) {
    help->setData(*items, {"a1", "a2", "a3"}, *bowl);
    int index = items->getChildIndex(goods[1].get());
    for (rt::Point origin : {rt::Point{480, 380}, rt::Point{302, 220}, rt::Point{700, 300}}) {
        carry(*goods[1], origin.x + 5, origin.y + 5);
        EXPECT_EQ(goods[1]->x(), 100) << origin.x;
        EXPECT_EQ(goods[1]->y(), 200);
        EXPECT_EQ(items->getChildIndex(goods[1].get()), index);
    }
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(DataVo::posData().count("a2"), 0u);
    carry(*goods[1], 500, 305); // just inside the rim: it can still be placed
    EXPECT_EQ(DataVo::posData().count("a2"), 1u);
}

// A later placement under the same instance name replaces the earlier record.
TEST_F(FetchGoodListHelpTest, ARecordOfTheSameNameIsReplaced) {
    PosVo earlier;
    earlier.name = "a3";
    earlier.clzName = "Mushroom";
    earlier.index = 7;
    DataVo::setPosData("a3", earlier);
    help->setData(*items, {"a3"}, *bowl);
    carry(*goods[2], 405, 305);
    const PosVo& record = DataVo::posData().at("a3");
    EXPECT_EQ(record.clzName, "Olive");
    EXPECT_EQ(record.index, 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"mid", "change", "end", "complete"}));
}

TEST_F(FetchGoodListHelpTest, DisposeEndsThePresses) {
    help->setData(*items, {"a1"}, *bowl);
    help->dispose();
    carry(*goods[0], 405, 315);
    EXPECT_EQ(goods[0]->x(), 100);
    EXPECT_TRUE(DataVo::posData().empty());
}

} // namespace
