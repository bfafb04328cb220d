/*
 * Builds small scenes of shapes, sprites, bitmaps and buttons, draws them with CairoRenderer and
 * compares single pixels with colours worked out by hand. A test sets up a RenderScene, adds
 * objects to its stage, calls render() and only then reads pixels, because pixel() reads the
 * surface as the last render left it. Tests that render again after a change also check that the
 * change alone gets the picture redrawn. Colour transforms, filters and blend modes run as
 * parameterised suites, with one scene per case and the expected colour stored in the case. Sample
 * points mostly lie well inside or outside an object, so that antialiased edges don't blur the
 * result.
 */
#include "RenderFixture.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/SimpleButton.h"

#include <string>
#include <vector>

namespace rt::test {
namespace {

TEST(CairoRendererPixels, FilledRectangleOverBackground) {
    RenderScene scene;
    auto parent = make<Sprite>();
    parent->setX(10);
    parent->setScaleX(2);
    parent->addChild(rectShape(10, 20, 20, 30, 0xFF0000));
    scene.stage().addChild(parent);
    ASSERT_TRUE(scene.render());
    EXPECT_TRUE(colorNear(scene.pixel(50, 35), 0xFF0000)); // stage x 30..70 after the parent's move and scale
    EXPECT_TRUE(colorNear(scene.pixel(25, 35), 0xFFFFFF));
    EXPECT_TRUE(colorNear(scene.pixel(75, 35), 0xFFFFFF));
    EXPECT_TRUE(colorNear(scene.pixel(50, 60), 0xFFFFFF));

    // Nothing on the stage changes here, so the second render must pick up the new background by
    // itself and still keep the rectangle.
    scene.renderer.setBackgroundColor(0x203040);
    ASSERT_TRUE(scene.render());
    EXPECT_TRUE(colorNear(scene.pixel(150, 100), 0x203040));
    EXPECT_TRUE(colorNear(scene.pixel(50, 35), 0xFF0000));
}

struct TintCase {
    // Also becomes the suffix of the generated test's name, so it has to be unique within the
    // suite and hold only letters, digits or underscores.
    std::string name;
    ColorTransform transform;
    uint32_t expected; // of a white drawing
    friend void PrintTo(const TintCase& c, std::ostream* os) { *os << c.name; }
};

class CairoRendererTint : public ::testing::TestWithParam<TintCase> {};

// The same transform on a vector shape, a bitmap, and split between a parent and its child must all agree.
TEST_P(CairoRendererTint, WhiteContentTakesTheTransformedColour) {
    const TintCase& c = GetParam();
    RenderScene scene;
    // Black differs from every expected colour. On the default white, an object that failed to
    // draw would still pass the Saturating case, which expects white.
    scene.renderer.setBackgroundColor(0x000000);
    auto shape = rectShape(0, 0, 30, 30, 0xFFFFFF);
    shape->setColorTransform(c.transform);
    shape->setX(10);
    scene.stage().addChild(shape);

    auto bitmap = make<Bitmap>(std::make_shared<BitmapData>(30, 30, false, 0xFFFFFFFF));
    bitmap->setColorTransform(c.transform);
    bitmap->setX(60);
    scene.stage().addChild(bitmap);

    // Parent: the multipliers; child: the offsets (applied first, then scaled by the parent).
    ColorTransform outer = c.transform, inner;
    // The two transforms must concatenate without clamping in between. For red in the Both case
    // the child gets 40 / 0.5 = 80, so white becomes 335, and the parent's 0.5 brings it to 167.5,
    // the same as 255 * 0.5 + 40. Clamping the child's result to 255 first would give only 127.5.
    outer.redOffset = outer.greenOffset = outer.blueOffset = 0;
    inner.redOffset = c.transform.redOffset / std::max(1e-9, c.transform.redMultiplier);
    inner.greenOffset = c.transform.greenOffset / std::max(1e-9, c.transform.greenMultiplier);
    inner.blueOffset = c.transform.blueOffset / std::max(1e-9, c.transform.blueMultiplier);
    // With a zero multiplier no child offset can survive the parent's scaling, so the split has no
    // equivalent. The 1e-9 above merely keeps those divisions finite; the resulting child is never
    // put on the stage.
    const bool splittable =
        c.transform.redMultiplier > 0 && c.transform.greenMultiplier > 0 && c.transform.blueMultiplier > 0;
    auto parent = make<Sprite>();
    parent->setColorTransform(outer);
    parent->setX(110);
    auto child = rectShape(0, 0, 30, 30, 0xFFFFFF);
    child->setColorTransform(inner);
    parent->addChild(child);
    if (splittable) scene.stage().addChild(parent);

    ASSERT_TRUE(scene.render());
    EXPECT_TRUE(colorNear(scene.pixel(25, 15), c.expected)) << "shape";
    EXPECT_TRUE(colorNear(scene.pixel(75, 15), c.expected)) << "bitmap";
    if (splittable) {
        EXPECT_TRUE(colorNear(scene.pixel(125, 15), c.expected)) << "parent and child";
    }
}

// Offsets are in channel units of 0 to 255 and may leave that range in either direction, as -100
// and 300 do below. Whatever else the transform holds keeps its default.
ColorTransform tint(double r, double g, double b, double ro = 0, double go = 0, double bo = 0) {
    ColorTransform t;
    t.redMultiplier = r;
    t.greenMultiplier = g;
    t.blueMultiplier = b;
    t.redOffset = ro;
    t.greenOffset = go;
    t.blueOffset = bo;
    return t;
}

// Each expected channel is 255 * multiplier + offset, clamped to 0..255 and rounded. For Both:
// 127.5 + 40 = 167.5 gives A8, 63.75 + 20 = 83.75 gives 54, and 255 - 100 = 155 gives 9B. In
// Saturating, red reaches 510 and blue 555, and both stop at FF.
INSTANTIATE_TEST_SUITE_P(Cases, CairoRendererTint,
                         ::testing::Values(TintCase{"Multipliers", tint(0.2, 0.4, 0.6), 0x336699},
                                           TintCase{"Offsets", tint(0, 0, 0, 10, 200, 30), 0x0AC81E},
                                           TintCase{"Both", tint(0.5, 0.25, 1, 40, 20, -100), 0xA8549B},
                                           TintCase{"Saturating", tint(2, 1, 1, 0, 0, 300), 0xFFFFFF}),
                         [](const auto& info) { return info.param.name; });

TEST(CairoRendererPixels, TransparentContentStaysTransparentUnderColourTransform) {
    RenderScene scene;
    auto shape = make<Shape>();
    shape->graphics().beginFill(0xFFFFFF, 0.5);
    shape->graphics().drawRect(0, 0, 40, 40);
    shape->graphics().endFill();
    shape->setColorTransform(tint(1, 0, 0));
    // Black adds nothing through the transparent half, so the red channel reads the remaining
    // alpha directly: 255 * 0.5 is about 0x80.
    scene.renderer.setBackgroundColor(0x000000);
    scene.stage().addChild(shape);
    scene.render();
    // Half-transparent red over black: the unpremultiply / premultiply round trip keeps the half.
    EXPECT_TRUE(colorNear(scene.pixel(20, 20), 0x800000));
}

// The two blue rectangles overlap at x 40..70. Group alpha has to apply to the finished group, so
// the overlap at x 55 matches the single layer at x 20: half blue over white, 0x8080FF. Applying
// 0.5 to each child separately would leave a quarter of the white there, about 0x4040FF.
TEST(CairoRendererPixels, GroupAlphaCompositesOverlapAsOne) {
    RenderScene scene;
    auto group = make<Sprite>();
    group->addChild(rectShape(10, 10, 60, 40, 0x0000FF));
    group->addChild(rectShape(40, 10, 60, 40, 0x0000FF));
    group->setAlpha(0.5);
    scene.stage().addChild(group);
    auto lone = rectShape(120, 10, 40, 40, 0xFF0000);
    lone->setAlpha(0.5);
    scene.stage().addChild(lone);
    scene.render();
    uint32_t overlap = scene.pixel(55, 30), single = scene.pixel(20, 30);
    EXPECT_TRUE(colorNear(overlap, single, 1));
    EXPECT_TRUE(colorNear(single, 0x8080FF));
    EXPECT_TRUE(colorNear(scene.pixel(140, 30), 0xFF8080));
}

// The rect's top left corner lands on the view's own position, so the visible window is stage x
// 50..80 and y 20..50. Stage (52, 22) therefore shows local (17, 17), which is green just outside
// the small red square.
TEST(CairoRendererPixels, ScrollRectClipsAndShiftsContent) {
    RenderScene scene;
    auto view = make<Sprite>();
    view->addChild(rectShape(0, 0, 100, 100, 0x00FF00));
    view->addChild(rectShape(20, 20, 10, 10, 0xFF0000));
    view->setScrollRect(Rectangle{15, 15, 30, 30});
    view->setX(50);
    view->setY(20);
    scene.stage().addChild(view);
    scene.render();
    EXPECT_TRUE(colorNear(scene.pixel(52, 22), 0x00FF00));
    EXPECT_TRUE(colorNear(scene.pixel(60, 30), 0xFF0000)); // local (25, 25) shifted by the rect's origin
    EXPECT_TRUE(colorNear(scene.pixel(85, 30), 0xFFFFFF)); // past the rect's width
    EXPECT_TRUE(colorNear(scene.pixel(60, 55), 0xFFFFFF)); // past its height
}

// The mask is filled green and sits on the stage above the content, so a mask drawn as an ordinary
// object would turn the centre green instead of blue. The point (125, 80) is about 32 from the
// circle's centre, just beyond the radius of 30.
TEST(CairoRendererPixels, ShapeMaskClipsAndIsNotDrawn) {
    RenderScene scene;
    auto content = rectShape(0, 0, 200, 120, 0x0000FF);
    auto mask = make<Shape>();
    mask->graphics().beginFill(0x00FF00);
    mask->graphics().drawCircle(100, 60, 30);
    mask->graphics().endFill();
    scene.stage().addChild(content);
    scene.stage().addChild(mask);
    content->setMask(mask);
    scene.render();
    EXPECT_TRUE(colorNear(scene.pixel(100, 60), 0x0000FF));
    EXPECT_TRUE(colorNear(scene.pixel(122, 60), 0x0000FF));
    EXPECT_TRUE(colorNear(scene.pixel(125, 80), 0xFFFFFF)); // inside the mask's box, outside the circle
    EXPECT_TRUE(colorNear(scene.pixel(10, 10), 0xFFFFFF));

    // Moving the mask moves the visible part.
    mask->setX(-60);
    // Only the mask has moved, yet the content must be redrawn both where the circle was and where
    // it is now, centred on x 40.
    scene.render();
    EXPECT_TRUE(colorNear(scene.pixel(40, 60), 0x0000FF));
    EXPECT_TRUE(colorNear(scene.pixel(100, 60), 0xFFFFFF));
}

enum class Around { Shadowed, GreenGlow };

struct FilterCase {
    std::string name;
    Filter filter;
    Around around;   // what the pixel 2 px right of the square's edge shows
    uint32_t centre; // the square's centre
    friend void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }
};

class CairoRendererFilter : public ::testing::TestWithParam<FilterCase> {};

// The square covers 40..80 on both axes. The blurred pixel beside it is tested by ranges rather
// than an exact colour: over white, a shadow lowers all three channels, while a green glow keeps
// green high and lowers red and blue.
TEST_P(CairoRendererFilter, ChangesThePixelsAroundTheShape) {
    const FilterCase& c = GetParam();
    RenderScene scene;
    auto square = rectShape(40, 40, 40, 40, 0xFF0000);
    square->setFilters({c.filter});
    scene.stage().addChild(square);
    scene.render();
    const uint32_t beside = scene.pixel(82, 60);
    const uint32_t r = beside >> 16, g = (beside >> 8) & 0xFF, b = beside & 0xFF;
    if (c.around == Around::Shadowed) {
        EXPECT_TRUE(r < 0xE0 && g < 0xE0 && b < 0xE0) << std::hex << beside;
    } else
        EXPECT_TRUE(g > 0xF0 && r < 0xC0 && b < 0xC0) << std::hex << beside;
    EXPECT_TRUE(colorNear(scene.pixel(60, 60), c.centre));
    EXPECT_TRUE(colorNear(scene.pixel(150, 100), 0xFFFFFF)); // far away: untouched
    EXPECT_TRUE(colorNear(scene.pixel(30, 30), 0xFFFFFF));   // beyond the reach of any of them
}

// The two glow cases differ only in knockout, so they share the look around the square and differ
// at its centre: red normally, and the white background where knockout removes the square itself.
GlowFilter greenGlow(bool knockout) {
    GlowFilter g;
    g.color = 0x00FF00;
    g.blurX = g.blurY = 8;
    g.strength = 4;
    g.knockout = knockout;
    return g;
}

INSTANTIATE_TEST_SUITE_P(Cases, CairoRendererFilter,
                         ::testing::Values(FilterCase{"DropShadow", DropShadowFilter{}, Around::Shadowed, 0xFF0000},
                                           FilterCase{"Glow", greenGlow(false), Around::GreenGlow, 0xFF0000},
                                           FilterCase{"KnockoutGlow", greenGlow(true), Around::GreenGlow, 0xFFFFFF}),
                         [](const auto& info) { return info.param.name; });

// Angle 0 shifts the shadow 6 px to the right, which leaves a dark band along the inside of the
// left edge, roughly x 40..46. The small blur keeps that band narrow, so x 70 must remain plain
// red.
TEST(CairoRendererPixels, InnerShadowDarkensInsideTheEdgeOnly) {
    RenderScene scene;
    DropShadowFilter inner;
    inner.inner = true;
    inner.distance = 6;
    inner.angle = 0;
    inner.blurX = inner.blurY = 2;
    auto square = rectShape(40, 40, 40, 40, 0xFF0000);
    square->setFilters({inner});
    scene.stage().addChild(square);
    scene.render();
    EXPECT_LT((scene.pixel(42, 60) >> 16) & 0xFF, 0x80u); // the left inside edge lies in the shadow
    EXPECT_TRUE(colorNear(scene.pixel(70, 60), 0xFF0000));
    EXPECT_TRUE(colorNear(scene.pixel(36, 60), 0xFFFFFF)); // nothing outside
}

// Covers three ways to be hidden: the object's own flag, zero alpha, and an invisible parent whose
// child is itself visible. They stand side by side at x 0, 50 and 100, so each has its own sample
// point.
TEST(CairoRendererPixels, InvisibleAndTransparentObjectsDoNotDraw) {
    RenderScene scene;
    auto hidden = rectShape(0, 0, 40, 40, 0xFF0000);
    hidden->setVisible(false);
    auto clear = rectShape(50, 0, 40, 40, 0xFF0000);
    clear->setAlpha(0);
    auto hiddenParent = make<Sprite>();
    hiddenParent->addChild(rectShape(100, 0, 40, 40, 0xFF0000));
    hiddenParent->setVisible(false);
    for (auto object : std::vector<std::shared_ptr<DisplayObject>>{hidden, clear, hiddenParent})
        scene.stage().addChild(object);
    scene.render();
    for (int x : {20, 70, 120})
        EXPECT_TRUE(colorNear(scene.pixel(x, 20), 0xFFFFFF)) << x;

    hiddenParent->setVisible(true);
    EXPECT_TRUE(scene.render());
    EXPECT_TRUE(colorNear(scene.pixel(120, 20), 0xFF0000));
}

// The hit area reaches further than the visible states, so (70, 70) lies in it alone and would
// show blue if it were drawn. Switching the state must be enough for the next render to show the
// other shape.
TEST(CairoRendererPixels, ButtonDrawsItsCurrentState) {
    RenderScene scene;
    auto button = make<SimpleButton>();
    button->setUpState(rectShape(0, 0, 40, 40, 0xFF0000));
    button->setOverState(rectShape(0, 0, 40, 40, 0x00FF00));
    button->setHitTestState(rectShape(0, 0, 80, 80, 0x0000FF));
    button->setX(20);
    scene.stage().addChild(button);
    scene.render();
    EXPECT_TRUE(colorNear(scene.pixel(40, 20), 0xFF0000));
    EXPECT_TRUE(colorNear(scene.pixel(70, 70), 0xFFFFFF)); // the hit state is never drawn
    button->setState(SimpleButton::State::Over);
    EXPECT_TRUE(scene.render());
    EXPECT_TRUE(colorNear(scene.pixel(40, 20), 0x00FF00));
}

// The fractional position, radius and uneven scale keep the outline off the pixel grid, so drawing
// and hit testing must apply the same geometry to agree.
TEST(CairoRendererPixels, HitTestAgreesWithPixelsOnACurvedEdge) {
    RenderScene scene;
    auto disc = make<Shape>();
    disc->graphics().beginFill(0xFF0000);
    disc->graphics().drawCircle(0, 0, 37.3);
    disc->graphics().endFill();
    disc->setX(100.25);
    disc->setY(60.5);
    disc->setScaleY(1.2);
    scene.stage().addChild(disc);
    scene.render();
    int inside = 0, outside = 0;
    for (int y = 10; y < 112; y += 2) {
        for (int x = 50; x < 150; x += 2) {
            uint32_t p = scene.pixel(x, y);
            // Exact comparison on purpose: a pixel that is only nearly red or white is partly
            // covered, and its centre could fall on either side of the outline.
            bool red = p == 0xFF0000, white = p == 0xFFFFFF;
            if (!red && !white) continue; // antialiased edge pixel
            // Pixel (x, y) spans x..x+1 and y..y+1, so the hit test asks about its centre.
            bool hit = disc->hitTestPoint(x + 0.5, y + 0.5, HitMode::Shape);
            EXPECT_EQ(hit, red) << x << "," << y;
            (red ? inside : outside) += 1;
        }
    }
    // Guards against a hollow pass in which nearly all pixels were skipped or only one side was
    // ever compared.
    EXPECT_GT(inside, 300);
    EXPECT_GT(outside, 300);
}

struct BlendCase {
    std::string name;
    std::string mode;
    uint32_t expected; // of 0x808080 drawn over 0xFF4000
    friend void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.name; }
};

class CairoRendererBlend : public ::testing::TestWithParam<BlendCase> {};

TEST_P(CairoRendererBlend, CombinesWithWhatIsUnder) {
    const BlendCase& c = GetParam();
    RenderScene scene;
    auto layer = make<Sprite>();
    // The layer composes its children in a group of their own. Erase then removes only the orange
    // beneath the top square, and the white stage shows through.
    layer->setBlendMode("layer");
    layer->addChild(rectShape(0, 0, 100, 100, 0xFF4000));
    auto top = rectShape(20, 20, 40, 40, 0x808080);
    top->setBlendMode(c.mode);
    layer->addChild(top);
    scene.stage().addChild(layer);
    scene.render();
    EXPECT_TRUE(colorNear(scene.pixel(40, 40), c.expected, 3));
    EXPECT_TRUE(colorNear(scene.pixel(10, 10), 0xFF4000));
}

// Worked for the green channel, 0x80 over 0x40: multiply gives 64 * 128 / 255 = 32 (20), screen
// gives 64 + 128 - 32 = 160 (A0), and add gives 192 (C0). Red under add would be 383 and stops at
// FF.
INSTANTIATE_TEST_SUITE_P(Cases, CairoRendererBlend,
                         ::testing::Values(BlendCase{"Normal", "normal", 0x808080},
                                           BlendCase{"Multiply", "multiply", 0x802000},
                                           BlendCase{"Screen", "screen", 0xFFA080}, BlendCase{"Add", "add", 0xFFC080},
                                           BlendCase{"Erase", "erase", 0xFFFFFF}),
                         [](const auto& info) { return info.param.name; });

// Two source pixels, black and white, become 40 px squares that meet at x 40. Column 38 is still
// inside the black one, so it stays black without smoothing, while linear interpolation makes it a
// middle grey of about 118. Columns 20 and 60 lie next to the source pixels' centres, where
// smoothing shifts the colour by only about 3, hence the tolerance of 5.
TEST(CairoRendererPixels, BitmapSmoothingDecidesScaledEdges) {
    for (bool smoothing : {false, true}) {
        RenderScene scene;
        auto data = std::make_shared<BitmapData>(2, 1, false, 0xFF000000);
        data->setPixel32(1, 0, 0xFFFFFFFF);
        auto bitmap = make<Bitmap>(data, smoothing);
        bitmap->setScaleX(40);
        bitmap->setScaleY(40);
        scene.renderer.setBackgroundColor(0xFF0000);
        scene.stage().addChild(bitmap);
        scene.render();
        EXPECT_TRUE(colorNear(scene.pixel(20, 20), 0x000000, 5));
        EXPECT_TRUE(colorNear(scene.pixel(60, 20), 0xFFFFFF, 5));
        uint32_t middle = scene.pixel(38, 20);
        if (smoothing) {
            EXPECT_TRUE(channelDistance(middle, 0x000000) > 40 && channelDistance(middle, 0xFFFFFF) > 40);
        } else
            EXPECT_TRUE(colorNear(middle, 0x000000));
    }
}

// A cached raster moved by a fractional offset lands, once it stands, where drawing it there directly would: the
// render after the move draws it there with nothing else changed.
TEST(CairoRendererPixels, FractionalMovesMatchDirectDrawing) {
    RenderScene scene;
    auto bar = rectShape(0, 0, 20, 20, 0x000000);
    bar->setX(30);
    scene.stage().addChild(bar);
    scene.render();
    for (double x : {30.5, 31.25, 47.75}) {
        bar->setX(x);
        ASSERT_TRUE(scene.render());
        // The pixels are checked only after this second render, because the one right after the
        // move need not be exact yet.
        ASSERT_TRUE(scene.render()) << x;
        double left = x - std::floor(x);
        int edge = int(std::floor(x));
        // For x = 31.25 the bar covers three quarters of column 31, leaving 255 * 0.25, about 64,
        // of the white. Multiplying by 0x010101 copies that into all three channels: 0x404040.
        uint32_t expected = 0x010101u * uint32_t(std::lround(255 * left)); // coverage 1 - left of black over white
        EXPECT_TRUE(colorNear(scene.pixel(edge, 10), expected, 4)) << x;
        EXPECT_TRUE(colorNear(scene.pixel(edge + 5, 10), 0x000000)) << x;
        // The bar's previous position covered this column in the second and third moves, so white
        // here also proves that the old picture was cleared.
        EXPECT_TRUE(colorNear(scene.pixel(edge - 1, 10), 0xFFFFFF)) << x;
    }
}

} // namespace
} // namespace rt::test
