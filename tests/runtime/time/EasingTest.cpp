/*
 * Evaluates the easing functions as plain maths, with no runtime or clock. Tables pair a function
 * with a name, and loops over them check end points, smoothness, exact values and the symmetry of
 * partner curves. SCOPED_TRACE adds the name to a failure, which would otherwise not tell which
 * curve was wrong.
 */
#include "runtime/time/Easing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace rt;

namespace {

struct Curve {
    const char* name;
    double (*fn)(double);
    // Set for curves that may leave the range 0 to 1; for them the range check is skipped.
    bool overshoots;
};

const Curve kCurves[] = {
    {"linear", Easing::linear, false},         {"quadIn", Easing::quadIn, false},
    {"quadOut", Easing::quadOut, false},       {"quadInOut", Easing::quadInOut, false},
    {"backIn", Easing::backIn, true},          {"backOut", Easing::backOut, true},
    {"cubicIn", Easing::cubicIn, false},       {"cubicOut", Easing::cubicOut, false},
    {"cubicInOut", Easing::cubicInOut, false}, {"sineIn", Easing::sineIn, false},
    {"sineOut", Easing::sineOut, false},       {"sineInOut", Easing::sineInOut, false},
    {"elasticOut", Easing::elasticOut, true},  {"bounceOut", Easing::bounceOut, false},
};

TEST(Easing, EveryCurveRunsFromZeroToOneAndIsContinuous) {
    for (const auto& c : kCurves) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.fn(0), 0, 1e-12);
        EXPECT_NEAR(c.fn(1), 1, 1e-12);
        double low = 0, high = 0, biggestStep = 0;
        for (int i = 1; i <= 1000; ++i) {
            double v = c.fn(i / 1000.0);
            low = std::min(low, v);
            high = std::max(high, v);
            // Neighbouring samples are 0.001 apart in time, so the limit of 0.05 allows a slope of
            // about 50 and still catches a larger jump.
            biggestStep = std::max(biggestStep, std::abs(v - c.fn((i - 1) / 1000.0)));
        }
        EXPECT_LT(biggestStep, 0.05) << "a jump in the curve";
        if (!c.overshoots) {
            // The tiny margin allows for rounding, as a curve may touch 0 or 1 exactly.
            EXPECT_GE(low, -1e-12);
            EXPECT_LE(high, 1 + 1e-12);
        }
    }
}

TEST(Easing, KnownValues) {
    struct Case {
        const char* name;
        double (*fn)(double);
        double t;
        double expected;
    };
    // Values that can be worked out by hand: quadInOut at 0.25 is 2 * 0.25 * 0.25 = 0.125, and
    // cubicOut at 0.5 is 1 - 0.5 * 0.5 * 0.5 = 0.875.
    const Case cases[] = {
        {"linear", Easing::linear, 0.3, 0.3},
        {"quadIn", Easing::quadIn, 0.5, 0.25},
        {"quadOut", Easing::quadOut, 0.5, 0.75},
        {"quadInOut", Easing::quadInOut, 0.25, 0.125},
        {"cubicOut", Easing::cubicOut, 0.5, 0.875},
        {"sineInOut", Easing::sineInOut, 0.5, 0.5},
        {"sineOut", Easing::sineOut, 1.0 / 3, 0.5},
        // The first bounce lands at 1/2.75 of the time.
        {"bounceOut", Easing::bounceOut, 1 / 2.75, 1},
        {"bounceOut", Easing::bounceOut, 2 / 2.75, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.t));
        EXPECT_NEAR(c.fn(c.t), c.expected, 1e-12);
    }
}

TEST(Easing, InAndOutCurvesMirrorEachOther) {
    struct Pair {
        const char* name;
        double (*in)(double);
        double (*out)(double);
    };
    const Pair pairs[] = {{"quad", Easing::quadIn, Easing::quadOut},
                          {"cubic", Easing::cubicIn, Easing::cubicOut},
                          {"sine", Easing::sineIn, Easing::sineOut},
                          {"back", Easing::backIn, Easing::backOut}};
    for (const auto& p : pairs)
        for (double t = 0; t <= 1; t += 0.05) {
            SCOPED_TRACE(std::string(p.name) + " at " + std::to_string(t));
            // The out curve is the in curve turned half round: quadIn(0.5) is 0.25, so
            // quadOut(0.5) must be 0.75.
            EXPECT_NEAR(p.out(t), 1 - p.in(1 - t), 1e-12);
        }
    // In-out curves are symmetric about the middle.
    for (auto fn : {Easing::quadInOut, Easing::cubicInOut, Easing::sineInOut})
        for (double t = 0; t <= 1; t += 0.05)
            EXPECT_NEAR(fn(t), 1 - fn(1 - t), 1e-12);
}

TEST(Easing, OvershootingCurvesOvershootByTheirAmount) {
    // With the customary overshoot, a back curve pulls back by about 10 % of the change.
    double deepest = 0, highest = 0, elasticHighest = 0;
    // The peaks lie between samples, so the steps are fine enough to come within the 0.001 allowed
    // below.
    for (int i = 0; i <= 10000; ++i) {
        double t = i / 10000.0;
        deepest = std::min(deepest, Easing::backIn(t));
        highest = std::max(highest, Easing::backOut(t));
        elasticHighest = std::max(elasticHighest, Easing::elasticOut(t));
    }
    EXPECT_NEAR(deepest, -0.1, 0.001);
    // backOut mirrors backIn, so a dip to -0.1 there means a peak of 1.1 here.
    EXPECT_NEAR(highest, 1.1, 0.001);
    EXPECT_GT(elasticHighest, 1.3);                  // the spring's first swing goes well past the end
    EXPECT_NEAR(Easing::elasticOut(0.99), 1, 0.002); // and has settled by the end
}

} // namespace
