/*
 * Cleans downloaded privacy markup and filters its links before a text field shows it. cleanUp
 * works on the raw string, withSafeLinks on the parsed text with isSafeLink as its judge, and
 * characters measures length; they share no state.
 */
#include "privacy/PrivacyHtml.h"

#include "runtime/text/FormattedText.h"
#include "runtime/text/HtmlText.h"
#include "runtime/text/Utf8.h"

#include <algorithm>

namespace game {

namespace {
// Replaces the first occurrence of `what`; false when there is none.
bool replaceFirst(std::string& text, std::string_view what, std::string_view with) {
    size_t at = text.find(what);
    if (at == std::string::npos) return false;
    text.replace(at, what.size(), with);
    return true;
}

} // namespace

std::string PrivacyHtml::cleanUp(std::string text) {
    for (int round = 0; round < CLEAN_ROUNDS; ++round) {
        bool changed = replaceFirst(text, "  ", "");
        changed |= replaceFirst(text, "\t", "");
        changed |= replaceFirst(text, "<br /><br />", "<br />");
        // With the line above, a round drops up to two breaks: "a<br /><br />b" becomes "a<br
        // />b", then "ab".
        changed |= replaceFirst(text, "<br />", "");
        // Nothing left to remove: the remaining rounds would change nothing either.
        if (!changed) break;
    }
    // The front goes first, so a "</body>" standing before "<body>" cannot end the text.
    size_t body = text.find("<body>");
    if (body != std::string::npos) text.erase(0, body);
    static constexpr std::string_view kEnd = "</body>";
    size_t end = text.find(kEnd);
    if (end != std::string::npos) text.erase(end + kEnd.size());
    return text;
}

std::string PrivacyHtml::withSafeLinks(std::string_view markup, const rt::TextFormat& base,
                                       const rt::StyleSheet* styles) {
    rt::FormattedText text = rt::HtmlText::parse(markup, base, styles);
    rt::TextFormat noLink;
    noLink.url = "";
    for (const rt::FormattedText::Link& link : text.links())
        if (!isSafeLink(link.url)) text.applyFormat(noLink, link.begin, link.end);
    return rt::HtmlText::serialize(text);
}

bool PrivacyHtml::isSafeLink(std::string_view url) {
    std::string scheme = rt::utf8::lowered(url.substr(0, url.find(':')));
    if (scheme.size() == url.size()) return false; // no scheme at all
    return scheme == "http" || scheme == "https" || scheme == "event";
}

size_t PrivacyHtml::characters(std::string_view text) {
    // Continuation bytes (binary 10xxxxxx) are skipped, so a two-byte "é" counts once.
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace game
