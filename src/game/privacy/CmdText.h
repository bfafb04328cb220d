#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

// The lexical rules of the consent command language: blanks, the words before and after a position, balanced
// bracket pairs and the splitting of a command list into commands. Every function is linear in the text and
// never reads outside it (docs/consent-commands.md).
class CmdText {
public:
    // A pair of matching brackets: the positions of the opening one and of the one that balances it.
    struct Span {
        size_t open;
        size_t close;
        // The text between the two brackets.
        std::string_view inside(std::string_view text) const { return text.substr(open + 1, close - open - 1); }
    };

    // The blanks between words: space, tab and ";".
    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == ';'; }
    // The word that ends before `pos`: blanks just before it are passed over, and the word runs back to the next
    // blank or to the start of the text (empty when there is none).
    static std::string_view wordBefore(std::string_view text, size_t pos);
    // The word that starts at or after `pos`: blanks are passed over, and the word runs to the next blank or the end.
    static std::string_view wordAfter(std::string_view text, size_t pos);
    // The first `open` at or after `from` and the `close` that balances it (pairs nest); none when there is no
    // `open` or it is never balanced.
    static std::optional<Span> findBalanced(std::string_view text, char open, char close, size_t from = 0);
    // The commands of a list: each ends with a ";" or with the one character that follows a block's "]"; the
    // character after a command's end is not examined. Text after the last complete command is dropped, and so is
    // everything from a "[" that is never closed.
    static std::vector<std::string_view> splitList(std::string_view list);
};

} // namespace game
