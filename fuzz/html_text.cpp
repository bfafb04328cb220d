// Rich-text markup of text fields: any bytes must parse, and what serialize() writes must read back to the same
// text in the same formats.

#include "FuzzCheck.h"

#include "runtime/text/HtmlText.h"
#include "runtime/text/TextFormat.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Every reader of formats treats an empty link address as no link, and serialize() writes neither as a link.
rt::TextFormat withoutEmptyLink(rt::TextFormat format) {
    if (format.url && format.url->empty()) format.url.reset();
    return format;
}

void checkRoundTrip(std::string_view markup, const rt::TextFormat& base, rt::HtmlText::WhiteSpace mode) {
    rt::FormattedText text = rt::HtmlText::parse(markup, base, nullptr, mode);
    rt::FormattedText again = rt::HtmlText::parse(rt::HtmlText::serialize(text), base);
    fuzz::requireEqual(text.text(), again.text(), "serialized markup reads back to the same text");
    for (int i = 0; i < text.length(); ++i) {
        if (text.text()[static_cast<size_t>(text.byteOffset(i))] == '\n') continue; // breaks carry no format
        fuzz::require(withoutEmptyLink(again.formatAt(i, {})) == withoutEmptyLink(text.formatAt(i, {})),
                      "serialized markup keeps every format");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rt::Runtime runtime;
    std::string_view markup(reinterpret_cast<const char*>(data), size);
    // serialize() writes what differs from a complete format (an unset leading reads as 0, say), so the round
    // trip holds for a base that sets every field, as text fields give.
    checkRoundTrip(markup, rt::TextFormat::defaults(), rt::HtmlText::WhiteSpace::Keep);
    checkRoundTrip(markup, rt::TextFormat::defaults(), rt::HtmlText::WhiteSpace::Condense);
    return 0;
}
