/*
 * Checks how the keyframes of a clip, written as JSON, become the placements stored for each
 * frame: tweens, easing, holds, object identity and effects. Each test has loadClip write one clip
 * beside two shared shapes and load the folder, then reads the timeline data directly, without
 * playing a clip. Frames count from 1 in the art but are stored from index 0, so lookups subtract
 * one. The placements are read by reference, so the library stays in scope while they are used.
 */
#include "runtime/library/Library.h"

#include "runtime/library/ArtFolder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rt {
namespace {

// loadClip adds both shapes to each library, so a clip can place them without defining them. Two
// symbols are needed because a change of symbol starts a new object.
const char* kDot = R"({"name": "Dot", "kind": "shape", "draw": [{"fill": "#E8452C", "circle": [0, 0, 10]}]},
                      {"name": "Square", "kind": "shape", "draw": [{"fill": "#FFC93C", "rect": [0, 0, 10, 10]}]})";

// The comma joins the clip to the shared shapes in one symbol list, so the clip text must not end
// in a comma itself.
std::unique_ptr<Library> loadClip(const test::ArtFolder& folder, const std::string& clip) {
    folder.writeLibrary(clip + "," + kDot);
    return Library::load(folder.dir());
}

// Gives the first placement of a frame and reports a failure if it is not the sole one. The check
// cannot be an ASSERT, which needs a void function, so execution goes on; at() then throws on an
// empty frame instead of reading past the end.
const Placement& only(const TimelineData& t, int frame) {
    const auto& placements = t.frames.at(frame - 1).placements;
    EXPECT_EQ(placements.size(), 1u) << "frame " << frame;
    return *placements.at(0);
}

// Angle in degrees of the transformed x axis (a, b). A positive scale cancels out: a = 0, b = 2
// gives atan2(2, 0), which is 90.
double rotationOf(const Matrix& m) { return std::atan2(m.b, m.a) * 180 / M_PI; }
// Length of the transformed x axis, which rotation does not change: a = 0, b = 2 still gives 2.
double scaleXOf(const Matrix& m) { return std::hypot(m.a, m.b); }

// Frame 6 is 5 of the 10 steps from frame 1 to frame 11, so each value is the midpoint. The tint
// amount is then 0.5: red keeps 1 - 0.5 of itself and gains 255 * 0.5 = 127.5. The second keyframe
// states neither y nor name, which must carry over from the first.
TEST(LibraryTimeline, MotionTweenInterpolatesEveryFrameBetweenKeyframes) {
    test::ArtFolder folder;
    auto library = loadClip(folder, R"({"name": "Spin", "kind": "clip", "frames": 15, "labels": {"go": 1, "end": 11},
        "layers": [{"keys": [
          {"frame": 1, "symbol": "Dot", "name": "dot", "x": 0, "y": 20, "rotation": 0, "alpha": 0,
           "color": {"tint": "#FF0000", "amount": 1}, "tween": true},
          {"frame": 11, "x": 100, "rotation": 90, "alpha": 1, "color": {"tint": "#FF0000", "amount": 0}}]}]})");
    const TimelineData& t = *library->symbol("Spin")->timeline;
    ASSERT_EQ(t.totalFrames(), 15);
    EXPECT_EQ(t.frameOfLabel("end"), 11);
    const Placement& mid = only(t, 6);
    EXPECT_NEAR(mid.matrix.tx, 50, 1e-9);
    EXPECT_NEAR(mid.matrix.ty, 20, 1e-9);
    EXPECT_NEAR(rotationOf(mid.matrix), 45, 1e-9);
    EXPECT_NEAR(mid.alpha, 0.5, 1e-9);
    EXPECT_NEAR(mid.colorTransform.redMultiplier, 0.5, 1e-9);
    EXPECT_NEAR(mid.colorTransform.redOffset, 127.5, 1e-9);
    EXPECT_EQ(mid.name, "dot");
    // The last keyframe holds to the end, and the whole tween is one object.
    EXPECT_NEAR(only(t, 15).matrix.tx, 100, 1e-9);
    for (int f = 1; f <= 15; ++f)
        EXPECT_EQ(only(t, f).id, only(t, 1).id);
    EXPECT_EQ(t.spanStart(only(t, 15).id, 15), 1);
}

TEST(LibraryTimeline, TweensBlendDecomposedTransformsNotMatrixEntries) {
    // Rotating a quarter turn by matrices: blending the entries would shrink the object half way (to 0.71).
    test::ArtFolder folder;
    // Frame 3 is half way between scale 2 at 0 degrees and scale 2 at 90 degrees. Blended entries
    // would give a = 1 and b = 1, a length of about 1.41 where 2 is expected.
    auto library = loadClip(folder, R"({"name": "Turn", "kind": "clip", "layers": [{"keys": [
          {"frame": 1, "symbol": "Dot", "matrix": [2, 0, 0, 2, 0, 0], "tween": true},
          {"frame": 5, "matrix": [0, 2, -2, 0, 40, 0]}]}]})");
    const Placement& mid = only(*library->symbol("Turn")->timeline, 3);
    EXPECT_NEAR(scaleXOf(mid.matrix), 2, 1e-9);
    EXPECT_NEAR(rotationOf(mid.matrix), 45, 1e-9);
    EXPECT_NEAR(mid.matrix.tx, 20, 1e-9);
}

// At the middle frame progress is 0.5. quadIn gives 0.5^2 = 0.25, cubicOut 1 - 0.5^3 = 0.875, and
// sineInOut is symmetric, so 0.5. The number 100 lands at 1 - 0.5^2 = 0.75, -100 at its mirror
// 0.25, and 0 is linear.
TEST(LibraryTimeline, EaseShapesTheTween) {
    struct Case {
        // Pasted into the JSON as it stands, so a named ease brings its own quotes and a number
        // has none.
        const char* ease;
        double expectedMidX; // x at the middle frame of a 0 -> 100 tween
    };
    const Case cases[] = {{"0", 50},          {"100", 75},           {"-100", 25},
                          {"\"quadIn\"", 25}, {"\"sineInOut\"", 50}, {"\"cubicOut\"", 87.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ease);
        test::ArtFolder folder;
        auto library = loadClip(folder, std::string(R"({"name": "E", "kind": "clip", "layers": [{"keys": [
              {"frame": 1, "symbol": "Dot", "x": 0, "tween": {"ease": )") +
                                            c.ease + R"(}},
              {"frame": 11, "x": 100}]}]})");
        EXPECT_NEAR(only(*library->symbol("E")->timeline, 6).matrix.tx, c.expectedMidX, 1e-9);
    }
}

TEST(LibraryTimeline, KeyframesMakeSpansAndHolds) {
    test::ArtFolder folder;
    // Layer a shows Dot on frames 1 to 3, Square on 4 to 6, nothing on 7 and 8, a second Square on
    // 9 and 10 and a third on 11 and 12.
    auto library = loadClip(folder, R"({"name": "Swap", "kind": "clip", "frames": 12, "layers": [
        {"name": "a", "keys": [
          {"frame": 1, "symbol": "Dot", "x": 0, "tween": true},
          {"frame": 4, "symbol": "Square", "x": 100},
          {"frame": 7, "empty": true},
          {"frame": 9, "symbol": "Square", "x": 5},
          {"frame": 11, "symbol": "Square", "x": 6, "new": true}]},
        {"name": "b", "keys": [{"frame": 1, "symbol": "Dot", "y": 50}]}]})");
    const TimelineData& t = *library->symbol("Swap")->timeline;
    // The layers state no depth, so their order gives a depth 1 and b depth 2. Null means that
    // layer a is blank on the frame.
    auto onLayerA = [&](int frame) -> const Placement* {
        for (const auto& p : t.frames[frame - 1].placements)
            if (p->depth == 1) return p.get();
        return nullptr;
    };
    // A tween towards another symbol does not run: the first keyframe holds.
    EXPECT_EQ(onLayerA(3)->matrix.tx, 0);
    EXPECT_EQ(onLayerA(4)->symbol, "Square");
    EXPECT_NE(onLayerA(4)->id, onLayerA(3)->id);
    EXPECT_EQ(onLayerA(7), nullptr);
    EXPECT_EQ(onLayerA(8), nullptr);
    // After a blank keyframe, and on a keyframe marked new, a new object starts.
    EXPECT_NE(onLayerA(9)->id, onLayerA(4)->id);
    // Both keyframes place Square with no blank between them, so only the new flag separates the
    // ids.
    EXPECT_NE(onLayerA(11)->id, onLayerA(9)->id);
    EXPECT_EQ(onLayerA(10)->id, onLayerA(9)->id);
    // Layers stack in order, the first at the bottom; a layer's one keyframe lasts the whole clip.
    for (int f = 1; f <= 12; ++f) {
        int depthTwo = 0;
        for (const auto& p : t.frames[f - 1].placements)
            depthTwo += p->depth == 2;
        EXPECT_EQ(depthTwo, 1) << "frame " << f;
    }
}

// Frame 2 is half way, so each number is a mean: distance (6 + 10) / 2 = 8, shadow blur (2 + 6) /
// 2 = 4, strength (4 + 8) / 2 = 6, blurX (3 + 5) / 2 = 4. Both keyframes list the same filter
// types in the same order. Visibility and brightness are stated only on the first and must carry
// over.
TEST(LibraryTimeline, PlacementsCarryFiltersColourAndVisibility) {
    test::ArtFolder folder;
    auto library = loadClip(folder, R"({"name": "Fx", "kind": "clip", "layers": [{"keys": [
          {"frame": 1, "symbol": "Dot", "visible": false, "color": {"brightness": 0.5},
           "filters": [{"type": "dropShadow", "distance": 6, "color": "#4A2C1D", "blur": 2},
                       {"type": "glow", "color": "#FFFFFF", "strength": 4}, {"type": "blur", "blurX": 3}],
           "tween": true},
          {"frame": 3, "filters": [{"type": "dropShadow", "distance": 10, "color": "#4A2C1D", "blur": 6},
                                   {"type": "glow", "color": "#FFFFFF", "strength": 8}, {"type": "blur", "blurX": 5}]}
        ]}]})");
    const Placement& mid = only(*library->symbol("Fx")->timeline, 2);
    EXPECT_FALSE(mid.visible);
    EXPECT_NEAR(mid.colorTransform.redMultiplier, 0.5, 1e-9);
    EXPECT_NEAR(mid.colorTransform.blueOffset, 127.5, 1e-9);
    ASSERT_EQ(mid.filters.size(), 3u);
    // std::get throws if the filter at this position has another type, so the order of the list is
    // checked too.
    const auto& shadow = std::get<DropShadowFilter>(mid.filters[0]);
    EXPECT_NEAR(shadow.distance, 8, 1e-9);
    // The art gives a single blur value, which must reach the vertical axis as well.
    EXPECT_NEAR(shadow.blurY, 4, 1e-9);
    EXPECT_EQ(shadow.color, 0x4A2C1Du);
    EXPECT_NEAR(std::get<GlowFilter>(mid.filters[1]).strength, 6, 1e-9);
    EXPECT_NEAR(std::get<BlurFilter>(mid.filters[2]).blurX, 4, 1e-9);
}

} // namespace
} // namespace rt
