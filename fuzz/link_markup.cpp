// The link markup of consent popup texts ("… <a color=0xFF9715 onPress=[goto=x;]>Privacy Policy</a> …"): any text
// reads to a shown text whose link range lies inside it, and a text without "<a" is shown as it stands.

#include "FuzzCheck.h"

#include "privacy/elements/QuilLinkMarkup.h"

#include "runtime/text/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rt::Runtime runtime;
    const std::string text(reinterpret_cast<const char*>(data), size);
    game::QuilLinkMarkup link = game::QuilLinkMarkup::parse(text);
    const int shown = static_cast<int>(rt::utf8::codePointOffsets(link.shown).size()) - 1;
    fuzz::require(link.hasLink == (text.find("<a") != std::string::npos), "hasLink says whether \"<a\" is there");
    if (!link.hasLink) fuzz::requireEqual(text, link.shown, "a text without a link is shown unchanged");
    fuzz::require(0 <= link.linkBegin && link.linkBegin <= link.linkEnd && link.linkEnd <= shown,
                  "the link range lies inside the shown text");
    fuzz::require(link.shown.size() <= text.size(), "the shown text is never longer than the markup");
    if (link.onPress) fuzz::require(link.onPress->find(']') == std::string::npos, "the press list stops at \"]\"");
    return 0;
}
