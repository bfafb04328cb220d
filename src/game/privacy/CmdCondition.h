#pragma once

#include "runtime/core/Value.h"

#include <functional>
#include <string_view>

namespace game {

// A condition of the consent command language: one comparison of two words, such as "int_age <= 12". The operator is
// the first of "==", "!=", ">=", "<=", ">", "<" (in this order) that occurs in the text, split at its first
// occurrence; the operands are the words just before and after it, and the rest of the text is ignored.
class CmdCondition {
public:
    // Gives the value of an operand word.
    using WordValue = std::function<rt::Value(std::string_view word)>;

    // Whether the condition holds. Null operands count as the text "null". "==" and "!=" compare text forms; the
    // others compare numbers, so any order test with "null" (NaN) is false. A text without an operator is false.
    static bool holds(std::string_view condition, const WordValue& valueOf);
};

} // namespace game
