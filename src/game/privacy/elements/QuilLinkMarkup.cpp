/*
 * Splits a text into what is shown and the settings of its first link. The parser cuts out the
 * tags, counts the link's range in characters, and then picks the settings out by plain key
 * search.
 */
#include "privacy/elements/QuilLinkMarkup.h"

#include "runtime/core/Value.h"
#include "runtime/text/Utf8.h"

namespace game {

namespace {

constexpr std::string_view kOpen = "<a";
constexpr std::string_view kClose = "</a>";

// Counts characters, not bytes; the offsets hold one entry more than there are characters, hence
// the - 1.
int codePoints(std::string_view text) { return static_cast<int>(rt::utf8::codePointOffsets(text).size()) - 1; }

// The text right after a key, or none when the key is absent.
std::optional<std::string_view> after(std::string_view text, std::string_view key) {
    size_t at = text.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    return text.substr(at + key.size());
}

void readSettings(std::string_view text, QuilLinkMarkup& link) {
    // Eight characters are just enough for the form 0xFF9715.
    if (auto color = after(text, "color=")) link.color = rt::Value(color->substr(0, 8)).toUint32();
    if (auto underline = after(text, "underline=")) link.underline = !underline->empty() && (*underline)[0] == '1';
    if (auto size = after(text, "textSize=")) {
        size_t run = size->find_first_not_of("0123456789.");
        std::string_view digits = size->substr(0, run);
        if (!digits.empty()) link.size = rt::Value(digits).toInt32();
    }
    // Without a closing bracket, find gives npos and the list takes the rest of the text.
    if (auto list = after(text, "onPress=[")) link.onPress = std::string(list->substr(0, list->find(']')));
}

} // namespace

QuilLinkMarkup QuilLinkMarkup::parse(const std::string& text) {
    QuilLinkMarkup link;
    size_t open = text.find(kOpen);
    if (open == std::string::npos) {
        link.shown = text;
        return link;
    }
    link.hasLink = true;
    size_t tagEnd = text.find('>', open);
    size_t textBegin = tagEnd == std::string::npos ? text.size() : tagEnd + 1;
    size_t close = text.find(kClose);
    // A "</a>" that comes before the link text starts does not count as its end, and the link then
    // runs to the end of the text.
    bool closed = close != std::string::npos && close >= textBegin;
    size_t textEnd = closed ? close : text.size();
    std::string before = text.substr(0, open);
    std::string linkText = text.substr(textBegin, textEnd - textBegin);
    link.shown = before + linkText + (closed ? text.substr(close + kClose.size()) : std::string());
    // For "Read our <a>Policy</a> now", 9 characters come before the link and 6 are in it, so the
    // range is [9, 15).
    link.linkBegin = codePoints(before);
    link.linkEnd = link.linkBegin + codePoints(linkText);
    readSettings(text, link);
    return link;
}

} // namespace game
