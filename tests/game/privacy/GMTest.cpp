/*
 * Checks the GM helpers for colours, hues, distances, random choice, pointer hits and fades
 * against values worked out by hand. Several results depend on where a fraction is rounded or
 * dropped, so the tables hold cases on both sides of such edges. Tests that make sprites or use
 * random numbers create a headless runtime first.
 */
#include "privacy/GM.h"

#include "privacy/RandomSource.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/headless/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>

using game::GM;

TEST(GMTest, TintSetsTheColourMultipliersAndKeepsAlphaAndOffsets) {
    rt::HeadlessRuntime runtime;
    auto sprite = rt::make<rt::Sprite>();
    // Alpha and the offsets start away from their defaults, so a tint that replaced the whole
    // transform would be noticed.
    rt::ColorTransform before;
    before.alphaMultiplier = 0.5;
    before.redOffset = 10;
    before.blueOffset = -20;
    sprite->setColorTransform(before);
    GM::setColorHex(*sprite, 0xFF9715);
    const rt::ColorTransform& ct = sprite->colorTransform();
    EXPECT_DOUBLE_EQ(ct.redMultiplier, 1);
    // The multiplier is component / 255 rounded to two places: 0x97 is 151, and 151 / 255 = 0.592
    // gives 0.59.
    EXPECT_DOUBLE_EQ(ct.greenMultiplier, 0.59);
    EXPECT_DOUBLE_EQ(ct.blueMultiplier, 0.08);
    EXPECT_DOUBLE_EQ(ct.alphaMultiplier, 0.5);
    EXPECT_DOUBLE_EQ(ct.redOffset, 10);
    EXPECT_DOUBLE_EQ(ct.blueOffset, -20);
}

TEST(GMTest, ComponentsAndColours) {
    struct Case {
        double component;
        double multiplier;
    } multipliers[] = {{255, 1}, {128, 0.5}, {70, 0.27}, {0, 0}, {21, 0.08}, {151, 0.59}, {1.275, 0.01}};
    for (const auto& c : multipliers)
        EXPECT_DOUBLE_EQ(GM::colorHex(c.component), c.multiplier) << c.component;

    for (uint32_t color : {0x000000u, 0xFF9715u, 0x123456u, 0xFFFFFFu}) {
        GM::RGB rgb = GM::HEXtoRGB(color);
        EXPECT_EQ(GM::RGBToHEX(rgb[0], rgb[1], rgb[2]), color);
    }
    EXPECT_EQ(GM::HEXtoRGB(0xAB123456), (GM::RGB{0x12, 0x34, 0x56})); // bits above 23 are no component
}

TEST(GMTest, HsvConversions) {
    struct Case {
        uint32_t color;
        GM::HSV hsv;
    } cases[] = {
        {0xFF0000, {0, 1, 1}}, {0x00FF00, {120, 1, 1}}, {0x0000FF, {240, 1, 1}},          {0xFF00FF, {300, 1, 1}},
        {0x000000, {0, 0, 0}}, {0xFFFFFF, {0, 0, 1}},   {0x7F7F00, {60, 1, 127 / 255.0}},
    };
    for (const auto& c : cases) {
        GM::HSV hsv = GM::RGBtoHSV(c.color);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(hsv[i], c.hsv[i], 1e-9) << std::hex << c.color << " " << i;
        // Converting back must give the same colour, although HSVtoRGB drops fractions.
        GM::RGB back = GM::HSVtoRGB(hsv[0], hsv[1], hsv[2]);
        EXPECT_EQ(GM::RGBToHEX(back[0], back[1], back[2]), c.color) << std::hex << c.color;
    }
    // Green is half of 255, 127.5, and becomes 127.
    EXPECT_EQ(GM::HSVtoRGB(30, 1, 1), (GM::RGB{255, 127, 0})); // fractions dropped
    EXPECT_EQ(GM::HSVtoRGB(360, 1, 1), (GM::RGB{0, 0, 0}));    // no sector
    EXPECT_EQ(GM::HSVtoRGB(-10, 1, 1), (GM::RGB{0, 0, 0}));
    EXPECT_EQ(GM::HSVtoRGB(std::nan(""), 1, 1), (GM::RGB{0, 0, 0}));
    EXPECT_EQ(GM::HSVtoRGB(0, 0, 5), (GM::RGB{255, 255, 255})); // out-of-range shares are clamped
}

TEST(GMTest, HueHalfwayAndHueEasing) {
    struct Case {
        int a, b;
        double mid, step;
    } cases[] = {
        {0, 90, 45, 11},                           // step: 90 * 0.1 + 2
        {90, 0, 45, 79},      {350, 10, 360, 354}, // forward across 0; a halfway hue of exactly 360 stays
        {10, 350, 0, 6},      {5, 4, 4, 4},        // a + d / 2 = 4.5, dropped toward zero; |d| <= 1 reaches the target
        {10, 200, 285, 351},                       // the shorter way is backward: -170 * 0.1 - 2
        {359, 5, 2, 1},                            // 359 + 2.6 passes 360
        {100, 100, 100, 100},
    };
    // Both helpers take the shorter way round. For 10 to 200 the difference of 190 becomes -170:
    // halfway is 10 - 85 = -75, so 285, and the step is 10 - 17 - 2 = -9, so 351. In the row 359
    // to 5, 361.6 wraps to 1.6 and is cut to 1.
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(GM::midHueColor(c.a, c.b), c.mid) << c.a << "->" << c.b;
        EXPECT_DOUBLE_EQ(GM::rotationF(c.a, c.b), c.step) << c.a << "->" << c.b;
    }
}

TEST(GMTest, ColourEasingAndMixing) {
    rt::HeadlessRuntime runtime;
    auto sprite = rt::make<rt::Sprite>();
    // Red toward blue turns back across 0: hue 346, so blue rises first.
    EXPECT_EQ(GM::updCol(*sprite, 0xFF0000, 0x0000FF), 0xFF003B);
    EXPECT_DOUBLE_EQ(sprite->colorTransform().redMultiplier, 1);
    EXPECT_DOUBLE_EQ(sprite->colorTransform().greenMultiplier, 0);
    EXPECT_DOUBLE_EQ(sprite->colorTransform().blueMultiplier, 0.23);

    EXPECT_EQ(GM::middleCol(0xFF0000, 0x0000FF), 0xFF00FF); // hue halfway the short way: 300
    // Saturation ends at two thirds and value at a half: red is 127.5, cut to 0x7F, and the others
    // are 127.5 / 3 = 42.5, cut to 0x2A.
    EXPECT_EQ(GM::middleCol(0xFF0000, 0x000000), 0x7F2A2A); // toward black: saturation a third, value half
    EXPECT_EQ(GM::middleCol(0xFFFFFF, 0x00FF00), 0x00FF00); // from white: the target whole
}

TEST(GMTest, DistancesAndDirections) {
    struct Case {
        int x1, y1, x2, y2;
        int axes, straight, direction;
    } cases[] = {
        {0, 0, 0, -10, 10, 10, 90}, // straight above on screen
        {0, 0, 0, 10, 10, 10, 270},  {0, 0, 10, 0, 10, 10, 0}, {0, 0, -10, 0, 10, 10, 180},
        {0, 0, 10, -10, 20, 14, 45}, {5, 5, 8, 9, 7, 5, 307}, // atan2(4, 3) * 57.32 = 53.1 -> 360 - 53
        {3, 3, 3, 3, 0, 0, 0},
    };
    // axes is the sum of both differences and straight the whole part of the direct distance: 10
    // and 10 give 20 and 14 (from 14.14). Screen y grows downward, so a target with smaller y lies
    // at 90 degrees.
    for (const auto& c : cases) {
        EXPECT_EQ(GM::pdis2(c.x1, c.y1, c.x2, c.y2), c.axes);
        EXPECT_EQ(GM::pdis(c.x1, c.y1, c.x2, c.y2), c.straight);
        EXPECT_EQ(GM::pdir(c.x1, c.y1, c.x2, c.y2), c.direction) << c.x2 << "," << c.y2;
    }
}

TEST(GMTest, RandomHelpersStayInTheirRanges) {
    rt::HeadlessRuntime runtime;
    // A fixed seed makes the run repeatable, which the check that the shuffled list differs from
    // the original relies on.
    game::RandomSource::current().seed(7);
    auto sprite = rt::make<rt::Sprite>();
    for (int i = 0; i < 50; ++i) {
        GM::setRandomColor(*sprite);
        for (double m : {sprite->colorTransform().redMultiplier, sprite->colorTransform().blueMultiplier}) {
            // The lower bound is colorHex(70). The upper one is above 1 because components may
            // exceed 255 and the multiplier is not capped.
            EXPECT_GE(m, 0.27);
            EXPECT_LE(m, 1.08); // colorHex(275)
            EXPECT_DOUBLE_EQ(m, std::round(m * 100) / 100);
        }
        rt::Value chosen = GM::choose({rt::Value(1), rt::Value("a"), rt::Value(true)});
        EXPECT_TRUE(chosen == rt::Value(1) || chosen == rt::Value("a") || chosen == rt::Value(true));
    }
    EXPECT_TRUE(GM::choose({}).isNone());

    std::vector<rt::Value> list, one{rt::Value("only")}, none;
    for (int i = 0; i < 10; ++i)
        list.emplace_back(i);
    std::vector<rt::Value> shuffled = list;
    GM::shuffle(shuffled);
    EXPECT_NE(shuffled, list);
    // Sorting the shuffled list must give the original back, so no value was lost or doubled.
    std::sort(shuffled.begin(), shuffled.end(), [](auto& a, auto& b) { return a.asNumber() < b.asNumber(); });
    EXPECT_EQ(shuffled, list);
    GM::shuffle(one);
    EXPECT_EQ(one, std::vector<rt::Value>{rt::Value("only")});
    GM::shuffle(none);
    EXPECT_TRUE(none.empty());
}

TEST(GMTest, HitAtThePointer) {
    rt::HeadlessRuntime runtime;
    auto sprite = rt::make<rt::Sprite>();
    sprite->graphics().beginFill(0xFF0000);
    sprite->graphics().drawRect(0, 0, 100, 100);
    sprite->graphics().endFill();
    sprite->setX(200);
    runtime.stage().addChild(sprite);
    // The square covers x from 200 to 300 on the stage: 250 is inside, and 150 further down is
    // outside.
    runtime.move(250, 50);
    EXPECT_TRUE(GM::hitM(sprite.get()));
    EXPECT_TRUE(GM::hitM(sprite.get(), false));
    runtime.move(150, 50);
    EXPECT_FALSE(GM::hitM(sprite.get()));
    EXPECT_FALSE(GM::hitM(nullptr));
}

TEST(GMTest, Fades) {
    rt::HeadlessRuntime runtime;
    auto sprite = rt::make<rt::Sprite>();
    sprite->setVisible(false);
    sprite->setAlpha(0.5);
    // The result tells whether the fade is complete: 0.5 + 0.3 = 0.8 is not. The sprite becomes
    // visible on the first step, and the last argument is added to both scales.
    EXPECT_FALSE(GM::fadeIn(*sprite, 0.3, 0.1));
    EXPECT_TRUE(sprite->visible());
    EXPECT_DOUBLE_EQ(sprite->alpha(), 0.8);
    EXPECT_DOUBLE_EQ(sprite->scaleY(), 1.1);
    EXPECT_DOUBLE_EQ(sprite->scaleX(), 1.1);
    // 0.8 + 0.3 passes 1, so alpha is held at 1 and the fade is complete. Without a third argument
    // the scale stays as it is.
    EXPECT_TRUE(GM::fadeIn(*sprite, 0.3));
    EXPECT_DOUBLE_EQ(sprite->alpha(), 1);
    EXPECT_DOUBLE_EQ(sprite->scaleX(), 1.1);

    sprite->setAlpha(0.25);
    EXPECT_FALSE(GM::fadeOut(*sprite, 0.1));
    EXPECT_TRUE(sprite->visible());
    // 0.25 - 0.1 - 0.3 falls below 0, so alpha is held at 0. Only this finishing step hides the
    // sprite, and -0.1 takes the scale from 1.1 back to 1.
    EXPECT_TRUE(GM::fadeOut(*sprite, 0.3, -0.1));
    EXPECT_DOUBLE_EQ(sprite->alpha(), 0);
    EXPECT_FALSE(sprite->visible());
    EXPECT_DOUBLE_EQ(sprite->scaleX(), 1.0);
}
