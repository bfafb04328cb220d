// Consent popup descriptions: the head, the groups, popups and elements of any text are read, and every piece lies
// inside the text it was read from.

#include "FuzzCheck.h"

#include "privacy/PopupDescription.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

bool inside(std::string_view piece, std::string_view text) {
    if (piece.empty()) return true;
    return piece.data() >= text.data() && piece.data() + piece.size() <= text.data() + text.size();
}

void checkPieces(const std::vector<game::PopupDescription::Piece>& pieces, std::string_view text) {
    fuzz::require(pieces.size() <= game::PopupDescription::kMaxPieces, "at most kMaxPieces per level");
    for (const auto& piece : pieces)
        fuzz::require(inside(piece.name, text) && inside(piece.body, text), "pieces point into their text");
}

// Reads objects nested as popup group > popups > elements, and the pairs of each element.
void readObjects(std::string_view text, int level) {
    auto objects = game::PopupDescription::parseObj(text);
    checkPieces(objects, text);
    for (const auto& object : objects) {
        game::PopupDescription::kindOf(object.name);
        if (level < 3) readObjects(object.body, level + 1);
        checkPieces(game::PopupDescription::parsePairs(object.body), object.body);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto [head, group] = game::PopupDescription::splitHeadGroup(text);
    fuzz::require(head.size() + group.size() == text.size(), "head and group split the whole text");
    checkPieces(game::PopupDescription::parsePairs(head), head);
    readObjects(group, 1);
    return 0;
}
