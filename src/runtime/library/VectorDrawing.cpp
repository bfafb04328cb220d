/*
 * Reads a JSON list of shapes into checked items and replays them as Graphics calls. Parsing does
 * all the validation, so drawing can index an item's numbers by position without looking at the
 * JSON again. Items are drawn in list order, and each sets its own line style and fill rule so
 * that it does not inherit those of the item before.
 */
#include "runtime/library/VectorDrawing.h"

#include "runtime/library/PathParser.h"

#include <cmath>

namespace rt {

namespace {

constexpr std::size_t kMaxItems = 4096;

} // namespace

// An empty list is accepted and gives an empty drawing; the first bad item fails the whole
// drawing.
VectorDrawing VectorDrawing::parse(const nlohmann::json& items, const ArtContext& ctx) {
    if (!items.is_array()) ctx.fail("a drawing must be a list of items");
    if (items.size() > kMaxItems) ctx.fail("drawing has too many items");
    VectorDrawing drawing;
    for (const auto& j : items)
        drawing.m_items.push_back(parseItem(j, ctx));
    return drawing;
}

VectorDrawing::Item VectorDrawing::parseItem(const nlohmann::json& j, const ArtContext& ctx) {
    if (!j.is_object()) ctx.fail("a drawing item must be an object");
    Item item;
    // Fill and stroke stay unset when their key is absent, which is how drawItem knows to leave
    // them out. Opacity defaults to 1 for both, and so does the stroke's width.
    if (j.contains("fill"))
        item.fill = Graphics::Fill{readArtColor(j["fill"], "fill", ctx), readNumber(j, "fillAlpha", 1, ctx)};
    if (j.contains("stroke")) {
        const auto& s = j["stroke"];
        if (!s.is_object()) ctx.fail("\"stroke\" must be {\"w\": width, \"c\": colour}");
        uint32_t color = s.contains("c") ? readArtColor(s["c"], "stroke colour", ctx) : 0x4A2C1D;
        item.stroke = Graphics::Stroke{readNumber(s, "w", 1, ctx), color, readNumber(s, "a", 1, ctx)};
    }
    std::string rule = readText(j, "rule", "evenOdd", ctx);
    if (rule != "evenOdd" && rule != "nonZero") ctx.fail("\"rule\" must be evenOdd or nonZero");
    item.rule = rule == "nonZero" ? FillRule::NonZero : FillRule::EvenOdd;

    using P = Item::Primitive;
    struct Kind {
        const char* key;
        P primitive;
        std::size_t minArgs, maxArgs;
    };
    // Argument counts per shape. drawItem relies on these minimums when it indexes the numbers, so
    // the two must change together; only roundRect has an optional last value.
    static constexpr Kind kinds[] = {{"rect", P::Rect, 4, 4},
                                     {"roundRect", P::RoundRect, 5, 6},
                                     {"circle", P::Circle, 3, 3},
                                     {"ellipse", P::Ellipse, 4, 4}};
    // Counts the geometry keys found. The loop below does not stop at the first match, so an item
    // with both "rect" and "circle" reaches 2 and is refused, as is one with none.
    int geometries = 0;
    if (j.contains("path")) {
        ++geometries;
        try {
            // The primitive needs no setting here because Path is its default. A parser error is
            // passed to fail so that it is reported through the art context like other errors.
            item.path = PathParser::parse(readText(j, "path", {}, ctx));
        } catch (const std::invalid_argument& e) {
            ctx.fail(e.what());
        }
    }
    for (const auto& kind : kinds) {
        if (!j.contains(kind.key)) continue;
        ++geometries;
        item.primitive = kind.primitive;
        item.args = readNumbers(j[kind.key], kind.minArgs, kind.maxArgs, kind.key, ctx);
        for (double v : item.args)
            if (!std::isfinite(v)) ctx.fail(std::string(kind.key) + " values must be finite");
    }
    if (geometries != 1) ctx.fail("a drawing item needs exactly one of path, rect, roundRect, circle, ellipse");
    if (!item.fill && !item.stroke) ctx.fail("a drawing item needs a fill or a stroke");
    return item;
}

void VectorDrawing::drawInto(Graphics& g) const {
    for (const auto& item : m_items)
        drawItem(item, g);
}

void VectorDrawing::drawItem(const Item& item, Graphics& g) {
    if (item.stroke)
        g.lineStyle(item.stroke->thickness, item.stroke->color, item.stroke->alpha);
    else
        g.lineStyle(NAN);
    if (item.fill) g.beginFill(item.fill->color, item.fill->alpha);
    g.setFillRule(item.rule);
    const auto& a = item.args;
    switch (item.primitive) {
    case Item::Primitive::Rect:
        g.drawRect(a[0], a[1], a[2], a[3]);
        break;
    case Item::Primitive::RoundRect:
        // The art gives corner radii; Graphics takes the corner ellipse's width and height.
        g.drawRoundRect(a[0], a[1], a[2], a[3], 2 * a[4], 2 * (a.size() > 5 ? a[5] : a[4]));
        break;
    case Item::Primitive::Circle:
        g.drawCircle(a[0], a[1], a[2]);
        break;
    case Item::Primitive::Ellipse:
        // Turns centre and radii into a bounding box: [50, 40, 30, 10] becomes x 20, y 30, width
        // 60, height 20.
        g.drawEllipse(a[0] - a[2], a[1] - a[3], 2 * a[2], 2 * a[3]);
        break;
    case Item::Primitive::Path: {
        // Start of the current subpath, renewed by each Move, so that in a path with several
        // outlines Close returns to the right one.
        Point start;
        for (const auto& s : item.path) {
            switch (s.op) {
            case Graphics::Op::Move:
                g.moveTo(s.p[0].x, s.p[0].y), start = s.p[0];
                break;
            case Graphics::Op::Line:
                g.lineTo(s.p[0].x, s.p[0].y);
                break;
            case Graphics::Op::Curve:
                g.curveTo(s.p[0].x, s.p[0].y, s.p[1].x, s.p[1].y);
                break;
            case Graphics::Op::Cubic:
                g.cubicCurveTo(s.p[0].x, s.p[0].y, s.p[1].x, s.p[1].y, s.p[2].x, s.p[2].y);
                break;
            // Graphics has no close; a line back to the start closes the outline (fills close themselves).
            case Graphics::Op::Close:
                g.lineTo(start.x, start.y);
                break;
            }
        }
        break;
    }
    }
    if (item.fill) g.endFill();
    // Drops the line style so that later drawing into the same graphics does not pick up this
    // stroke.
    g.lineStyle(NAN);
}

} // namespace rt
