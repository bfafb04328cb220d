#include "privacy/CmdInterpreter.h"

#include "game/privacy/FakeCmdHost.h"
#include "privacy/CmdCondition.h"
#include "privacy/ConsentTable.h"
#include "runtime/headless/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <cmath>

using game::CmdCondition;
using game::CmdInterpreter;
using game::ConsentTable;
using game::test::FakeCmdHost;

namespace {

// A fresh run with a value table, a host of two elements and the interpreter between them.
struct Commands {
    rt::HeadlessRuntime runtime;
    ConsentTable table;
    FakeCmdHost host;
    CmdInterpreter interpreter{table, host};

    Commands() {
        host.interpreter = &interpreter;
        host.elements["scroll_1"] = {{"userAge", rt::Value("25")}, {"yearMoved", rt::Value(true)}};
        host.elements["btn_ok"] = {{"onPress", rt::Value("")}, {"visible", rt::Value(true)}};
    }
    void run(const std::string& list) { interpreter.parseCmdList(list); }
    bool holds(const std::string& condition) {
        return CmdCondition::holds(condition, [this](std::string_view w) { return interpreter.valueOf(w); });
    }
    bool logged(std::string_view text) { return runtime.log().contains(text); }
};

} // namespace

TEST(CmdInterpreterTest, WordValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* word;
        rt::Value value;
    } cases[] = {
        {"true", rt::Value(true)},
        {"false", rt::Value(false)},
        {"12", rt::Value(12)},
        {"0x1F", rt::Value(31)},
        {".5", rt::Value(0.5)},
        {"12abc", rt::Value(nan)},
        {".5x", rt::Value(nan)},
        {"str_country", rt::Value("country")}, // a text literal, not the table entry
        {"str_", rt::Value("")},
        {"cmd_goto=popup_x", rt::Value("goto=popup_x;")},
        {"-1", rt::Value()}, // no number: a table key, never stored
        {"null", rt::Value()},
        {"", rt::Value()},
        {"TRUE", rt::Value()},
        {"int_age", rt::Value(7)},
        {"v.str_country", rt::Value("DE")}, // no element "v": the path is a table key
        {"scroll_1.userAge", rt::Value("25")},
        {"scroll_1.missing", rt::Value()},
        {"scroll_1", rt::Value()}, // without a "." a word never names an element
        {"this.x", rt::Value(0)},
    };
    Commands c;
    c.table.setVal("int_age", 7);
    c.table.setVal("str_country", rt::Value("DE"));
    for (const auto& k : cases) {
        rt::Value v = c.interpreter.valueOf(k.word);
        if (k.value.isNumber() && std::isnan(k.value.asNumber()))
            EXPECT_TRUE(v.isNumber() && std::isnan(v.asNumber())) << k.word;
        else
            EXPECT_EQ(v, k.value) << k.word;
    }
}

TEST(CmdInterpreterTest, Conditions) {
    struct Case {
        const char* condition;
        bool withAge12;
        bool withNullAge;
    } cases[] = {
        {"int_age <= 12", true, false}, // "<=" is found before "<"
        {"int_age < 12", false, false},
        {"int_age >= 12", true, false},
        {"int_age > 11", true, false},
        {"int_age==12", true, false},
        {"int_age != 12", false, true},
        {"int_age == null", false, true},
        {"int_age != null", true, false},
        {"int_age >= 0", true, false}, // null is the text "null", no number: not 0
        {"int_age < 13", true, false},
        {"int_age == str_12", true, false}, // text forms: the number 12 equals the text 12
        {"int_age == 12.0", true, false},
        {"int_age == 0xC", true, false},
        {"int_age == 12 != 12", true, false}, // one comparison: the first "==" splits, the rest is ignored
        {"true == str_true", true, true},
        {"-1 == null", true, true},
        {"int_age", false, false}, // no operator
        {"", false, false},
        {"== null", true, true}, // the left word scan at the text's start reads the key "": null
        {"< 13", false, false},
    };
    Commands c;
    for (const auto& k : cases) {
        c.table.setVal("int_age", 12);
        EXPECT_EQ(c.holds(k.condition), k.withAge12) << k.condition << " with 12";
        c.table.setVal("int_age", rt::Value());
        EXPECT_EQ(c.holds(k.condition), k.withNullAge) << k.condition << " with null";
    }
}

TEST(CmdInterpreterTest, AssignmentsToTheTable) {
    struct Case {
        const char* list;
        const char* key;
        rt::Value stored;
    } cases[] = {
        {"int_age = 5;", "int_age", rt::Value(5)},
        {"int_age=5.9;", "int_age", rt::Value(5)},
        {"int_age=str_12abc;", "int_age", rt::Value(0)},
        {"int_age=str_0x10;", "int_age", rt::Value(16)},
        {"int_age=scroll_1.userAge;", "int_age", rt::Value(25)},
        {"num_share=.25;", "num_share", rt::Value(0.25)},
        {"str_country=str_DE;", "str_country", rt::Value("DE")},
        {"str_country=12;", "str_country", rt::Value("12")},
        {"str_country=true;", "str_country", rt::Value("true")},
        {"bol_ok=str_false;", "bol_ok", rt::Value(true)},
        {"bol_ok=0;", "bol_ok", rt::Value(false)},
        {"bol_ok=scroll_1.yearMoved;", "bol_ok", rt::Value(true)},
        {"nosuch.int_age=7;", "int_age", rt::Value(7)}, // no element of that name: the path is the key
        {"int_age=5; int_iba=0", "int_age", rt::Value(5)},
        {"\tint_age\t=\t5\t;", "int_age", rt::Value(5)},
    };
    for (const auto& k : cases) {
        Commands c;
        c.run(k.list);
        ASSERT_EQ(c.table.entries().size(), 1u) << k.list;
        EXPECT_EQ(c.table.entries()[0].first, k.key) << k.list;
        EXPECT_EQ(c.table.entries()[0].second, k.stored) << k.list;
    }
}

TEST(CmdInterpreterTest, NullsAndUntypedKeys) {
    Commands c;
    c.run("int_age=4; int_age=null; str_country=-1; foo=1; int=2; x.y=3; nt_agree=1; int_iba=;");
    ASSERT_EQ(c.table.entries().size(), 3u);
    EXPECT_TRUE(c.table.getVal("int_iba").isNone()); // nothing after "=" reads the key "": null
    EXPECT_TRUE(c.table.getVal("int_age").isNone());
    EXPECT_TRUE(c.table.getVal("str_country").isNone());
    int setNull = 0;
    for (const auto& line : c.runtime.log().lines())
        setNull += line == "\t[SET NULL]: 2222222";
    EXPECT_EQ(setNull, 3);
}

TEST(CmdInterpreterTest, ListShapes) {
    Commands c;
    c.run("int_age=5; int_iba=0; x");
    EXPECT_EQ(c.table.getVal("int_age"), rt::Value(5));
    EXPECT_EQ(c.table.getVal("int_iba"), rt::Value(0));

    c.run("goto=game");
    EXPECT_TRUE(c.host.gotos.empty());
    c.run("goto=game;");
    EXPECT_EQ(c.host.gotos, std::vector<std::string>{"game"});

    // The block takes the "i" of int_agree: "nt_agree" has no prefix and is dropped, the next command runs.
    Commands d;
    d.run("if (1 == 1) [int_coppa=1;]int_agree=1;int_iba=0;");
    EXPECT_EQ(d.table.getVal("int_coppa"), rt::Value(1));
    EXPECT_EQ(d.table.getVal("int_iba"), rt::Value(0));
    EXPECT_EQ(d.table.entries().size(), 2u);

    // One complete command and a block that ends the text: the whole text is that one command, the conditional.
    Commands e;
    e.run("int_age=1; if (1 == 1) [int_coppa=1;]");
    EXPECT_EQ(e.table.getVal("int_coppa"), rt::Value(1));
    EXPECT_TRUE(e.table.getVal("int_age").isNone());
}

TEST(CmdInterpreterTest, TypicalAgeList) {
    const char* list = "if (int_age < 13) [int_coppa=1; goto=popup_parents_flag;]; int_agree=1; goto=game;";
    for (int age : {10, 13}) {
        Commands c;
        c.table.setVal("int_age", age);
        c.run(list);
        bool child = age < 13;
        EXPECT_EQ(c.table.getVal("int_coppa"), child ? rt::Value(1) : rt::Value()) << age;
        EXPECT_EQ(c.table.getVal("int_agree"), rt::Value(1));
        std::vector<std::string> gotos =
            child ? std::vector<std::string>{"popup_parents_flag", "game"} : std::vector<std::string>{"game"};
        EXPECT_EQ(c.host.gotos, gotos) << age;
    }
}

TEST(CmdInterpreterTest, ConditionalBlocksNeedTheLettersIfSomewhere) {
    struct Case {
        const char* list;
        bool runs;
    } cases[] = {
        {"if (1 == 1) [int_coppa=1;];", true},
        {"if (1 == 2) [int_coppa=1;];", false},
        {"(1 == 1) txt_gift.x=0 [int_coppa=1;];", true}, // "if" inside a name counts
        {"if (1 == 1) [if (2 > 1) [int_coppa=1;];];", true},
        {"if (1 == 1) [if (2 < 1) [int_coppa=1;];];", false},
    };
    for (const auto& k : cases) {
        Commands c;
        c.run(k.list);
        EXPECT_EQ(c.table.getVal("int_coppa").isNone(), !k.runs) << k.list;
    }
}

TEST(CmdInterpreterTest, ElementAssignments) {
    Commands c;
    c.run("btn_ok.onPress=cmd_goto=popup_x; btn_ok.visible=str_; btn_ok.missing=1; int_age=3;");
    EXPECT_EQ(c.host.elements["btn_ok"]["onPress"], rt::Value("goto=popup_x;"));
    EXPECT_EQ(c.host.elements["btn_ok"]["visible"], rt::Value(""));
    EXPECT_FALSE(c.host.elements["btn_ok"].count("missing"));
    // A property the element lacks stores nothing in the table and does not end the list.
    EXPECT_EQ(c.table.entries().size(), 1u);
    EXPECT_EQ(c.table.getVal("int_age"), rt::Value(3));
}

TEST(CmdInterpreterTest, StaticCommands) {
    Commands c;
    c.table.setVal("int_age", 5);
    c.run("save=; save; tr=int_age; tr=str_country; tr=nothing; btnMainConsent=1; btnMainConsent=0.5;");
    EXPECT_EQ(c.host.saves, 1); // "save" needs its "="
    EXPECT_TRUE(c.logged("\tint_age = 5"));
    EXPECT_TRUE(c.logged("\tstr_country = country"));
    EXPECT_TRUE(c.logged("\tnothing = null"));
    EXPECT_EQ(c.host.consentButtonScales, (std::vector<double>{1, 0.5}));
    EXPECT_EQ(c.table.getVal("int_btn_consent"), rt::Value(0)); // the last scale as an integer

    c.run("btnMainConsent=abc; btnMainConsent=1e999;");
    EXPECT_EQ(c.host.consentButtonScales, (std::vector<double>{1, 0.5, 0, 0}));
    EXPECT_TRUE(c.table.entries().size() == 2);
}

TEST(CmdInterpreterTest, CommandsAfterAGotoAddressTheNewPopup) {
    Commands c;
    c.host.popups["popup_b"] = {{"txt_b", {{"text", rt::Value("")}}},
                                {"ctrl_b", {{"onStart", rt::Value("int_parental_check=1;")}}}};
    c.run("goto=popup_b; txt_b.text=str_hi; btn_ok.visible=false;");
    EXPECT_EQ(c.host.elements["txt_b"]["text"], rt::Value("hi"));
    EXPECT_FALSE(c.host.elements.count("btn_ok"));
    EXPECT_EQ(c.table.getVal("int_parental_check"), rt::Value(1)); // the new popup's start list ran first
}

// The cases the command language leaves open: each terminates and changes nothing it should not.
TEST(CmdInterpreterTest, OpenCasesDoNothing) {
    const char* lists[] = {
        "int_age;",                               // a command without "="
        ";;",                                     // an empty command between two ";"
        " ;",                                     // a lone blank
        "=5;",                                    // no left word: the key "" is dropped
        "if (int_age) [int_coppa=1;];",           // a condition without an operator
        "if int_age == 1 [int_coppa=1;];",        // "if" without "(" ... ")"
        "if (int_age == 1 [int_coppa=1;];",       // "(" without ")"
        "if (1 == 1) [int_coppa=1;",              // "[" without "]"
        "int_agree=1; if (1 == 1) [int_coppa=1;", // one complete command: the whole text runs, unclosed
        "[int_coppa=1;];",                        // a block without "if"
        "(1 == 1) [int_coppa=1;];",
        "]int_coppa=1[",
    };
    for (const char* list : lists) {
        Commands c;
        c.table.setVal("int_age", 1);
        c.run(list);
        EXPECT_EQ(c.table.entries().size(), 1u) << list;
        EXPECT_TRUE(c.host.gotos.empty() && c.host.saves == 0) << list;
    }
}

TEST(CmdInterpreterTest, DeepNestingStopsTheRunAndTheNextRunStartsAfresh) {
    auto nested = [](int depth) {
        std::string list = "int_coppa=1;";
        for (int i = 0; i < depth; ++i)
            list = "if (1 == 1) [" + list + "];";
        return list;
    };
    Commands c;
    c.run(nested(10));
    EXPECT_EQ(c.table.getVal("int_coppa"), rt::Value(1));
    EXPECT_FALSE(c.logged("run stopped"));

    Commands d;
    d.run(nested(200));
    EXPECT_TRUE(d.table.getVal("int_coppa").isNone());
    EXPECT_TRUE(d.logged("run stopped, nested too deep"));
    d.run("if (1 == 1) [" + std::string(100000, '[') + std::string(100000, ']') + "];");
    d.run("int_age=1;");
    EXPECT_EQ(d.table.getVal("int_age"), rt::Value(1));
}

TEST(CmdInterpreterTest, StepLimitPerRun) {
    Commands c;
    std::string list;
    for (int i = 0; i < CmdInterpreter::kMaxSteps + 500; ++i)
        list += "save=;";
    c.run(list);
    EXPECT_EQ(c.host.saves, CmdInterpreter::kMaxSteps);
    EXPECT_TRUE(c.logged("run stopped, too many steps"));
    c.run("save=;");
    EXPECT_EQ(c.host.saves, CmdInterpreter::kMaxSteps + 1);
}

TEST(CmdInterpreterTest, APopupThatShowsItselfFromItsStartListIsBounded) {
    Commands c;
    c.host.popups["popup_a"] = {{"ctrl_a", {{"onStart", rt::Value("goto=popup_a;")}}}};
    c.run("goto=popup_a;");
    EXPECT_GT(c.host.gotos.size(), 1u);
    EXPECT_LE(c.host.gotos.size(), static_cast<size_t>(CmdInterpreter::kMaxDepth));
    EXPECT_TRUE(c.logged("run stopped, nested too deep"));
}
