#include "privacy/CmdText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using game::CmdText;

namespace {

std::vector<std::string> split(std::string_view list) {
    std::vector<std::string> out;
    for (auto command : CmdText::splitList(list))
        out.emplace_back(command);
    return out;
}

} // namespace

TEST(CmdTextTest, ListSplitting) {
    using V = std::vector<std::string>;
    struct Case {
        const char* list;
        V commands;
    } cases[] = {
        {"goto=game", {}},
        {"goto=game;", {"goto=game;"}},
        {"", {}},
        {";", {";"}},
        {"int_age=5; int_iba=0", {"int_age=5;"}},
        {"int_age=5; int_iba=0; x", {"int_age=5;", " int_iba=0;"}},
        // The character after a command's end is not examined: the second ";" starts the next command.
        {"a=1;;b=2;", {"a=1;", ";b=2;"}},
        {"if (x) [a=1; b=2;]; c=3;", {"if (x) [a=1; b=2;];", " c=3;"}},
        {"if (x) [a=1;] c=3;", {"if (x) [a=1;] ", "c=3;"}},
        // A block followed by a letter takes it; the next command loses its first character.
        {"if (x) [a=1;]int_agree=1;int_iba=0;", {"if (x) [a=1;]i", "nt_agree=1;", "int_iba=0;"}},
        {"[a[b;]c;]; d;", {"[a[b;]c;];", " d;"}},
        // A block that the text ends with is no complete command, nor is an unclosed one.
        {"a=1; if (x) [b=2;]", {"a=1;"}},
        {"a=1; if (x) [b=2;", {"a=1;"}},
        {"[[[;", {}},
        {"]; a=1;", {"];", " a=1;"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(split(c.list), c.commands) << '"' << c.list << '"';
}

TEST(CmdTextTest, WordsAroundAPosition) {
    struct Case {
        const char* text;
        size_t pos;
        const char* before; // the word that ends before pos
        const char* after;  // the word that starts at or after pos
    } cases[] = {
        {"int_age = 5", 8, "int_age", "="},
        {"int_age = 5", 9, "=", "5"},
        {"int_age=5;", 7, "int_age", "=5"},
        {"=5", 0, "", "=5"}, // a backward scan from the text's start finds no word
        {" \t;x", 0, "", "x"},
        {"a b\t;c", 5, "b", "c"}, // blanks next to the position are passed over
        {"a b\t;", 5, "b", ""},
        {"one;two", 3, "one", "two"},
        {"x", 99, "x", ""}, // positions past the end are the end
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CmdText::wordBefore(c.text, c.pos), c.before) << '"' << c.text << "\" at " << c.pos;
        EXPECT_EQ(CmdText::wordAfter(c.text, c.pos), c.after) << '"' << c.text << "\" at " << c.pos;
    }
}

TEST(CmdTextTest, BalancedPairs) {
    struct Case {
        const char* text;
        size_t from;
        bool found;
        size_t open, close;
    } cases[] = {
        {"a(b(c)d)e", 0, true, 1, 7}, {"(x)(y)", 1, true, 3, 5}, {"((()", 0, false, 0, 0},
        {")(", 0, false, 0, 0},       {"none", 0, false, 0, 0},  {"()", 5, false, 0, 0},
    };
    for (const auto& c : cases) {
        auto span = CmdText::findBalanced(c.text, '(', ')', c.from);
        ASSERT_EQ(span.has_value(), c.found) << c.text;
        if (!span) continue;
        EXPECT_EQ(span->open, c.open) << c.text;
        EXPECT_EQ(span->close, c.close) << c.text;
    }
    std::string_view text = "if (a == 1) [b=2;]";
    auto block = CmdText::findBalanced(text, '[', ']');
    ASSERT_TRUE(block);
    EXPECT_EQ(block->inside(text), "b=2;");
}
