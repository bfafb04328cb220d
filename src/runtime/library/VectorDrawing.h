#pragma once

#include "runtime/display/Graphics.h"
#include "runtime/library/ArtJson.h"

#include <optional>
#include <vector>

namespace rt {

// An inline vector drawing of the art: a list of items, each one fill and/or stroke of one geometry, replayed as
// Graphics calls. An item: {"fill": colour, "fillAlpha": 0..1, "stroke": {"w": width, "c": colour, "a": alpha},
// "rule": "evenOdd" | "nonZero", and one of "path": "M x y L x y H x V y Q cx cy x y C c1x c1y c2x c2y x y Z"
// (lower case for relative), "rect": [x, y, w, h], "roundRect": [x, y, w, h, r] or [x, y, w, h, rx, ry],
// "circle": [cx, cy, r], "ellipse": [cx, cy, rx, ry]}.
class VectorDrawing {
public:
    static VectorDrawing parse(const nlohmann::json& items, const ArtContext& ctx);

    bool empty() const { return m_items.empty(); }
    // Draws every item into the graphics, after what it holds already.
    void drawInto(Graphics& g) const;

private:
    struct Item {
        std::optional<Graphics::Fill> fill;
        std::optional<Graphics::Stroke> stroke;
        FillRule rule = FillRule::EvenOdd;
        std::vector<Graphics::Segment> path; // for Primitive::Path
        enum class Primitive { Path, Rect, RoundRect, Circle, Ellipse } primitive = Primitive::Path;
        std::vector<double> args;
    };

    static Item parseItem(const nlohmann::json& j, const ArtContext& ctx);
    static void drawItem(const Item& item, Graphics& g);

    std::vector<Item> m_items;
};

} // namespace rt
