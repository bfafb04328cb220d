#include "privacy/PopupDescription.h"

namespace game {

// The name before an opening quote or brace, found as if scanning back from it: every character is passed over up
// to the nearest colon, then on to the nearest space, tab or comma (or the start); the name runs from after that
// stop to the leftmost colon passed. Fed every character in order, it keeps that answer ready for the next
// position, so each lookup is constant time instead of a scan back over the text.
class PopupDescription::KeyScan {
public:
    void feed(char c, size_t index) {
        if (c == ' ' || c == '\t' || c == ',') {
            m_stopEnd = index + 1;
            m_firstColonSinceStop = kNone;
        } else if (c == ':') {
            if (m_firstColonSinceStop == kNone) m_firstColonSinceStop = index;
            m_keyFrom = m_stopEnd;
            m_keyTo = m_firstColonSinceStop;
        }
    }
    // The name for an opening mark at the current position; empty when no colon came before it.
    std::string_view key(std::string_view text) const {
        return m_keyTo == kNone ? std::string_view() : text.substr(m_keyFrom, m_keyTo - m_keyFrom);
    }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    size_t m_stopEnd = 0;
    size_t m_firstColonSinceStop = kNone;
    size_t m_keyFrom = 0;
    size_t m_keyTo = kNone;
};

std::pair<std::string_view, std::string_view> PopupDescription::splitHeadGroup(std::string_view text) {
    size_t mark = text.find(kGroupMark);
    if (mark == std::string_view::npos) return {text, std::string_view()};
    return {text.substr(0, mark), text.substr(mark)};
}

std::vector<PopupDescription::Piece> PopupDescription::parsePairs(std::string_view text) {
    std::vector<Piece> pairs;
    KeyScan scan;
    bool inValue = false;
    size_t valueStart = 0;
    std::string_view key;
    for (size_t i = 0; i < text.size() && pairs.size() < kMaxPieces; ++i) {
        char c = text[i];
        if (c == '\'') {
            if (inValue)
                pairs.push_back({key, text.substr(valueStart, i - valueStart)});
            else
                key = scan.key(text);
            inValue = !inValue;
            valueStart = i + 1;
        }
        // A scan back from a later quote passes over values too, so their colons and stops count.
        scan.feed(c, i);
    }
    return pairs;
}

std::vector<PopupDescription::Piece> PopupDescription::parseObj(std::string_view text) {
    std::vector<Piece> objects;
    KeyScan scan;
    size_t depth = 0;
    size_t bodyStart = 0;
    std::string_view name;
    for (size_t i = 0; i < text.size() && objects.size() < kMaxPieces; ++i) {
        char c = text[i];
        if (c == '{') {
            if (depth == 0) {
                name = scan.key(text);
                bodyStart = i + 1;
            }
            ++depth;
        } else if (c == '}' && depth > 0) {
            if (--depth == 0) objects.push_back({name, text.substr(bodyStart, i - bodyStart)});
        }
        scan.feed(c, i);
    }
    return objects;
}

std::string_view PopupDescription::kindOf(std::string_view elementName) {
    size_t underscore = elementName.find('_');
    return underscore == std::string_view::npos ? std::string_view() : elementName.substr(0, underscore);
}

} // namespace game
