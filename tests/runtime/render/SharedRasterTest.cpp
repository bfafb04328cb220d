#include "runtime/render/RenderFixture.h"

#include "runtime/library/ArtFolder.h"
#include "runtime/library/Library.h"

#include <gtest/gtest.h>

#include <vector>

using namespace rt;
using rt::test::colorNear;
using rt::test::RenderScene;

namespace {

// A 20 x 20 red square symbol, placed by code as many times as a test needs.
struct SharedArt : RenderScene {
    rt::test::ArtFolder folder;
    std::unique_ptr<Library> library;

    SharedArt() {
        folder.writeLibrary(
            R"({"name": "Square", "kind": "shape", "draw": [{"fill": "#FF0000", "rect": [0, 0, 20, 20]}]})");
        library = Library::load(folder.dir());
        renderer.setBackgroundColor(0xFFFFFF);
    }
    std::shared_ptr<DisplayObject> place(double x, double y, double scale = 1) {
        auto square = library->create("Square");
        square->setX(x);
        square->setY(y);
        square->setScaleX(scale);
        square->setScaleY(scale);
        stage().addChild(square);
        return square;
    }
};

} // namespace

// Copies of one symbol at the same scale and sub-pixel phase draw from one raster; another scale or phase makes
// its own, and a scale that comes back finds its raster again (a looping tween rasterizes each pose once).
TEST(SharedRasterTest, CopiesOfASymbolShareRastersByTransformAndPhase) {
    SharedArt art;
    for (int i = 0; i < 5; ++i)
        art.place(10 + 30 * i, 10);
    auto scaled = art.place(10, 60, 1.5);
    art.place(100.5, 60);
    ASSERT_TRUE(art.render());
    EXPECT_EQ(art.renderer.cache().rasterizations(), 3u);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(colorNear(art.pixel(20 + 30 * i, 20), 0xFF0000)) << i;
    EXPECT_TRUE(colorNear(art.pixel(38, 88), 0xFF0000)); // inside the 30 x 30 scaled copy
    EXPECT_TRUE(colorNear(art.pixel(120, 80), 0xFFFFFF));

    for (double scale : {1.2, 1.5, 1.2, 1.5}) {
        scaled->setScaleX(scale);
        scaled->setScaleY(scale);
        art.render();
    }
    EXPECT_EQ(art.renderer.cache().rasterizations(), 4u); // 1.2 once; 1.5 was there already
}

// A copy whose drawing is changed by code no longer draws the symbol's raster, nor do the others draw its new one.
TEST(SharedRasterTest, ACopyDrawnOnByCodeStopsSharing) {
    SharedArt art;
    auto first = art.place(10, 10);
    art.place(50, 10);
    ASSERT_TRUE(art.render());
    auto& shape = dynamic_cast<Shape&>(*first);
    shape.graphics().clear();
    shape.graphics().beginFill(0x0000FF);
    shape.graphics().drawRect(0, 0, 20, 20);
    shape.graphics().endFill();
    EXPECT_EQ(first->sharedContentId(), 0u);
    ASSERT_TRUE(art.render());
    EXPECT_TRUE(colorNear(art.pixel(20, 20), 0x0000FF));
    EXPECT_TRUE(colorNear(art.pixel(60, 20), 0xFF0000));
    // A new copy still draws the symbol as the art has it.
    art.place(90, 10);
    ASSERT_TRUE(art.render());
    EXPECT_TRUE(colorNear(art.pixel(100, 20), 0xFF0000));
}

// Objects on the move draw their one raster whatever phase they pass, on whole pixels; once they stop, each is
// rasterized at its own phase and drawn as if placed there from the start, with no change on the stage needed. The
// same for copies of a symbol (one raster for both) and for drawings made by code (a raster each).
TEST(SharedRasterTest, ObjectsOnTheMoveKeepTheirRasterAndAreExactWhenTheyStop) {
    for (const bool copies : {true, false}) {
        SCOPED_TRACE(copies ? "copies of a symbol" : "drawn by code");
        auto place = [copies](SharedArt& art, double x, double y) {
            if (copies) return art.place(x, y);
            std::shared_ptr<DisplayObject> square = rt::test::rectShape(0, 0, 20, 20, 0xFF0000);
            square->setX(x);
            square->setY(y);
            art.stage().addChild(square);
            return square;
        };
        const uint64_t made = 2; // two phases, or two drawings
        SharedArt art;
        auto falling = place(art, 10.3, 10);
        auto drifting = place(art, 120.7, 60.6);
        ASSERT_TRUE(art.render());
        ASSERT_EQ(art.renderer.cache().rasterizations(), made);
        for (int step = 1; step <= 6; ++step) {
            falling->setY(10 + 7.37 * step);
            drifting->setX(120.7 - 3.21 * step);
            ASSERT_TRUE(art.render());
            // Inside both squares, and clear of where the falling one was (no trail).
            EXPECT_TRUE(colorNear(art.pixel(20, int(falling->y()) + 10), 0xFF0000)) << step;
            EXPECT_TRUE(colorNear(art.pixel(int(drifting->x()) + 10, 70), 0xFF0000)) << step;
            EXPECT_TRUE(colorNear(art.pixel(20, int(falling->y()) - 3), 0xFFFFFF)) << step;
        }
        EXPECT_EQ(art.renderer.cache().rasterizations(), made);

        // Nothing changes, and yet the next render draws the two where they stand; then nothing is left to draw.
        ASSERT_TRUE(art.render());
        EXPECT_EQ(art.renderer.cache().rasterizations(), made + 2);
        EXPECT_FALSE(art.render());
        SharedArt still;
        place(still, falling->x(), falling->y());
        place(still, drifting->x(), drifting->y());
        ASSERT_TRUE(still.render());
        for (auto [x, y] : {std::pair{10, 20}, std::pair{20, int(falling->y())}, std::pair{int(drifting->x()), 70},
                            std::pair{int(drifting->x()) + 20, 80}})
            EXPECT_EQ(art.pixel(x, y), still.pixel(x, y)) << x << "," << y;
    }
}
