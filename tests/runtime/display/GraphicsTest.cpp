/*
 * Vector drawings are recorded through drawing commands and then questioned without a screen:
 * which points hit, what the bounds are, how the commands are split into paths and when a change
 * is reported. Probes lie just inside and just outside an edge, so a small error in a curve or a
 * stroke width shows. The last test renders a mixed drawing with cairo and compares its pixels
 * with the hit test, which ties the geometry to what is really painted.
 */
#include "runtime/display/Graphics.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

namespace rt {
namespace {

struct Probe {
    Point point;
    bool hit;
};

// Goes through all probes even after a failure, so one run shows the whole pattern of wrong
// points.
void expectHits(const Graphics& g, std::initializer_list<Probe> probes, const char* what) {
    for (const Probe& probe : probes)
        EXPECT_EQ(probe.hit, g.hitTest(probe.point))
            << what << " at (" << probe.point.x << ", " << probe.point.y << ")";
}

// Bounds of curves come from computed extremes, so the sides are compared with a tolerance and not
// exactly.
void expectRect(const Rectangle& expected, const Rectangle& actual, const char* what) {
    EXPECT_NEAR(expected.x, actual.x, 1e-9) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-9) << what;
    EXPECT_NEAR(expected.width, actual.width, 1e-9) << what;
    EXPECT_NEAR(expected.height, actual.height, 1e-9) << what;
}

// Degrees start at the positive x axis and turn towards positive y, so 45 degrees lies at larger x
// and larger y than the centre.
Point polar(Point center, double radius, double degrees) {
    double a = degrees * std::numbers::pi / 180;
    return {center.x + radius * std::cos(a), center.y + radius * std::sin(a)};
}

TEST(GraphicsTest, CircleHitsOnlyInsideTheCurve) {
    Graphics g;
    g.beginFill(0xFF0000);
    g.drawCircle(50, 50, 40);
    g.endFill();
    // (15, 15) lies in the bounding box and in the hull of the curve's control points, but outside the circle.
    expectHits(g,
               {{{50, 50}, true},
                {{15, 15}, false},
                {{12, 12}, false},
                {polar({50, 50}, 39.8, 45), true},
                {polar({50, 50}, 40.2, 45), false},
                {polar({50, 50}, 39.8, 200), true},
                {polar({50, 50}, 40.2, 200), false},
                {{89.9, 50}, true},
                {{90.1, 50}, false}},
               "circle");
}

TEST(GraphicsTest, FillRuleDecidesWhetherNestedSubpathsMakeAHole) {
    struct Case {
        const char* name;
        FillRule rule;
        std::function<void(Graphics&)> inner;
        bool centreHit;
    };
    auto sameWay = [](Graphics& g) { g.drawRect(25, 25, 50, 50); };
    // Drawn with lines after a moveTo, counter-clockwise where drawRect runs clockwise.
    auto otherWay = [](Graphics& g) {
        g.moveTo(25, 25);
        g.lineTo(25, 75);
        g.lineTo(75, 75);
        g.lineTo(75, 25);
    };
    // In the centre a ray crosses two outlines, which is even, so even-odd leaves a hole in both
    // directions. Non-zero adds up directions: 1 + 1 = 2 stays filled, while 1 - 1 = 0 is a hole.
    const Case cases[] = {
        {"even-odd, same direction", FillRule::EvenOdd, sameWay, false},
        {"even-odd, opposite direction", FillRule::EvenOdd, otherWay, false},
        {"non-zero, same direction", FillRule::NonZero, sameWay, true},
        {"non-zero, opposite direction", FillRule::NonZero, otherWay, false},
    };
    for (const Case& c : cases) {
        Graphics g;
        g.beginFill(0x00FF00);
        g.setFillRule(c.rule);
        g.drawRect(0, 0, 100, 100);
        c.inner(g);
        g.endFill();
        // The second and third points lie between the two squares and must hit under both rules,
        // so a hole cannot spread to the outer area.
        expectHits(g, {{{50, 50}, c.centreHit}, {{10, 10}, true}, {{90, 60}, true}, {{150, 50}, false}}, c.name);
    }
}

TEST(GraphicsTest, EachBeginFillStartsASeparateFill) {
    Graphics g;
    g.beginFill(0x0000FF);
    g.drawRect(0, 0, 100, 100);
    g.beginFill(0xFF0000); // ends the first fill: the inner rectangle covers instead of cutting a hole
    g.drawRect(25, 25, 50, 50);
    g.endFill();
    expectHits(g, {{{50, 50}, true}, {{10, 10}, true}}, "two fills");
    // Stops the test if a path is missing, since both are indexed below. The paths are kept in
    // drawing order.
    ASSERT_EQ(2u, g.paths().size());
    EXPECT_EQ(0x0000FFu, g.paths()[0].fill.color);
    EXPECT_EQ(0xFF0000u, g.paths()[1].fill.color);
}

TEST(GraphicsTest, QuadraticCurveBulgeHitsAndTheHullBeyondItMisses) {
    Graphics g;
    g.beginFill(0x123456);
    g.moveTo(0, 100);
    g.curveTo(50, 0, 100, 100); // apex at (50, 50); the fill closes back along y = 100
    g.endFill();
    // Along this curve x = 100t and y = 100((1 - t)^2 + t^2). At t = 0.2 that is (20, 68), so the
    // probes at 66.5 and 69.5 lie on either side of it.
    expectHits(g,
               {{{50, 51}, true},
                {{50, 99}, true},
                {{50, 49}, false}, // inside the control triangle, above the curve
                {{50, 20}, false},
                {{20, 66.5}, false}, // the curve passes (20, 68)
                {{20, 69.5}, true},
                {{50, 101}, false}},
               "quadratic");
    expectRect({0, 50, 100, 50}, g.bounds(), "quadratic bounds stop at the apex, not at the control point");
}

TEST(GraphicsTest, StrokeHitsWithinHalfItsThickness) {
    struct Case {
        const char* name;
        double thickness;
        std::initializer_list<Probe> probes;
    };
    // A thickness of 10 reaches 5 to each side and also past the ends. The ends are round: (103,
    // 3) is about 4.2 from the end point and hits, (104, 4) is about 5.7 away and misses, though a
    // square end would contain it. A thickness of 0 still hits within half a unit.
    const Case cases[] = {
        {"thick",
         10,
         {{{50, 4.9}, true},
          {{50, -4.9}, true},
          {{50, 5.1}, false},
          {{-4.9, 0}, true},
          {{103, 3}, true},
          {{104, 4}, false},
          {{50, 0}, true}}},
        {"hairline", 0, {{{50, 0.4}, true}, {{50, -0.4}, true}, {{50, 0.6}, false}, {{100.4, 0}, true}}},
    };
    for (const Case& c : cases) {
        Graphics g;
        g.lineStyle(c.thickness, 0x000000);
        g.moveTo(0, 0);
        g.lineTo(100, 0);
        expectHits(g, c.probes, c.name);
    }
}

TEST(GraphicsTest, CurvedStrokeFollowsTheCurve) {
    Graphics g;
    g.lineStyle(4, 0x000000);
    g.moveTo(0, 100);
    g.curveTo(50, 0, 100, 100);
    // The apex is at y = 50 and the stroke reaches 2 to each side, so 48.5 and 51.5 hit and 47
    // misses. (50, 75) lies under the arch, which has no fill.
    expectHits(g, {{{50, 51.5}, true}, {{50, 48.5}, true}, {{50, 47}, false}, {{50, 75}, false}}, "curved stroke");
}

TEST(GraphicsTest, FillClosesToItsStartButOnlyTheDrawnEdgesAreStroked) {
    Graphics g;
    g.lineStyle(4, 0x000000);
    g.beginFill(0xFFFFFF);
    g.moveTo(0, 0);
    g.lineTo(100, 0);
    g.lineTo(100, 100);
    // Closes the fill along the diagonal from (100, 100) to (0, 0). So (75, 25) is inside and (25,
    // 75) is not, while (101.5, 50) hits through the stroke of the right edge.
    g.endFill();
    // (40, 42) lies outside the triangle, 1.4 away from its closing edge: a stroke there would hit.
    expectHits(g, {{{75, 25}, true}, {{25, 75}, false}, {{40, 42}, false}, {{101.5, 50}, true}}, "triangle");
}

TEST(GraphicsTest, LineStyleChangeInsideAFillKeepsOneFillAndStartsANewStrokePiece) {
    Graphics g;
    g.beginFill(0xFFFFFF);
    g.moveTo(0, 0);
    g.lineTo(100, 0);
    // The pen is at (100, 0), so the new stroke piece must begin with a move to that point. The
    // top edge was drawn before any line style and stays without a stroke.
    g.lineStyle(2, 0xFF0000);
    g.lineTo(100, 100);
    g.lineTo(0, 100);
    g.endFill();
    // Half a unit above the top edge misses, because nothing strokes it; 0.9 to the right of the
    // square hits, within the stroke's half width of 1.
    expectHits(g, {{{50, 50}, true}, {{50, -0.5}, false}, {{100.9, 50}, true}}, "square");
    ASSERT_EQ(2u, g.paths().size());
    const Graphics::Path& fill = g.paths()[0];
    const Graphics::Path& stroke = g.paths()[1];
    EXPECT_TRUE(fill.filled);
    EXPECT_FALSE(fill.stroked);
    EXPECT_EQ(4u, fill.segments.size()); // move and three lines
    EXPECT_TRUE(stroke.stroked);
    EXPECT_EQ(2, stroke.stroke.thickness);
    // The move to the pen position and the two lines drawn since the style changed. The closing
    // edge of the fill is not among them.
    ASSERT_EQ(3u, stroke.segments.size());
    EXPECT_EQ(Graphics::Op::Move, stroke.segments[0].op);
    EXPECT_EQ((Point{100, 0}), stroke.segments[0].p[0]);
}

TEST(GraphicsTest, Bounds) {
    struct Case {
        const char* name;
        std::function<void(Graphics&)> draw;
        Rectangle expected;
    };
    const Case cases[] = {
        {"circle",
         [](Graphics& g) {
             g.beginFill(0);
             // The box touches the curve itself: 50 - 40 = 10 and twice the radius is 80.
             g.drawCircle(50, 50, 40);
         },
         {10, 10, 80, 80}},
        {"ellipse",
         [](Graphics& g) {
             g.beginFill(0);
             g.drawEllipse(10, 20, 60, 30);
         },
         {10, 20, 60, 30}},
        {"rect",
         [](Graphics& g) {
             g.beginFill(0);
             g.drawRect(10, 20, 30, 40);
         },
         {10, 20, 30, 40}},
        {"round rect",
         [](Graphics& g) {
             g.beginFill(0);
             // Rounding the corners leaves the straight sides in place, so the bounds are those of
             // the plain rectangle.
             g.drawRoundRect(10, 20, 30, 40, 12, 8);
         },
         {10, 20, 30, 40}},
        {"stroked rect",
         [](Graphics& g) {
             // Half the thickness is added on each side: 10 - 2 = 8 and 30 + 4 = 34.
             g.lineStyle(4);
             g.beginFill(0);
             g.drawRect(10, 20, 30, 40);
         },
         {8, 18, 34, 44}},
        {"stroked line",
         [](Graphics& g) {
             // The round ends count as well, so the line is 5 longer at both ends: from -5, 110
             // wide.
             g.lineStyle(10);
             g.moveTo(0, 0);
             g.lineTo(100, 0);
         },
         {-5, -5, 110, 10}},
        {"hairline",
         [](Graphics& g) {
             // A thickness of 0 counts as 1 here, in line with the half unit that the hit test
             // allows.
             g.lineStyle(0);
             g.moveTo(0, 0);
             g.lineTo(0, 50);
         },
         {-0.5, -0.5, 1, 51}},
        // x(t) = 300t(1-t) peaks at t = 1/2 with 75, short of the controls at 100.
        {"cubic",
         [](Graphics& g) {
             g.beginFill(0);
             g.moveTo(0, 0);
             g.cubicCurveTo(100, 0, 100, 100, 0, 100);
         },
         {0, 0, 75, 100}},
        {"fill and stroke",
         [](Graphics& g) {
             g.beginFill(0);
             g.drawRect(0, 0, 10, 10);
             g.endFill();
             // The stroked line covers 49 to 61 by 49 to 51; joined with the square at the origin
             // this gives 61 by 51.
             g.lineStyle(2);
             g.moveTo(50, 50);
             g.lineTo(60, 50);
         },
         {0, 0, 61, 51}},
        {"nothing drawn",
         [](Graphics& g) {
             // A move alone draws nothing, so the point (5, 5) must not enter the bounds.
             g.beginFill(0);
             g.moveTo(5, 5);
         },
         {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Graphics g;
        c.draw(g);
        expectRect(c.expected, g.bounds(), c.name);
    }
}

TEST(GraphicsTest, ChangesBumpTheVersionCallBackAndRefreshTheHitTest) {
    Graphics g;
    int calls = 0;
    g.setOnChange([&] { ++calls; });
    EXPECT_TRUE(g.empty());
    // Asked once while empty, so that a hit-test result kept from here would show up as wrong
    // after the drawing below.
    EXPECT_FALSE(g.hitTest({150, 50}));
    g.beginFill(0x00FF00, 0); // invisible, but still hit
    g.drawRect(100, 0, 100, 100);
    // One change for beginFill and one for drawRect; the version counts in step with the callback.
    EXPECT_EQ(2, calls);
    EXPECT_EQ(2u, g.version());
    EXPECT_FALSE(g.empty());
    // The fill is still open, as endFill has not been called, but it already takes part in the hit
    // test.
    EXPECT_TRUE(g.hitTest({150, 50}));
    g.drawCircle(0, 0, 10);
    // The circle came after the previous hit test, so the answer must include the newest drawing.
    EXPECT_TRUE(g.hitTest({0, 0}));
    g.clear();
    // The circle was the third change and clear is the fourth: clearing raises the version and
    // does not set it back to 0.
    EXPECT_EQ(4, calls);
    EXPECT_EQ(4u, g.version());
    EXPECT_TRUE(g.empty());
    EXPECT_FALSE(g.hitTest({150, 50}));
    expectRect({}, g.bounds(), "cleared");
}

// The pixel under each sample point of a rendered drawing is covered exactly when the hit test says so; pixels
// that the antialiasing leaves partly covered are skipped.
class RenderedCoverage {
public:
    RenderedCoverage(const Graphics& g, double scale, double dx, double dy)
        : m_scale(scale), m_dx(dx), m_dy(dy),
          m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize), cairo_surface_destroy) {
        cairo_t* cr = cairo_create(m_surface.get());
        // With cairo the call made last applies to the coordinates first, so a point is scaled and
        // then moved: device = scale * point + offset. In the other order the offset would be
        // scaled too, and local() would no longer invert it.
        cairo_translate(cr, dx, dy);
        cairo_scale(cr, scale, scale);
        g.draw(cr);
        cairo_destroy(cr);
        // Cairo may hold back drawing, so it has to be flushed before the pixels are read
        // directly.
        cairo_surface_flush(m_surface.get());
    }

    double alpha(int x, int y) const {
        const unsigned char* data = cairo_image_surface_get_data(m_surface.get());
        int stride = cairo_image_surface_get_stride(m_surface.get());
        // The stride is in bytes and may exceed the row's pixels, so the row is found by bytes.
        // ARGB32 stores a pixel as one native 32-bit number with alpha in the top byte, which
        // makes the shift below independent of byte order.
        uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
        return (pixel >> 24) / 255.0;
    }
    // Inverts the constructor's transform for the centre of a pixel, hence the 0.5. With scale 2.5
    // and offset (-60, -40), pixel (0, 0) maps to (24.2, 16.2).
    Point local(int x, int y) const { return {(x + 0.5 - m_dx) / m_scale, (y + 0.5 - m_dy) / m_scale}; }

    static constexpr int kSize = 120;

private:
    double m_scale, m_dx, m_dy;
    // The destroy function is the deleter, so the surface is released together with this object.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> m_surface;
};

TEST(GraphicsTest, HitTestAgreesWithRenderedPixels) {
    Graphics g;
    g.beginFill(0xCC3300); // a ring: even-odd hole inside a circle
    g.drawCircle(40, 40, 30);
    g.drawCircle(45, 35, 12);
    g.beginFill(0x3366CC); // a lens of two quadratic curves
    g.moveTo(60, 100);
    g.curveTo(85, 50, 110, 100);
    g.curveTo(85, 120, 60, 100);
    g.beginFill(0x33CC66);
    // The rounded rectangle and the ellipse overlap within one fill, so this rule decides about
    // their shared area.
    g.setFillRule(FillRule::NonZero);
    g.drawRoundRect(70, 5, 40, 30, 20, 16);
    g.drawEllipse(80, 15, 35, 30);
    g.endFill();
    g.lineStyle(6, 0x000000);
    g.moveTo(5, 110);
    g.cubicCurveTo(20, 70, 40, 130, 55, 85);

    struct Transform {
        double scale, dx, dy;
    };
    // Natural size, an enlarged section and a reduced view with a margin. The hit test runs in the
    // drawing's own units, so its answers must fit at each scale.
    for (Transform t : {Transform{1, 0, 0}, Transform{2.5, -60, -40}, Transform{0.7, 20, 10}}) {
        RenderedCoverage image(g, t.scale, t.dx, t.dy);
        int covered = 0, uncovered = 0, mismatches = 0;
        for (int y = 0; y < RenderedCoverage::kSize; ++y) {
            for (int x = 0; x < RenderedCoverage::kSize; ++x) {
                double alpha = image.alpha(x, y);
                // Such a pixel straddles an edge, and its centre alone cannot say whether it
                // counts as painted.
                if (alpha > 0.1 && alpha < 0.9) continue;
                bool painted = alpha > 0.5;
                (painted ? covered : uncovered)++;
                // The counter grows on a mismatch alone, thanks to the short circuit, and the
                // first five are reported in detail; the total is checked after the loops.
                if (g.hitTest(image.local(x, y)) != painted && ++mismatches <= 5)
                    ADD_FAILURE() << "scale " << t.scale << " pixel (" << x << ", " << y << ") alpha " << alpha;
            }
        }
        EXPECT_EQ(0, mismatches) << "scale " << t.scale;
        // Keeps the comparison from passing on an empty or a completely filled image: of the 14400
        // pixels, more than 1000 must be clearly covered and more than 1000 clearly bare.
        EXPECT_GT(covered, 1000) << "scale " << t.scale;
        EXPECT_GT(uncovered, 1000) << "scale " << t.scale;
    }
}

} // namespace
} // namespace rt
