/*
 * Builds centred text fields that ignore the pointer, and leaves the sizing to the game's
 * localization. A field has to come from make() first: that call hands over the line limit and the
 * starting size, which rewrite() leaves out and so relies on.
 */
#include "sim/OverlayText.h"

#include "localization/LocQUILLORA.h"

#include "runtime/display/TextField.h"
#include "runtime/text/TextFormat.h"

namespace sim {

namespace {
// The line limit when the style wraps; without wrapping it is 1.
constexpr int kWrappedLines = 3;
} // namespace

std::shared_ptr<rt::TextField> OverlayText::make(const std::string& text, const Style& style, const Box& box) {
    auto field = rt::make<rt::TextField>();
    rt::TextFormat format;
    format.font = "_sans";
    format.size = style.size;
    format.bold = style.bold;
    format.color = style.color;
    format.align = rt::TextAlign::Center;
    field->setDefaultTextFormat(format);
    field->setMultiline(style.wrap);
    field->setBoxWidth(box.width);
    field->setBoxHeight(box.height);
    field->setSelectable(false);
    field->setMouseEnabled(false);
    field->setX(box.x);
    field->setY(box.y);
    // The first fitting remembers the box's centre line, the line limit and the size it starts from.
    game::LocQUILLORA::INS().writeInArea(field, text, style.wrap ? kWrappedLines : 1, static_cast<int>(style.size));
    return field;
}

void OverlayText::rewrite(const std::shared_ptr<rt::TextField>& field, const std::string& text) {
    game::LocQUILLORA::INS().writeInArea(field, text);
}

} // namespace sim
