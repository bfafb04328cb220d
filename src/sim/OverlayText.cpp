#include "sim/OverlayText.h"

#include "runtime/display/TextField.h"
#include "runtime/text/TextFormat.h"

#include <algorithm>

namespace sim {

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
    field->setWordWrap(style.wrap);
    field->setBoxWidth(box.width);
    field->setBoxHeight(box.height);
    field->setText(text);
    field->setSelectable(false);
    field->setMouseEnabled(false);
    field->setX(box.x);
    // The 2 units make up for the field's inner margin, so that the glyphs, not the line box, look centred.
    field->setY(box.y + std::max(0.0, (box.height - field->textHeight()) / 2 - 2));
    return field;
}

} // namespace sim
