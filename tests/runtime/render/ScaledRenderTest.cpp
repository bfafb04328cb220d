// The stage drawn at a multiple of its size: the same picture at more pixels (vectors, filters and their blur
// drawn at the image's pixels), hit tests in stage units still agreeing with what is drawn, dirty rectangles in
// image pixels, and filtered objects painted from the filter cache while they only move.
#include "RenderFixture.h"

#include "runtime/display/Filter.h"

#include <cmath>

using namespace rt;
using namespace rt::test;

namespace {

// A rectangle, a scaled disc and a drop-shadowed square (its blur and offset must grow with the image).
void buildScene(Stage& stage) {
    stage.addChild(rectShape(10.5, 12.25, 50, 30, 0x2040C0));
    auto round = discShape(120.25, 60.5, 31.3, 0xFF0000);
    round->setScaleY(1.2);
    stage.addChild(round);
    auto square = rectShape(0, 0, 30, 30, 0x20A040);
    DropShadowFilter shadow;
    shadow.distance = 6;
    shadow.blurX = shadow.blurY = 8;
    square->setFilters({shadow});
    square->setX(30);
    square->setY(70);
    stage.addChild(square);
}

// The mean of the 2 × 2 image pixels that cover a stage pixel.
uint32_t downsampled(cairo_surface_t* big, int x, int y) {
    uint32_t out = 0;
    for (int shift : {0, 8, 16}) {
        int sum = 0;
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                sum += int((RenderScene::pixelOf(big, 2 * x + dx, 2 * y + dy) >> shift) & 0xFF);
        out |= uint32_t((sum + 2) / 4) << shift;
    }
    return out;
}

TEST(ScaledRender, TwiceTheSizeMatchesTheStageSizeRenderDownsampled) {
    RenderScene small, big;
    buildScene(small.stage());
    buildScene(big.stage());
    big.renderer.setScale(2);
    small.render();
    big.render();
    ASSERT_EQ(big.renderer.width(), 400);
    ASSERT_EQ(big.renderer.height(), 240);
    double total = 0;
    int worst = 0, edges = 0;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 200; ++x) {
            const int d = channelDistance(downsampled(big.renderer.surface(), x, y), small.pixel(x, y));
            total += d;
            worst = std::max(worst, d);
            edges += d > 8;
        }
    }
    // Only antialiased edges may differ (their coverage is sampled more finely at 2×); the shadow, blurred twice
    // as wide at twice the size, lands where it does at 1×.
    EXPECT_LT(total / (200 * 120), 1.0);
    EXPECT_LT(worst, 64);
    EXPECT_LT(edges, 200);
    // Inside the shadow, away from the square: the same shade.
    EXPECT_TRUE(colorNear(downsampled(big.renderer.surface(), 63, 103), small.pixel(63, 103), 4));
}

TEST(ScaledRender, HitTestsInStageUnitsAgreeWithTheDrawnPixelsAtTwiceTheSize) {
    RenderScene scene;
    auto round = discShape(100.25, 60.5, 37.3, 0xFF0000);
    round->setScaleY(1.2);
    scene.stage().addChild(round);
    scene.renderer.setScale(2);
    scene.render();
    int inside = 0, outside = 0;
    for (int y = 20; y < 224; y += 3) {
        for (int x = 100; x < 300; x += 3) {
            const uint32_t p = scene.pixel(x, y);
            const bool red = p == 0xFF0000, white = p == 0xFFFFFF;
            if (!red && !white) continue; // antialiased edge pixel
            EXPECT_EQ(round->hitTestPoint((x + 0.5) / 2, (y + 0.5) / 2, HitMode::Shape), red) << x << "," << y;
            (red ? inside : outside) += 1;
        }
    }
    EXPECT_GT(inside, 1000);
    EXPECT_GT(outside, 1000);
}

TEST(ScaledRender, AnOutputSizeStretchesEachAxisAndDirtyRectanglesAreInItsPixels) {
    RenderScene scene;
    auto square = rectShape(0, 0, 20, 20, 0x0000FF);
    square->setX(40);
    square->setY(30);
    scene.stage().addChild(square);
    scene.renderer.setOutputSize(300, 240); // 1.5 across, 2 down
    scene.render();
    EXPECT_EQ(scene.renderer.width(), 300);
    EXPECT_TRUE(colorNear(scene.pixel(61, 61), 0x0000FF));  // stage (40.7, 30.5)
    EXPECT_TRUE(colorNear(scene.pixel(88, 98), 0x0000FF));  // stage (58.7, 49)
    EXPECT_TRUE(colorNear(scene.pixel(92, 61), 0xFFFFFF));  // stage (61.3, 30.5)
    EXPECT_TRUE(colorNear(scene.pixel(61, 102), 0xFFFFFF)); // stage (40.7, 51)

    square->setX(100);
    ASSERT_TRUE(scene.render());
    Rectangle covered;
    for (const Rectangle& r : scene.renderer.lastDirtyRects())
        covered = covered.united(r);
    // The old and new place of the square, 60..90 and 150..180 across, 60..100 down, with the antialias margin.
    EXPECT_LE(covered.x, 60);
    EXPECT_GE(covered.right(), 180);
    EXPECT_LE(covered.y, 60);
    EXPECT_GE(covered.bottom(), 100);
    EXPECT_LT(covered.height, 50);
    EXPECT_TRUE(colorNear(scene.pixel(61, 61), 0xFFFFFF));
    EXPECT_TRUE(colorNear(scene.pixel(151, 61), 0x0000FF));
}

// The pixels of a render through the filter cache are those of a fresh renderer's, and the moves and the loop
// did not filter again.
TEST(ScaledRender, FilteredObjectsThatOnlyMoveOrLoopAreNotFilteredAgain) {
    RenderScene scene;
    auto holder = make<Sprite>();
    auto part = rectShape(0, 0, 20, 20, 0xC03020);
    holder->addChild(part);
    holder->addChild(rectShape(24, 0, 10, 20, 0x3020C0));
    GlowFilter glow;
    glow.color = 0x00FF00;
    glow.blurX = glow.blurY = 6;
    holder->setFilters({glow});
    scene.stage().addChild(holder);
    scene.renderer.setScale(2);
    auto matchesFresh = [&] {
        RenderScene fresh;
        fresh.renderer.setScale(2);
        auto copy = make<Sprite>();
        copy->setX(holder->x());
        copy->setY(holder->y());
        auto p = rectShape(0, 0, 20, 20, 0xC03020);
        p->setRotation(part->rotation());
        copy->addChild(p);
        copy->addChild(rectShape(24, 0, 10, 20, 0x3020C0));
        copy->setFilters(holder->filters());
        fresh.stage().addChild(copy);
        fresh.render();
        int worst = 0;
        for (int y = 0; y < 240; y += 2)
            for (int x = 0; x < 400; x += 2)
                worst = std::max(worst, channelDistance(scene.pixel(x, y), fresh.pixel(x, y)));
        return worst;
    };

    holder->setX(30);
    holder->setY(40);
    scene.render();
    const uint64_t first = scene.renderer.filterCache().filterings();
    EXPECT_EQ(first, 1u);
    for (double x : {50.0, 81.0, 120.0}) {
        holder->setX(x);
        ASSERT_TRUE(scene.render());
        EXPECT_LE(matchesFresh(), 2) << "at " << x;
    }
    EXPECT_EQ(scene.renderer.filterCache().filterings(), first);

    // A part turning back and forth, like the frames of a loop: each pose is filtered once.
    for (int loop = 0; loop < 3; ++loop) {
        for (double angle : {10.0, 20.0, 0.0}) {
            part->setRotation(angle);
            ASSERT_TRUE(scene.render());
        }
    }
    EXPECT_EQ(scene.renderer.filterCache().filterings(), first + 2);
    EXPECT_LE(matchesFresh(), 2);

    // A changed filter is a new picture.
    glow.color = 0xFF00FF;
    holder->setFilters({glow});
    ASSERT_TRUE(scene.render());
    EXPECT_EQ(scene.renderer.filterCache().filterings(), first + 3);
    EXPECT_LE(matchesFresh(), 2);
}

} // namespace
