#pragma once

#include "runtime/display/FlatPath.h"
#include "runtime/geom/Matrix.h"
#include "runtime/geom/Point.h"
#include "runtime/geom/Rectangle.h"

#include <cstdint>
#include <functional>
#include <vector>

typedef struct _cairo cairo_t;

namespace rt {

// How overlapping parts of one fill count as inside.
enum class FillRule { EvenOdd, NonZero };

// A vector drawing: filled and stroked paths made of lines, quadratic and cubic curves.
// Each beginFill ... endFill (or the next beginFill/clear) makes one fill; each of its subpaths (a moveTo inside the
// fill starts one) closes back to its start, but only what was drawn is stroked. Each line style strokes what is
// drawn until the next lineStyle, as a path of its own drawn above the fill it outlines.
// The drawing answers its bounds and an exact hit test (fill rule aware, curves included) and replays itself on a
// Cairo context. Fills and strokes of alpha 0 are not painted but still hit.
class Graphics {
public:
    struct Fill {
        uint32_t color = 0;
        double alpha = 1;
    };
    struct Stroke {
        double thickness = 0; // 0 is a hairline
        uint32_t color = 0;
        double alpha = 1;
    };
    enum class Op { Move, Line, Curve, Cubic, Close };
    struct Segment {
        Op op;
        Point p[3]; // Move/Line: p[0]; Curve: control p[0], end p[1]; Cubic: controls p[0], p[1], end p[2]
    };
    // One drawn path with its fill (alpha 0 or none: unfilled) and stroke (none: unstroked). The drawing calls make
    // either a fill's area or a piece stroked with one line style; both together are drawn fill first.
    struct Path {
        std::vector<Segment> segments;
        bool filled = false;
        Fill fill;
        bool stroked = false;
        Stroke stroke;
        FillRule rule = FillRule::EvenOdd;
    };

    // Called after each change so the owner can schedule a redraw.
    void setOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

    // Ends the current fill and starts one of colour 0xRRGGBB; it begins at the pen.
    void beginFill(uint32_t color, double alpha = 1);
    // Ends the current fill; the pen stays where it is.
    void endFill();
    // Strokes what is drawn from now on; thickness NaN (or a negative one) ends stroking.
    void lineStyle(double thickness, uint32_t color = 0, double alpha = 1);
    // Moves the pen; inside a fill the next segment starts a new subpath of it.
    void moveTo(double x, double y);
    // Draws a line from the pen.
    void lineTo(double x, double y);
    // Draws a quadratic curve with control (cx, cy).
    void curveTo(double cx, double cy, double x, double y);
    // Draws a cubic curve with controls (c1x, c1y) and (c2x, c2y).
    void cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    // The shapes are closed subpaths; the pen ends at the shape's first point.
    void drawRect(double x, double y, double w, double h);
    // ellipseW and ellipseH are the full diameters of the corner ellipse, limited to the rectangle's size.
    void drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH);
    // A circle of radius r around (cx, cy).
    void drawCircle(double cx, double cy, double r);
    // The ellipse inside the rectangle (x, y, w, h).
    void drawEllipse(double x, double y, double w, double h);
    // The rule of the current fill and of the fills after it (even-odd at first and after clear).
    void setFillRule(FillRule rule);
    // Removes everything drawn and ends the fill and the line style; the pen goes to the origin.
    void clear();

    // True while nothing was drawn.
    bool empty() const;
    // The paths in drawing order.
    const std::vector<Path>& paths() const { return m_paths; }
    // Bounds of fills and strokes, curves by their extrema, strokes widened by half their thickness (hairlines by
    // 0.5); an empty drawing gives an empty rectangle at the origin.
    Rectangle bounds() const;
    // True when the point lies inside a fill (by its rule) or on a stroke: within half its thickness of the line,
    // within 0.5 of a hairline. Curves are followed within FlatPath::kTolerance.
    bool hitTest(Point p) const;
    // Replays the drawing on the context in its current transform.
    void draw(cairo_t* cr) const;
    // Incremented by every change.
    uint64_t version() const { return m_version; }

private:
    // The flattened form and bounds of every path, built on the first question after a change.
    struct Geometry {
        bool valid = false;
        std::vector<FlatPath> flat;
        std::vector<Rectangle> pathBounds; // strokes widened
        bool hasBounds = false;
        Rectangle bounds;
    };

    enum class Role { Fill, Stroke };

    void append(const Segment& segment);
    void appendTo(int& pathIndex, bool& needsMove, const Segment& segment, Role role);
    void penTo(Point p);
    void closeShape();
    void changed();
    const Geometry& geometry() const;

    std::vector<Path> m_paths;
    bool m_filling = false;
    Fill m_fill;
    FillRule m_rule = FillRule::EvenOdd;
    bool m_stroking = false;
    Stroke m_stroke;
    // The paths that receive what is drawn; -1 until the next segment makes one.
    int m_fillIndex = -1;
    int m_strokeIndex = -1;
    // Set by a pen move: the receiving path starts a new subpath at the pen before its next segment.
    bool m_fillNeedsMove = false;
    bool m_strokeNeedsMove = false;
    Point m_pen;
    Point m_subpathStart;
    uint64_t m_version = 0;
    std::function<void()> m_onChange;
    mutable Geometry m_geometry;
};

} // namespace rt
