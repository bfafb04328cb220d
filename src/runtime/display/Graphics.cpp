/*
 * Records drawing calls as a list of paths and answers bounds, hit tests and painting from that
 * list. Segments pass through append, which copies each one into the open fill path and the open
 * stroke path, making either when its first segment arrives. Pen moves write nothing themselves
 * and only set flags that make the next segment start a new subpath. Drawing and style calls
 * finish in changed(), which drops the cached geometry; bounds and hitTest rebuild it when next
 * asked. Painting skips that cache and replays the exact curves on Cairo.
 */
#include "runtime/display/Graphics.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// The control-point distance that makes a cubic follow a quarter of an ellipse.
constexpr double kKappa = 0.5522847498307936;
// Hairlines are hit, and bounded, as a line one unit wide.
constexpr double kHairlineHalfWidth = 0.5;

// Shared by the bounds and the hit test, so the box tested first is as wide as the stroke tested
// after it: thickness 6 gives 3, a hairline 0.5.
double halfWidth(const Graphics::Stroke& stroke) {
    return stroke.thickness > 0 ? stroke.thickness / 2 : kHairlineHalfWidth;
}

// A Close has no end point of its own and would fall into the default case, so append handles it
// before calling this.
Point endOf(const Graphics::Segment& segment) {
    switch (segment.op) {
    case Graphics::Op::Curve:
        return segment.p[1];
    case Graphics::Op::Cubic:
        return segment.p[2];
    default:
        return segment.p[0];
    }
}

// Relies on each path starting with a Move, which appendTo ensures; otherwise FlatPath would start
// the first line at the origin.
FlatPath flatten(const std::vector<Graphics::Segment>& segments) {
    FlatPath flat;
    for (const Graphics::Segment& s : segments) {
        switch (s.op) {
        case Graphics::Op::Move:
            flat.moveTo(s.p[0]);
            break;
        case Graphics::Op::Line:
            flat.lineTo(s.p[0]);
            break;
        case Graphics::Op::Curve:
            flat.quadTo(s.p[0], s.p[1]);
            break;
        case Graphics::Op::Cubic:
            flat.cubicTo(s.p[0], s.p[1], s.p[2]);
            break;
        case Graphics::Op::Close:
            flat.close();
            break;
        }
    }
    return flat;
}

// The size grows by twice the margin: x 10 and width 20 widened by 3 become x 7 and width 26.
Rectangle widened(const Rectangle& r, double by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

// Unlike Rectangle::united, keeps rectangles of zero width or height (a straight fill edge still has an extent).
Rectangle enclosing(const Rectangle& a, const Rectangle& b) {
    double left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return {left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top};
}

// Edges count as inside, so a box of zero width or height can still hold a point.
bool containsInclusive(const Rectangle& r, Point p) {
    return p.x >= r.x && p.x <= r.right() && p.y >= r.y && p.y <= r.bottom();
}

// Cairo takes components from 0 to 1: 0xFF8000 becomes 1, about 0.502 and 0. Bits above the lowest
// 24 are ignored.
void setSource(cairo_t* cr, uint32_t color, double alpha) {
    cairo_set_source_rgba(cr, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0,
                          std::clamp(alpha, 0.0, 1.0));
}

// Only adds to the context's current path and paints nothing, so the caller clears any older path
// first.
void tracePath(cairo_t* cr, const std::vector<Graphics::Segment>& segments) {
    Point at;
    for (const Graphics::Segment& s : segments) {
        switch (s.op) {
        case Graphics::Op::Move:
            cairo_move_to(cr, s.p[0].x, s.p[0].y);
            break;
        case Graphics::Op::Line:
            cairo_line_to(cr, s.p[0].x, s.p[0].y);
            break;
        case Graphics::Op::Curve: {
            // The cubic with controls two thirds of the way to the quadratic's control is the same curve.
            Point c = s.p[0], end = s.p[1];
            // From (0, 0) with control (3, 3) to (6, 0), the cubic's controls are (2, 2) and (4,
            // 2).
            cairo_curve_to(cr, at.x + 2.0 / 3 * (c.x - at.x), at.y + 2.0 / 3 * (c.y - at.y),
                           end.x + 2.0 / 3 * (c.x - end.x), end.y + 2.0 / 3 * (c.y - end.y), end.x, end.y);
            break;
        }
        case Graphics::Op::Cubic:
            cairo_curve_to(cr, s.p[0].x, s.p[0].y, s.p[1].x, s.p[1].y, s.p[2].x, s.p[2].y);
            break;
        case Graphics::Op::Close:
            cairo_close_path(cr);
            break;
        }
        // The position is read back from Cairo because closing moves it to the subpath's start,
        // which the segment itself does not hold.
        double x, y;
        cairo_get_current_point(cr, &x, &y);
        at = {x, y};
    }
}

// Uses up the current path, so it comes after the fill. Round caps and joins match the shape that
// nearOutline tests.
void strokePath(cairo_t* cr, const Graphics::Stroke& stroke) {
    setSource(cr, stroke.color, stroke.alpha);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (stroke.thickness > 0) {
        // Cairo applies the current transform to this width, so the line scales with the drawing.
        cairo_set_line_width(cr, stroke.thickness);
        cairo_stroke(cr);
        return;
    }
    // A hairline is one device pixel wide at any scale: the path is already in device space, so stroking it under
    // the identity transform gives the line its width in pixels.
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace

void Graphics::beginFill(uint32_t color, double alpha) {
    m_filling = true;
    m_fill = {color, alpha};
    // The earlier fill's path stays in the list with its own colour; the next segment makes a new
    // one.
    m_fillIndex = -1;
    // The fill's outline gets a stroke path after the fill's own, so that it is drawn above it.
    m_strokeIndex = -1;
    changed();
}

// The stroke path stays open, so lines drawn afterwards still extend the same piece.
void Graphics::endFill() {
    m_filling = false;
    m_fillIndex = -1;
    changed();
}

void Graphics::lineStyle(double thickness, uint32_t color, double alpha) {
    m_stroking = thickness >= 0; // false for NaN too
    m_stroke = {m_stroking ? thickness : 0, color, alpha};
    // The next segment opens a new stroke path starting at the pen, so a style change in mid-line
    // leaves no gap and does not split the fill.
    m_strokeIndex = -1;
    changed();
}

void Graphics::moveTo(double x, double y) {
    penTo({x, y});
    changed();
}

void Graphics::lineTo(double x, double y) {
    append({Op::Line, {{x, y}}});
    changed();
}

void Graphics::curveTo(double cx, double cy, double x, double y) {
    append({Op::Curve, {{cx, cy}, {x, y}}});
    changed();
}

void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    append({Op::Cubic, {{c1x, c1y}, {c2x, c2y}, {x, y}}});
    changed();
}

// The close draws the fourth side. A negative width alone reverses the direction, which changes
// the sign of the winding number.
void Graphics::drawRect(double x, double y, double w, double h) {
    penTo({x, y});
    append({Op::Line, {{x + w, y}}});
    append({Op::Line, {{x + w, y + h}}});
    append({Op::Line, {{x, y + h}}});
    closeShape();
    changed();
}

// With w 100, h 40 and a 60 by 60 ellipse, rx is 30 and ry is limited to 20, so the straight parts
// of the left and right sides have no length.
void Graphics::drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH) {
    // Radii carry the sign of the side they lie along, so a rectangle of negative size runs the same way as
    // drawRect's.
    double rx = std::copysign(std::min(std::abs(ellipseW), std::abs(w)) / 2, w);
    double ry = std::copysign(std::min(std::abs(ellipseH), std::abs(h)) / 2, h);
    // Without a radius on both axes the corners are square. drawRect reports the change itself,
    // hence the early return.
    if (!(rx != 0 && ry != 0)) {
        drawRect(x, y, w, h);
        return;
    }
    // With x 0, w 100 and rx 30, kx is about 16.57: the first corner leaves (70, y) with its
    // control at x 86.57 and ends on the right edge at x 100.
    double kx = kKappa * rx, ky = kKappa * ry, r = x + w, b = y + h;
    penTo({x + rx, y});
    append({Op::Line, {{r - rx, y}}});
    append({Op::Cubic, {{r - rx + kx, y}, {r, y + ry - ky}, {r, y + ry}}});
    append({Op::Line, {{r, b - ry}}});
    append({Op::Cubic, {{r, b - ry + ky}, {r - rx + kx, b}, {r - rx, b}}});
    append({Op::Line, {{x + rx, b}}});
    append({Op::Cubic, {{x + rx - kx, b}, {x, b - ry + ky}, {x, b - ry}}});
    append({Op::Line, {{x, y + ry}}});
    append({Op::Cubic, {{x, y + ry - ky}, {x + rx - kx, y}, {x + rx, y}}});
    closeShape();
    changed();
}

void Graphics::drawCircle(double cx, double cy, double r) { drawEllipse(cx - r, cy - r, 2 * r, 2 * r); }

// Four quarter curves start at the right-hand point and go towards larger y first, the same
// turning direction as drawRect, so both wind alike for positive sizes.
void Graphics::drawEllipse(double x, double y, double w, double h) {
    double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
    double kx = kKappa * rx, ky = kKappa * ry;
    penTo({cx + rx, cy});
    append({Op::Cubic, {{cx + rx, cy + ky}, {cx + kx, cy + ry}, {cx, cy + ry}}});
    append({Op::Cubic, {{cx - kx, cy + ry}, {cx - rx, cy + ky}, {cx - rx, cy}}});
    append({Op::Cubic, {{cx - rx, cy - ky}, {cx - kx, cy - ry}, {cx, cy - ry}}});
    append({Op::Cubic, {{cx + kx, cy - ry}, {cx + rx, cy - ky}, {cx + rx, cy}}});
    closeShape();
    changed();
}

void Graphics::setFillRule(FillRule rule) {
    m_rule = rule;
    // A path copies the rule when it is made, so an open fill that already has a path must be
    // updated here; finished fills keep theirs.
    if (m_fillIndex >= 0) m_paths[m_fillIndex].rule = rule;
    changed();
}

void Graphics::clear() {
    m_paths.clear();
    m_filling = m_stroking = false;
    m_fill = {};
    m_stroke = {};
    m_rule = FillRule::EvenOdd;
    // The old indices would point into the emptied list. The version is not reset, so it keeps
    // rising across a clear.
    m_fillIndex = m_strokeIndex = -1;
    m_fillNeedsMove = m_strokeNeedsMove = false;
    m_pen = m_subpathStart = {};
    changed();
}

bool Graphics::empty() const { return m_paths.empty(); }

Rectangle Graphics::bounds() const { return geometry().bounds; }

bool Graphics::hitTest(Point p) const {
    const Geometry& g = geometry();
    if (!g.hasBounds || !containsInclusive(g.bounds, p)) return false;
    // The geometry has an entry for every path, even an empty one, so one index serves all three
    // lists.
    for (size_t i = 0; i < m_paths.size(); ++i) {
        const Path& path = m_paths[i];
        if (!containsInclusive(g.pathBounds[i], p)) continue;
        if (path.filled) {
            FlatPath::Crossings crossings = g.flat[i].crossings(p);
            // Inside two nested squares drawn in the same direction, count and winding are both 2:
            // outside by even-odd, inside by non-zero.
            if (path.rule == FillRule::EvenOdd ? crossings.count % 2 != 0 : crossings.winding != 0) return true;
        }
        if (path.stroked && g.flat[i].nearOutline(p, halfWidth(path.stroke))) return true;
    }
    return false;
}

void Graphics::draw(cairo_t* cr) const {
    cairo_save(cr);
    for (const Path& path : m_paths) {
        cairo_new_path(cr);
        tracePath(cr, path.segments);
        if (path.filled && path.fill.alpha > 0) {
            setSource(cr, path.fill.color, path.fill.alpha);
            bool evenOdd = path.rule == FillRule::EvenOdd;
            cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
            // Keeps the path for a stroke that may follow.
            cairo_fill_preserve(cr);
        }
        if (path.stroked && path.stroke.alpha > 0) strokePath(cr, path.stroke);
    }
    // A path that was not stroked is still current here and must not stay in the caller's context.
    cairo_new_path(cr);
    cairo_restore(cr);
}

// Adds a drawn segment to the current fill and to the current stroke piece, making either on first use.
void Graphics::append(const Segment& segment) {
    // The fill goes first, so when both paths are new the fill's is listed, and painted, below the
    // stroke's.
    if (m_filling) appendTo(m_fillIndex, m_fillNeedsMove, segment, Role::Fill);
    if (m_stroking) appendTo(m_strokeIndex, m_strokeNeedsMove, segment, Role::Stroke);
    // The pen moves only after both paths took the segment, because appendTo may need its old
    // position for a Move.
    m_pen = segment.op == Op::Close ? m_subpathStart : endOf(segment);
}

// The references select the fill's or the stroke's pair of members. A first line from the origin
// to (10, 0) stores a Move to (0, 0) and the Line; the next line adds only itself.
void Graphics::appendTo(int& pathIndex, bool& needsMove, const Segment& segment, Role role) {
    if (pathIndex < 0) {
        Path path;
        if (role == Role::Fill) {
            path.filled = true;
            path.fill = m_fill;
            path.rule = m_rule;
        } else {
            path.stroked = true;
            path.stroke = m_stroke;
        }
        m_paths.push_back(std::move(path));
        // An index stays valid when the list grows and moves its paths, unlike a pointer.
        pathIndex = static_cast<int>(m_paths.size()) - 1;
        needsMove = true;
    }
    std::vector<Segment>& segments = m_paths[pathIndex].segments;
    if (needsMove) {
        segments.push_back({Op::Move, {m_pen}});
        needsMove = false;
    }
    segments.push_back(segment);
}

// Remembers p as the place where closeShape returns the pen. Of several moves in a row only the
// last leaves a Move.
void Graphics::penTo(Point p) {
    m_pen = m_subpathStart = p;
    m_fillNeedsMove = m_strokeNeedsMove = true;
}

// Closes a shape's subpath so that its stroke joins at the first corner too; the pen returns to the first point.
void Graphics::closeShape() { append({Op::Close, {}}); }

// The cache is dropped before the callback runs, so an owner asking for bounds there gets the new
// ones.
void Graphics::changed() {
    ++m_version;
    m_geometry.valid = false;
    if (m_onChange) m_onChange();
}

const Graphics::Geometry& Graphics::geometry() const {
    if (m_geometry.valid) return m_geometry;
    Geometry g;
    for (const Path& path : m_paths) {
        g.flat.push_back(flatten(path.segments));
        Rectangle box = g.flat.back().bounds();
        if (path.stroked) box = widened(box, halfWidth(path.stroke));
        g.pathBounds.push_back(box);
        if (g.flat.back().empty()) continue;
        // The first box is taken as it is, since joining it with the default rectangle would
        // stretch the bounds to the origin.
        g.bounds = g.hasBounds ? enclosing(g.bounds, box) : box;
        g.hasBounds = true;
    }
    g.valid = true;
    m_geometry = std::move(g);
    return m_geometry;
}

} // namespace rt
