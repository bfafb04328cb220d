#pragma once

#include "runtime/text/FormattedText.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

class StyleSheet;

// The rich-text markup of text fields, a tolerant subset of HTML read with an HTML5 parser: `a href` (links,
// "event:" ones included), `b`/`strong`, `i`/`em`, `u`, `font` (color "#RRGGBB", size absolute or "+n"/"-n",
// face), `p` (align; each paragraph on its own line), `br` (line break), `li` ("• " and a line break), `span`,
// `textformat` (leading). Other elements show their text only; script, style and head content is never shown.
// Entities are decoded; broken markup is read the way browsers read it.
class HtmlText {
public:
    // Markup past this many bytes is ignored, which bounds the parser's time and memory.
    static constexpr size_t kMaxInputBytes = 1 << 20;

    // How white space of the markup is shown.
    enum class WhiteSpace { Keep, Condense };

    // Reads markup into formatted text. `base` formats unmarked text; a style sheet, when given, adds the styles of
    // tag names (p, a, span, li...) and classes (".name") to the elements that carry them.
    static FormattedText parse(std::string_view markup, const TextFormat& base, const StyleSheet* styles = nullptr,
                               WhiteSpace whiteSpace = WhiteSpace::Keep);
    // Writes formatted text as markup that parse() reads back to the same text and formats.
    static std::string serialize(const FormattedText& text);
};

} // namespace rt
