/*
 * Checks the choices DataVo keeps for a run: their defaults, how long a change lasts, and how
 * placements are stored by name. Each test makes its HeadlessRuntime before touching DataVo, since
 * the values belong to the run.
 */
#include "webgame/DataVo.h"

#include "runtime/headless/HeadlessRuntime.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

// The y is twice the x, so the point shows which call made a record: x = 9 gives (9, 18).
PosVo placed(const std::string& name, double x, int index) {
    PosVo vo;
    vo.name = name;
    vo.pt = {x, 2 * x};
    vo.clzName = "Topping_" + name;
    vo.rotation = 15;
    vo.filter = {rt::GlowFilter{}};
    vo.index = index;
    return vo;
}

TEST(DataVoTest, DefaultsOfAFreshRun) {
    rt::HeadlessRuntime rt;
    EXPECT_EQ(DataVo::petNo(), 1);
    EXPECT_EQ(DataVo::taste(), 2);
    EXPECT_TRUE(DataVo::posData().empty());
}

TEST(DataVoTest, ChoicesStayUntilChangedAndBelongToTheRun) {
    {
        rt::HeadlessRuntime rt;
        DataVo::setPetNo(3);
        DataVo::setTaste(1);
        DataVo::setPosData("g_1", placed("g_1", 5, 1));
        EXPECT_EQ(DataVo::petNo(), 3);
        EXPECT_EQ(DataVo::taste(), 1);
    }
    // The first run ended with its block, so the 3 set there must not show up here.
    rt::HeadlessRuntime next;
    EXPECT_EQ(DataVo::petNo(), 1);
    EXPECT_TRUE(DataVo::posData().empty());
}

TEST(DataVoTest, PlacementUnderAKnownNameReplacesTheRecord) {
    rt::HeadlessRuntime rt;
    DataVo::setPosData("g_1", placed("g_1", 5, 1));
    DataVo::setPosData("g_2", placed("g_2", 7, 2));
    DataVo::setPosData("g_1", placed("g_1", 9, 3));
    const auto& data = DataVo::posData();
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data.at("g_1").pt, (rt::Point{9, 18}));
    EXPECT_EQ(data.at("g_1").index, 3);
    EXPECT_EQ(data.at("g_1").clzName, "Topping_g_1");
    EXPECT_EQ(data.at("g_2").index, 2);
}

} // namespace
