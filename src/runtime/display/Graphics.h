#pragma once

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
// Each beginFill ... endFill (or the next beginFill/clear) makes one fill; line styles stroke what is drawn.
// The drawing answers its bounds and an exact hit test (fill rule aware, curves included) and replays itself on a
// Cairo context.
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
    // One drawn path with its fill (alpha 0 or none: unfilled) and stroke (none: unstroked).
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

    void beginFill(uint32_t color, double alpha = 1);
    void endFill();
    // thickness NaN (or a negative one) ends stroking.
    void lineStyle(double thickness, uint32_t color = 0, double alpha = 1);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double x, double y);
    void cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH);
    void drawCircle(double cx, double cy, double r);
    void drawEllipse(double x, double y, double w, double h);
    void setFillRule(FillRule rule);
    void clear();

    bool empty() const;
    const std::vector<Path>& paths() const { return m_paths; }
    // Bounds of fills and strokes (strokes widened by half their thickness).
    Rectangle bounds() const;
    // True when the point lies inside a fill (by its rule) or on a stroke.
    bool hitTest(Point p) const;
    // Replays the drawing on the context in its current transform.
    void draw(cairo_t* cr) const;
    // Incremented by every change.
    uint64_t version() const { return m_version; }

private:
    Path& current();
    void changed();

    std::vector<Path> m_paths;
    bool m_filling = false;
    Fill m_fill;
    bool m_stroking = false;
    Stroke m_stroke;
    FillRule m_rule = FillRule::EvenOdd;
    Point m_pen;
    bool m_open = false;
    uint64_t m_version = 0;
    std::function<void()> m_onChange;
};

} // namespace rt
