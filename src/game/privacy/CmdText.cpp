/*
 * Cuts command text into words, bracket pairs and commands by scanning characters, without
 * copying. The results are views or positions into the caller's text, which must outlive them.
 */
#include "privacy/CmdText.h"

namespace game {

std::string_view CmdText::wordBefore(std::string_view text, size_t pos) {
    size_t end = pos < text.size() ? pos : text.size();
    while (end > 0 && isBlank(text[end - 1]))
        --end;
    size_t begin = end;
    while (begin > 0 && !isBlank(text[begin - 1]))
        --begin;
    return text.substr(begin, end - begin);
}

std::string_view CmdText::wordAfter(std::string_view text, size_t pos) {
    size_t begin = pos;
    while (begin < text.size() && isBlank(text[begin]))
        ++begin;
    size_t end = begin;
    while (end < text.size() && !isBlank(text[end]))
        ++end;
    // A position past the end gives an empty word; without this test substr would throw for it.
    return begin < text.size() ? text.substr(begin, end - begin) : std::string_view();
}

std::optional<CmdText::Span> CmdText::findBalanced(std::string_view text, char open, char close, size_t from) {
    size_t start = text.find(open, from);
    if (start == std::string_view::npos) return std::nullopt;
    // The scan starts on an opening bracket, so depth is 1 before any closing one is met and the
    // unsigned count cannot wrap.
    size_t depth = 0;
    for (size_t i = start; i < text.size(); ++i) {
        if (text[i] == open)
            ++depth;
        else if (text[i] == close && --depth == 0)
            return Span{start, i};
    }
    return std::nullopt;
}

std::vector<std::string_view> CmdText::splitList(std::string_view list) {
    std::vector<std::string_view> commands;
    size_t start = 0;
    size_t i = 0;
    while (i < list.size()) {
        size_t end;
        if (list[i] == ';') {
            end = i;
        } else if (list[i] == '[') {
            auto block = findBalanced(list, '[', ']', i);
            // An unclosed block, or one that the text ends with, leaves no complete command.
            if (!block || block->close + 1 >= list.size()) break;
            // Jumping past the whole block keeps the ";" inside it from splitting the command.
            end = block->close + 1;
        } else {
            ++i;
            continue;
        }
        commands.push_back(list.substr(start, end - start + 1));
        start = end + 1;
        // In "a;;b;" the second ";" is passed over, so the commands are "a;" and ";b;". The index
        // may run past the end, which the loop condition catches.
        i = end + 2; // the first character of the next command is not examined
    }
    return commands;
}

} // namespace game
