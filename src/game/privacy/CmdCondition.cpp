/*
 * Evaluates one comparison from a command's condition text. The operator table is searched in its
 * own order, the words on both sides of the match are cut out by CmdText, and the caller's
 * callback turns them into values. Nothing is kept between calls.
 */
#include "privacy/CmdCondition.h"

#include "privacy/CmdText.h"

#include <array>

namespace game {

namespace {

enum class Op { Equal, NotEqual, GreaterEqual, LessEqual, Greater, Less };

struct OpText {
    std::string_view text;
    Op op;
};

// Two-character operators first, so "<=" is never read as "<".
constexpr std::array<OpText, 6> kOperators{{{"==", Op::Equal},
                                            {"!=", Op::NotEqual},
                                            {">=", Op::GreaterEqual},
                                            {"<=", Op::LessEqual},
                                            {">", Op::Greater},
                                            {"<", Op::Less}}};

// Both operands pass through here, so two operands without a value compare equal under "==".
rt::Value nullAsText(rt::Value v) { return v.isNone() ? rt::Value("null") : v; }

bool compare(Op op, const rt::Value& left, const rt::Value& right) {
    switch (op) {
    case Op::Equal:
        return left.toText() == right.toText();
    case Op::NotEqual:
        return left.toText() != right.toText();
    case Op::GreaterEqual:
        return left.toNumber() >= right.toNumber();
    case Op::LessEqual:
        return left.toNumber() <= right.toNumber();
    case Op::Greater:
        return left.toNumber() > right.toNumber();
    case Op::Less:
        return left.toNumber() < right.toNumber();
    }
    return false;
}

} // namespace

bool CmdCondition::holds(std::string_view condition, const WordValue& valueOf) {
    for (const OpText& candidate : kOperators) {
        // Table order decides, not position in the text: "a < b == c" splits at "==". For "int_age
        // <= 12" the first three searches fail, "<=" is found at 8, and the operands are "int_age"
        // and "12".
        size_t at = condition.find(candidate.text);
        if (at == std::string_view::npos) continue;
        rt::Value left = nullAsText(valueOf(CmdText::wordBefore(condition, at)));
        rt::Value right = nullAsText(valueOf(CmdText::wordAfter(condition, at + candidate.text.size())));
        return compare(candidate.op, left, right);
    }
    return false;
}

} // namespace game
