/*
 * Checks a renderer that redraws only the changed parts of a stage against one that draws the
 * whole stage from nothing. A scene is rendered once to set up its image, changed and rendered
 * again; then its pixels are compared with a fresh renderer's and the rectangles it reports as
 * redrawn are measured. Those rectangles describe the last render alone, so they are read before
 * the next one. Later tests follow the raster cache through its counts of rasters made and held,
 * then drawing on the runtime's ticks, and the image copied out as a bitmap and as a PNG.
 */
#include "RenderFixture.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace rt::test {
namespace {

// A stage using every kind of drawing and effect, with handles on the parts the cases change.
struct Playground {
    explicit Playground(Stage& stage) {
        for (int i = 0; i < 24; ++i) {
            auto s = make<Shape>();
            s->graphics().lineStyle(2, 0x3A2A1A);
            s->graphics().beginFill(0x10A0F0 + uint32_t(i) * 0x0A0301);
            s->graphics().drawRoundRect(0, 0, 22, 16, 6, 6);
            s->graphics().endFill();
            // Index i stands for column i % 8 and row i / 8, which the cases rely on when they
            // pick a shape: shapes[20] is at (160, 68), right above the shadowed disc.
            s->setX(8 + (i % 8) * 38);
            s->setY(8 + (i / 8) * 30);
            stage.addChild(s);
            shapes.push_back(s);
        }
        // The two squares overlap, and in the overlap fading the group as a whole gives another
        // colour than fading each child by itself.
        group->addChild(rectShape(0, 0, 50, 30, 0xFF8000));
        group->addChild(rectShape(25, 15, 50, 30, 0x8000FF));
        group->setAlpha(0.6);
        group->setX(20);
        group->setY(110);
        stage.addChild(group);

        shadowed->graphics().beginFill(0x40C040);
        shadowed->graphics().drawCircle(0, 0, 18);
        shadowed->graphics().endFill();
        shadowed->setX(150);
        shadowed->setY(130);
        shadowed->setFilters({DropShadowFilter{}});
        stage.addChild(shadowed);

        masked->addChild(rectShape(0, 0, 80, 60, 0xE03070));
        masked->setX(200);
        masked->setY(100);
        mask->graphics().beginFill(0);
        // The mask is placed by its drawing, not by its x: the circle spans 215 to 265 across and
        // lies wholly inside the masked square, which spans 200 to 280.
        mask->graphics().drawCircle(240, 130, 25);
        mask->graphics().endFill();
        stage.addChild(masked);
        stage.addChild(mask);
        masked->setMask(mask);

        scroller->addChild(rectShape(0, 0, 60, 60, 0x207020));
        scroller->addChild(rectShape(30, 30, 20, 20, 0xF0F020));
        // The window shows 10 to 50 of the content on both axes, so the green square is cut on all
        // sides and the yellow one fills the window's lower right corner.
        scroller->setScrollRect(Rectangle{10, 10, 40, 40});
        scroller->setX(270);
        scroller->setY(150);
        stage.addChild(scroller);

        auto data = std::make_shared<BitmapData>(16, 16, true, 0x80FF0000);
        data->fillRect({4, 4, 8, 8}, 0xFF0000FF);
        bitmap = make<Bitmap>(data, true);
        // Half a pixel and a rotation keep the bitmap off the pixel grid, so its pixels cannot
        // simply be copied.
        bitmap->setX(100.5);
        bitmap->setY(160);
        bitmap->setRotation(20);
        stage.addChild(bitmap);

        tinted->setColorTransform([] {
            ColorTransform t;
            // On the grey 0xC0C0C0 red goes from 192 to 96, while blue comes to 192 + 80 = 272,
            // past the top of its channel.
            t.redMultiplier = 0.5;
            t.blueOffset = 80;
            return t;
        }());
        tinted->setX(60);
        tinted->setY(170);
        stage.addChild(tinted);
    }

    std::vector<std::shared_ptr<Shape>> shapes;
    std::shared_ptr<Sprite> group = make<Sprite>();
    std::shared_ptr<Shape> shadowed = make<Shape>();
    std::shared_ptr<Sprite> masked = make<Sprite>();
    std::shared_ptr<Shape> mask = make<Shape>();
    std::shared_ptr<Sprite> scroller = make<Sprite>();
    std::shared_ptr<Bitmap> bitmap;
    std::shared_ptr<Shape> tinted = rectShape(0, 0, 24, 24, 0xC0C0C0);
};

// The incremental image must equal what a renderer that never drew before makes of the same stage.
// They agree up to rounding, a move by a fraction of a pixel too once it stands (the render after it redraws it at
// its phase); content drawn straight through where a fresh render rasterizes it may differ by `tolerance`.
void expectSameAsFullRender(RenderScene& scene, const std::string& label, int tolerance = 1) {
    // Made anew for each comparison, so no raster or earlier image can hide a mistake that the
    // scene's own renderer carries along.
    CairoRenderer fresh;
    fresh.render(scene.stage());
    int differing = 0;
    // A distance equal to the tolerance passes. Each pixel beyond it is counted, but only the
    // first three are reported one by one, so that a badly wrong image does not flood the log.
    for (int y = 0; y < fresh.height(); ++y)
        for (int x = 0; x < fresh.width(); ++x)
            if (channelDistance(RenderScene::pixelOf(fresh.surface(), x, y), scene.pixel(x, y)) > tolerance &&
                ++differing <= 3)
                ADD_FAILURE() << label << ": pixel " << x << "," << y << " differs by "
                              << channelDistance(RenderScene::pixelOf(fresh.surface(), x, y), scene.pixel(x, y));
    EXPECT_EQ(differing, 0) << label;
}

// Overlapping rectangles would count twice, so the sum is never below the area really covered.
// That suits the checks here, which all set an upper limit.
double dirtyArea(const CairoRenderer& renderer) {
    double area = 0;
    for (const Rectangle& r : renderer.lastDirtyRects())
        area += r.width * r.height;
    return area;
}

struct Change {
    std::string name;
    std::function<void(Playground&)> apply;
    bool local; // touches a small part of the stage
    // GoogleTest finds this through the argument's type and prints the case by its name; otherwise
    // it would dump the bytes of the struct.
    friend void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }
};

class CairoRendererChange : public ::testing::TestWithParam<Change> {};

TEST_P(CairoRendererChange, RedrawsOnlyWhatChangedAndMatchesAFullRedraw) {
    RenderScene scene(320, 200);
    Playground play(scene.stage());
    // This first render gives the second an image to build on; without it the change would be part
    // of a full draw.
    ASSERT_TRUE(scene.render());
    GetParam().apply(play);
    ASSERT_TRUE(scene.render());
    // Read before the third render replaces the rectangles. The limit is 16000 of the stage's
    // 64000 pixels; a case that covers the whole stage must be marked as not local.
    if (GetParam().local) {
        EXPECT_LT(dirtyArea(scene.renderer), 0.25 * 320 * 200);
    }
    // What a move drew on the nearest whole pixels is drawn where it stands by the render after.
    scene.render();
    expectSameAsFullRender(scene, GetParam().name);
}

// Each name becomes the end of a test name, so names must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CairoRendererChange,
    ::testing::Values(
        Change{"Move", [](Playground& p) { p.shapes[3]->setX(p.shapes[3]->x() + 50); }, true},
        Change{"MoveByAFraction", [](Playground& p) { p.shapes[3]->setX(p.shapes[3]->x() + 50.5); }, true},
        Change{"MoveIntoShadow", [](Playground& p) { p.shapes[20]->setY(118); }, true},
        Change{"Redraw",
               [](Playground& p) {
                   // The circle spans -4 to 14 and so reaches past the old outline on the left and
                   // top, but not on the right: both the old and the new bounds need redrawing.
                   p.shapes[5]->graphics().clear();
                   p.shapes[5]->graphics().beginFill(0x000000);
                   p.shapes[5]->graphics().drawCircle(5, 5, 9);
               },
               true},
        Change{"Hide", [](Playground& p) { p.shapes[9]->setVisible(false); }, true},
        Change{"Raise", [](Playground& p) { p.group->parent()->setChildIndex(p.shapes[0].get(), 30); }, true},
        Change{"SwapInGroup", [](Playground& p) { p.group->swapChildrenAt(0, 1); }, true},
        Change{"GroupAlpha", [](Playground& p) { p.group->setAlpha(0.3); }, true},
        Change{"Remove", [](Playground& p) { p.group->parent()->removeChild(p.shapes[12].get()); }, true},
        Change{"AddAtBottom",
               [](Playground& p) { p.group->parent()->addChildAt(rectShape(0, 0, 320, 200, 0xFFEEDD), 0); }, false},
        Change{"MoveMask", [](Playground& p) { p.mask->setX(-15); }, true},
        Change{"ChangeFilter",
               [](Playground& p) {
                   // The disc itself stays as it is; only the reach of its shadow changes, and
                   // that has to count as damage too.
                   DropShadowFilter f;
                   f.distance = 8;
                   f.blurX = f.blurY = 10;
                   p.shadowed->setFilters({f});
               },
               true},
        Change{"Scroll",
               [](Playground& p) {
                   // The window keeps its size and the content slides under it: the yellow square
                   // goes from (20, 20) to (10, 25) within the window, and its lowest 5 rows are
                   // cut off.
                   p.scroller->setScrollRect(Rectangle{20, 5, 40, 40});
               },
               true},
        Change{"Rotate", [](Playground& p) { p.shapes[7]->setRotation(33); }, true},
        Change{"Tint",
               [](Playground& p) {
                   // Starts from a default transform, so the halved red and the blue offset set up
                   // by the playground are gone as well.
                   ColorTransform t;
                   t.greenMultiplier = 0.2;
                   p.tinted->setColorTransform(t);
               },
               true},
        Change{"MoveBitmap", [](Playground& p) { p.bitmap->setX(140.25); }, true}),
    [](const auto& info) { return info.param.name; });

TEST(CairoRendererDamage, RandomAnimationMatchesFullRedrawsFrameByFrame) {
    RenderScene scene(320, 200);
    Playground play(scene.stage());
    scene.render();
    // The fixed seed repeats the same run each time, so a failing frame can be found again.
    // Another standard library may turn the same numbers into other steps.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> step(-6, 6);
    // Each frame builds on the image of the one before, so a pixel left stale shows up in the
    // comparison of that very frame.
    for (int frame = 0; frame < 12; ++frame) {
        for (int k = 0; k < 3; ++k) {
            auto& s = play.shapes[random() % play.shapes.size()];
            s->setX(s->x() + step(random));
            s->setY(s->y() + step(random));
        }
        play.group->setRotation(frame * 7.0);
        play.shadowed->setX(play.shadowed->x() + 3);
        scene.render();
        // The spinning group is drawn straight through while it spins, where a fresh render rasterizes it first:
        // the same coverage, rounded differently by a few levels.
        expectSameAsFullRender(scene, "frame " + std::to_string(frame), 10);
    }
}

TEST(CairoRendererDamage, MovingOneShapeDirtiesItsOldAndNewPlaceOnly) {
    RenderScene scene(1024, 680);
    std::vector<std::shared_ptr<Shape>> shapes;
    for (int i = 0; i < 50; ++i) {
        shapes.push_back(rectShape(0, 0, 20, 20, 0x3060C0));
        shapes.back()->setX((i % 10) * 100 + 10);
        shapes.back()->setY((i / 10) * 130 + 10);
        scene.stage().addChild(shapes.back());
    }
    scene.render();
    shapes[11]->setX(shapes[11]->x() + 200); // from (110, 140) to (310, 140)
    shapes[11]->setY(shapes[11]->y() + 60);  // ... to (310, 200)
    ASSERT_TRUE(scene.render());
    Rectangle before{110, 140, 20, 20}, after{310, 200, 20, 20};
    // Tests the centre of each pixel against all the rectangles, so a place that is split among
    // several of them still counts as covered.
    auto covered = [&](const Rectangle& r) {
        for (double y = r.y; y < r.bottom(); ++y)
            for (double x = r.x; x < r.right(); ++x) {
                bool in = false;
                for (const Rectangle& d : scene.renderer.lastDirtyRects())
                    in = in || d.contains(x + 0.5, y + 0.5);
                if (!in) return false;
            }
        return true;
    };
    EXPECT_TRUE(covered(before));
    EXPECT_TRUE(covered(after));
    // The two places take 800 pixels, and 3600 leaves room for margins. One rectangle around both
    // would be 220 x 80 = 17600 and fail.
    EXPECT_LT(dirtyArea(scene.renderer), 4 * 30 * 30);
    EXPECT_TRUE(colorNear(scene.pixel(120, 150), 0xFFFFFF));
    EXPECT_TRUE(colorNear(scene.pixel(320, 210), 0x3060C0));
}

TEST(CairoRendererDamage, UnchangedFrameDrawsNothing) {
    RenderScene scene;
    auto shape = rectShape(10, 10, 30, 30, 0xFF0000);
    scene.stage().addChild(shape);
    EXPECT_TRUE(scene.render());
    EXPECT_FALSE(scene.render());
    EXPECT_TRUE(scene.renderer.lastDirtyRects().empty());
    // A change that draws the same: the change count moves, but no pixel needs drawing.
    shape->setX(50);
    shape->setX(0);
    EXPECT_FALSE(scene.render());
    EXPECT_TRUE(scene.renderer.lastDirtyRects().empty());
    // Something off the display list does not concern the stage.
    auto offStage = rectShape(0, 0, 10, 10, 0);
    offStage->setX(5);
    EXPECT_FALSE(scene.render());
}

TEST(CairoRendererDamage, RasterIsReusedWhileOnlyTheTranslationChanges) {
    RenderScene scene;
    auto shape = make<Shape>();
    shape->graphics().beginFill(0x0080FF);
    shape->graphics().drawCircle(0, 0, 10);
    scene.stage().addChild(shape);
    scene.render();
    // The count covers all rasters ever made, so the checks below compare it with this starting
    // value.
    const uint64_t first = scene.renderer.cache().rasterizations();
    EXPECT_EQ(first, 1u);
    for (double x : {20.0, 40.5, 61.25}) {
        shape->setX(x);
        scene.render();
    }
    EXPECT_EQ(scene.renderer.cache().rasterizations(), first);

    shape->setScaleX(1.5); // a new linear part: rasterized again, not resampled
    scene.render();
    EXPECT_EQ(scene.renderer.cache().rasterizations(), first + 1);
    shape->setX(0);
    scene.render();
    EXPECT_EQ(scene.renderer.cache().rasterizations(), first + 1);
    shape->graphics().drawCircle(30, 0, 5); // new content
    scene.render();
    EXPECT_EQ(scene.renderer.cache().rasterizations(), first + 2);
}

TEST(CairoRendererDamage, ContentChangingEveryFrameIsDrawnDirectly) {
    RenderScene scene;
    auto shape = rectShape(0, 0, 20, 20, 0x00A000);
    scene.stage().addChild(shape);
    scene.render();
    for (int frame = 1; frame <= 6; ++frame) {
        shape->setScaleX(1 + frame * 0.1);
        scene.render();
        // Reads two pixels inside the new right edge. At scale 1.1 the square is 22 wide and pixel
        // 20 is read, which the previous width of 20 did not reach.
        EXPECT_TRUE(colorNear(scene.pixel(int(20 * (1 + frame * 0.1)) - 2, 10), 0x00A000)) << frame;
    }
    // Two rasters were made while the scale tween was young; then it was drawn straight through.
    EXPECT_LE(scene.renderer.cache().rasterizations(), 3u);
    shape->setX(50); // holding its scale again: cached once more
    scene.render();
    // Taken after the render that may still make a raster for the settled scale; from here on a
    // plain move must add none.
    const uint64_t settled = scene.renderer.cache().rasterizations();
    shape->setX(80);
    scene.render();
    EXPECT_EQ(scene.renderer.cache().rasterizations(), settled);
}

TEST(CairoRendererDamage, CacheDropsRastersOfObjectsThatAreGoneAndKeepsItsCap) {
    RenderScene scene;
    auto keep = rectShape(0, 0, 40, 40, 0x101010);
    scene.stage().addChild(keep);
    {
        // The stage and this scope hold the only references the test makes, so the shape can die
        // when the block ends.
        auto gone = rectShape(50, 0, 40, 40, 0x202020);
        scene.stage().addChild(gone);
        scene.render();
        EXPECT_EQ(scene.renderer.cache().entries(), 2u);
        scene.stage().removeChild(gone.get());
    }
    // The move gives the next render something to draw, and after that render the dead shape's
    // entry must be gone.
    keep->setX(1);
    scene.render();
    EXPECT_EQ(scene.renderer.cache().entries(), 1u);

    // A cap smaller than the working set: the rasters of the last render are kept until the next one trims.
    for (int i = 0; i < 8; ++i)
        scene.stage().addChild(rectShape(i * 20, 60, 18, 18, 0x808080));
    // At 4 bytes a pixel the big square takes 6400 bytes and the eight small ones 10368, together
    // well over the cap.
    scene.renderer.budget().setCapacity(10000); // the big square and one small one
    scene.render();
    keep->setX(2);
    scene.render();
    EXPECT_LE(scene.renderer.budget().bytes(), scene.renderer.budget().capacity());
}

TEST(CairoRendererDamage, AttachedRendererDrawsOnEveryTickWithChanges) {
    RenderScene scene;
    // From here the runtime's ticks do the drawing; the test itself never calls render.
    scene.renderer.attach(scene.runtime);
    auto shape = rectShape(0, 0, 20, 20, 0xFF0000);
    scene.stage().addChild(shape);
    scene.runtime.advanceFrames(1);
    EXPECT_TRUE(colorNear(scene.pixel(10, 10), 0xFF0000));
    shape->setX(100);
    scene.runtime.advanceFrames(1);
    EXPECT_TRUE(colorNear(scene.pixel(110, 10), 0xFF0000));
    EXPECT_FALSE(scene.renderer.lastDirtyRects().empty());
    scene.runtime.advanceFrames(1);
    EXPECT_TRUE(scene.renderer.lastDirtyRects().empty());

    // Detaching stops the drawing but leaves the last image readable, so the square still shows at
    // its old place.
    scene.renderer.detach();
    shape->setX(0);
    scene.runtime.advanceFrames(1);
    EXPECT_TRUE(colorNear(scene.pixel(110, 10), 0xFF0000)); // not redrawn any more
}

TEST(CairoRendererDamage, SnapshotAndPngHoldTheImage) {
    RenderScene scene;
    scene.stage().addChild(rectShape(10, 10, 20, 20, 0x00FF00));
    scene.render();
    auto copy = scene.renderer.snapshot();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getPixel32(15, 15), 0xFF00FF00u);
    EXPECT_EQ(copy->getPixel32(50, 50), 0xFFFFFFFFu);

    // The process id keeps test processes that run side by side from writing the same file.
    auto path = std::filesystem::temp_directory_path() / ("render-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(scene.renderer.writePNG(path.string()));
    cairo_surface_t* read = cairo_image_surface_create_from_png(path.c_str());
    // On failure cairo returns a surface in an error state, not null, so the status has to be
    // checked before the pixels are read.
    ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(read), 200);
    // Only the colour is compared, since a PNG without alpha is read into a format whose top byte
    // means nothing.
    EXPECT_EQ(RenderScene::pixelOf(read, 15, 15) & 0xFFFFFF, 0x00FF00u);
    cairo_surface_destroy(read);
    std::filesystem::remove(path);
}

} // namespace
} // namespace rt::test
