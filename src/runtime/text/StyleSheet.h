#pragma once

#include "runtime/core/Object.h"
#include "runtime/text/TextFormat.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Named text styles for rich text: a tag name ("a", "p", "span"), a class (".note") or the hover state of links
// ("a:hover"). A text field with a style sheet formats the marked-up text it is given with these styles.
class StyleSheet : public Object {
public:
    // Sets (replaces) the style of a selector; selectors are matched without regard to letter case.
    void setStyle(std::string_view selector, const TextFormat& format);
    // The style of a selector, if one is set.
    std::optional<TextFormat> style(std::string_view selector) const;
    std::vector<std::string> styleNames() const;
    void clear();

    // Reads rules of the form `selector[, selector] { property: value; ... }` and sets their styles. Properties:
    // color, font-family, font-size, font-weight, font-style, text-decoration, text-align, letter-spacing,
    // leading. Unknown properties and malformed rules are skipped; comments are allowed.
    void parseCSS(std::string_view css);

    std::string typeName() const override { return "StyleSheet"; }

private:
    std::map<std::string, TextFormat> m_styles;
};

} // namespace rt
