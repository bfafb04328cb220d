#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace game {

// The link markup of popup texts: "Read our <a color=0xFF9715 underline=1 textSize=30 onPress=[goto=privacy;]>
// Privacy Policy</a> now". Only the first link counts; its settings are searched in the whole text.
struct QuilLinkMarkup {
    // The text as shown: before "<a", the link text, after "</a>".
    std::string shown;
    // Whether the text held "<a" at all.
    bool hasLink = false;
    // The link text's characters in the shown text, as code point indices [linkBegin, linkEnd).
    int linkBegin = 0;
    int linkEnd = 0;
    // "color=": the 8 characters after it read as a colour number.
    std::optional<uint32_t> color;
    // "underline=1".
    bool underline = false;
    // "textSize=": the digits and dots after it, read as an integer.
    std::optional<int> size;
    // "onPress=[...]": the command list inside the brackets.
    std::optional<std::string> onPress;

    // Reads the markup. A link without "</a>" runs to the end of the text; one whose tag has no ">" has no text.
    static QuilLinkMarkup parse(const std::string& text);
};

} // namespace game
