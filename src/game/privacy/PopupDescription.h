#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// The reading rules of a popup description (docs/consent-popups.md): a head of key:'value' pairs, then from the
// first "popup_group" on a group of objects written name: { body }, nested popup group > popups > elements. Every
// scan is one pass over the text, so reading costs time linear in its length whatever it holds; each level yields
// at most kMaxPieces pairs or objects (later ones are ignored). Results point into the given text.
class PopupDescription {
public:
    // A pair (name is the key, body the value) or an object (name and body).
    struct Piece {
        std::string_view name;
        std::string_view body;
    };

    static constexpr std::string_view kGroupMark = "popup_group";
    static constexpr size_t kMaxPieces = 4096;

    // The text before the first "popup_group" (a plain search) and the rest from it on; all head without one.
    static std::pair<std::string_view, std::string_view> splitHeadGroup(std::string_view text);
    // The key:'value' pairs of a text, in order. A value runs from one single quote to the next; one left open at
    // the end is dropped.
    static std::vector<Piece> parsePairs(std::string_view text);
    // The outermost name: { body } objects of a text, in order. Braces nest (quotes do not protect them); a closing
    // brace without an open one is ignored, an object left open at the end is dropped.
    static std::vector<Piece> parseObj(std::string_view text);
    // An element's kind: its name before the first "_"; empty for a name without "_".
    static std::string_view kindOf(std::string_view elementName);

private:
    class KeyScan;
};

} // namespace game
