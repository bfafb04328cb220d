#include "runtime/sdl/StageViewport.h"

#include <gtest/gtest.h>

using namespace rt;

namespace {

struct MappingCase {
    const char* name;
    int windowW, windowH; // window coordinates
    int outputW, outputH; // drawable pixels
    Point window;         // a mouse point in window coordinates
    Point expected;       // where it lands on the 1024 x 680 stage
};

// Stretched to fit exactly: each axis scales on its own, and a high-density drawable does not change where a
// window point lands.
const MappingCase kCases[] = {
    {"same size", 1024, 680, 1024, 680, {300, 200}, {300, 200}},
    {"half size", 512, 340, 512, 340, {256, 170}, {512, 340}},
    {"wider than the stage", 2048, 680, 2048, 680, {1024, 340}, {512, 340}},
    {"taller than the stage", 1024, 1360, 1024, 1360, {100, 1360}, {100, 680}},
    {"high density", 1024, 680, 2048, 1360, {512, 340}, {512, 340}},
    {"high density, resized", 800, 600, 1600, 1200, {800, 0}, {1024, 0}},
    {"outside while dragging", 512, 340, 512, 340, {-10, 400}, {-20, 800}},
};

TEST(StageViewport, WindowPointsMapToStagePoints) {
    for (const auto& c : kCases) {
        StageViewport viewport(1024, 680);
        viewport.setWindowSize(c.windowW, c.windowH);
        viewport.setOutputSize(c.outputW, c.outputH);
        Point p = viewport.windowToStage(c.window.x, c.window.y);
        EXPECT_NEAR(p.x, c.expected.x, 1e-9) << c.name;
        EXPECT_NEAR(p.y, c.expected.y, 1e-9) << c.name;
        // The stage covers the whole drawable: no letterbox.
        EXPECT_EQ(viewport.stageRect(), (StageViewport::PixelRect{0, 0, c.outputW, c.outputH})) << c.name;
    }
}

TEST(StageViewport, TouchPointsAreNormalizedToTheWindow) {
    StageViewport viewport(1024, 680);
    viewport.setWindowSize(800, 600);
    viewport.setOutputSize(1600, 1200);
    Point corner = viewport.normalizedToStage(1, 1), middle = viewport.normalizedToStage(0.5, 0.25);
    EXPECT_NEAR(corner.x, 1024, 1e-9);
    EXPECT_NEAR(corner.y, 680, 1e-9);
    EXPECT_NEAR(middle.x, 512, 1e-9);
    EXPECT_NEAR(middle.y, 170, 1e-9);
}

TEST(StageViewport, MinimizedWindowDoesNotBreakTheMapping) {
    StageViewport viewport(1024, 680);
    viewport.setWindowSize(0, 0);
    viewport.setOutputSize(0, 0);
    Point p = viewport.windowToStage(0, 0);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

} // namespace
