/*
 * Conversions and comparisons of a variant value are pinned by tables: text to number and back,
 * wrapping to 32 bits, truth, text and equality. Each table lists inputs with their expected
 * results, and a loop at the end of the test runs them, naming the input or the expected text in
 * most failures. The number rules come first because the tests for the other kinds build on them:
 * a text or a list is expected to give the number that its text reads as.
 */
#include "runtime/core/Value.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace rt {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Stands for an object of a class of its own, to be told apart from a plain Object in the text and
// cast tests.
class Topping : public Object {
public:
    std::string typeName() const override { return "Topping"; }
};

// Equal as numbers, NaN matching NaN and the sign of zero kept.
void expectSameNumber(double expected, double actual, const std::string& context) {
    // NaN is unequal to itself, so the equality check below could not pass for it and has to be
    // skipped.
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << context << " gave " << actual;
        return;
    }
    EXPECT_EQ(expected, actual) << context;
    // 0 and -0 compare equal, so the sign bit is checked apart. Without this the "-0" row would
    // also pass with a plain 0.
    if (expected == 0) {
        EXPECT_EQ(std::signbit(expected), std::signbit(actual)) << context << " sign of zero";
    }
}

TEST(ValueTest, TextToNumber) {
    struct Case {
        const char* text;
        double expected;
    };
    // The whole text must be a number once outer whitespace is dropped: "12px" gives NaN, not 12,
    // while blank text gives 0. Hexadecimal takes a sign but no fraction, and a leading zero stays
    // decimal, so "010" is 10. The rows "inf", "nan" and "0x1.8" matter because strtod would
    // accept them.
    const Case cases[] = {
        // hexadecimal
        {" 0x1F ", 31},
        {"0X1f", 31},
        {"-0x1F", -31},
        {"+0x10", 16},
        {"0xFFFFFFFF", 4294967295.0},
        // decimal
        {"1e3", 1000},
        {"-2.5", -2.5},
        {"+.5", 0.5},
        {"5.", 5},
        {"1.e2", 100},
        {"1.5E-2", 0.015},
        {"2e+2", 200},
        {"  42\t\r\n", 42},
        {"010", 10},
        {"-0", -0.0},
        // blank
        {"", 0},
        {"  ", 0},
        {"\t\n", 0},
        // beyond a double, and the infinities numberToText writes
        {"Infinity", kInf},
        {"-Infinity", -kInf},
        {"1e400", kInf},
        {"-1e400", -kInf},
        {"1e-400", 0},
        {"0.0001e-400", 0},
        // not numbers
        {"abc", kNaN},
        {"0x", kNaN},
        {"0x1G", kNaN},
        {"0x1.8", kNaN},
        {"1e", kNaN},
        {"1e+", kNaN},
        {"1 2", kNaN},
        {"- 1", kNaN},
        {"--1", kNaN},
        {"-", kNaN},
        {".", kNaN},
        {"e5", kNaN},
        {"inf", kNaN},
        {"nan", kNaN},
        {"1,5", kNaN},
        {"12px", kNaN},
        {"0b101", kNaN},
        {"1.2.3", kNaN},
    };
    for (const Case& c : cases)
        expectSameNumber(c.expected, Value::textToNumber(c.text), std::string("'") + c.text + "'");
}

TEST(ValueTest, NumberToText) {
    struct Case {
        double number;
        const char* expected;
    };
    // The digits are the shortest that still identify the double, which is why 0.1 + 0.2 needs
    // seventeen of them. Plain notation runs from 0.000001 to below 1e21; outside that range an
    // exponent appears, as in "1e-7" and "1e+21". The sign of zero is lost.
    const Case cases[] = {
        {0.1 + 0.2, "0.30000000000000004"},
        {1, "1"},
        {-2.5, "-2.5"},
        {100, "100"},
        {123456789012.0, "123456789012"},
        {4294967295.0, "4294967295"},
        {123.456, "123.456"},
        {-0.0, "0"},
        {1e20, "100000000000000000000"},
        {1e21, "1e+21"},
        {-1e21, "-1e+21"},
        {1.5e300, "1.5e+300"},
        {DBL_MAX, "1.7976931348623157e+308"},
        {0.000001, "0.000001"},
        {0.0000015, "0.0000015"},
        {1e-7, "1e-7"},
        {1.5e-7, "1.5e-7"},
        {5e-324, "5e-324"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Value::numberToText(c.number)) << c.expected;
}

TEST(ValueTest, NumberTextReadsBackToTheSameNumber) {
    // Values at the edges of the format: the smallest subnormal, the largest double, both sides of
    // the switch to an exponent at 1e21, and 2^53 + 2, where neighbouring doubles are 2 apart. NaN
    // is left out because the equality check below could never pass for it.
    const double numbers[] = {0.1 + 0.2, 1.0 / 3,  -2.0 / 7, 123456789012.345, 1e21,     9.999999999999999e20,
                              1e-7,      0.000001, 5e-324,   DBL_MAX,          -DBL_MIN, 0x1p53 + 2,
                              kInf,      -kInf};
    for (double d : numbers) {
        std::string text = Value::numberToText(d);
        EXPECT_EQ(d, Value::textToNumber(text)) << text;
    }
}

TEST(ValueTest, IntegerConversionsWrapModulo2To32) {
    struct Case {
        double number;
        int32_t asInt32;
        uint32_t asUint32;
    };
    // The fraction is cut off towards zero first, then the result is taken modulo 2^32: -2.9
    // becomes -2 and, unsigned, 4294967294. 1e20 is 23283064365 times 2^32 plus 1661992960. The
    // signed result reads the same 32 bits, so 2^31 turns into INT32_MIN. NaN and the infinities
    // give 0. A plain cast would be undefined for the values out of range.
    const Case cases[] = {
        {4294967297.0, 1, 1},
        {-1, -1, 4294967295u},
        {2147483648.0, INT32_MIN, 2147483648u},
        {-2147483649.0, INT32_MAX, 2147483647u},
        {4294967296.0, 0, 0},
        {1e20, 1661992960, 1661992960u},
        {0x1p53 + 2, 2, 2},
        {2.9, 2, 2},
        {-2.9, -2, 4294967294u},
        {-0.5, 0, 0},
        {kNaN, 0, 0},
        {kInf, 0, 0},
        {-kInf, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.asInt32, Value::numberToInt32(c.number)) << c.number;
        EXPECT_EQ(c.asUint32, Value::numberToUint32(c.number)) << c.number;
    }
}

TEST(ValueTest, IntegerConversionsOfOtherKindsGoThroughNumber) {
    EXPECT_EQ(31, Value(" 0x1F ").toInt32());
    EXPECT_EQ(4294967295u, Value("-1").toUint32());
    // 4294967297 is 2^32 + 1, so the text is read as a number first and wrapped afterwards.
    EXPECT_EQ(1u, Value("4294967297").toUint32());
    // The text reads as NaN, which the integer conversion turns into 0.
    EXPECT_EQ(0, Value("abc").toInt32());
    EXPECT_EQ(1, Value(true).toInt32());
    EXPECT_EQ(0, Value().toInt32());
    EXPECT_EQ(0xFF00FFu, Value("0xFF00FF").toUint32());
}

TEST(ValueTest, ToNumberOfEachKind) {
    struct Case {
        Value value;
        double expected;
    };
    // The list rows agree with reading the list's joined text: an empty list is "" and so 0, one
    // item "5" is 5, and "1,2" is not a number. Maps and objects have no number.
    const Case cases[] = {
        {Value(), 0},
        {Value(true), 1},
        {Value(false), 0},
        {Value(-2.5), -2.5},
        {Value("  12 "), 12},
        {Value("twelve"), kNaN},
        {Value(Value::List{}), 0},
        {Value(Value::List{Value("5")}), 5},
        {Value(Value::List{Value(1), Value(2)}), kNaN},
        {Value(Value::Map{}), kNaN},
        {Value(make<Topping>()), kNaN},
    };
    for (const Case& c : cases)
        expectSameNumber(c.expected, c.value.toNumber(), c.value.toText());
}

TEST(ValueTest, ToBool) {
    struct Case {
        Value value;
        bool expected;
    };
    // Truth does not go through the number: "0", " " and an empty list convert to 0 yet are true.
    // Among texts, the empty one is false, and "false" is true like other non-empty text.
    const Case cases[] = {
        {Value(), false},     {Value(false), false},        {Value(0), false},           {Value(-0.0), false},
        {Value(kNaN), false}, {Value(""), false},           {Value(true), true},         {Value(1), true},
        {Value(-0.5), true},  {Value(kInf), true},          {Value("false"), true},      {Value("0"), true},
        {Value(" "), true},   {Value(Value::List{}), true}, {Value(Value::Map{}), true}, {Value(make<Topping>()), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.value.toBool()) << "'" << c.value.toText() << "'";
}

TEST(ValueTest, ToTextOfEachKind) {
    struct Case {
        Value value;
        const char* expected;
    };
    // A nested list is joined with the same comma, so its borders vanish from the text. A null
    // pointer of a concrete class becomes null, not an object. A map and a plain Object share one
    // text.
    const Case cases[] = {
        {Value(), "null"},
        {Value(nullptr), "null"},
        {Value(std::shared_ptr<Topping>()), "null"},
        {Value(true), "true"},
        {Value(false), "false"},
        {Value(3.0), "3"},
        {Value("cheese"), "cheese"},
        {Value(Value::List{}), ""},
        {Value(Value::List{Value(1), Value("a"), Value(), Value(Value::List{Value(2.5), Value(false)})}),
         "1,a,null,2.5,false"},
        {Value(Value::Map{{"a", Value(1)}}), "[object Object]"},
        {Value(make<Topping>()), "[object Topping]"},
        {Value(make<Object>()), "[object Object]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.value.toText());
}

TEST(ValueTest, Equality) {
    // One object held by two values, to show that objects are equal by identity: a second Topping
    // made alike is not equal.
    auto topping = make<Topping>();
    struct Case {
        Value a;
        Value b;
        bool equal;
    };
    // Kinds are not converted for a comparison, so 1 differs from "1" and from true. Lists compare
    // item by item in order, maps by key and value, and a NaN inside a list makes it unequal to
    // its like.
    const Case cases[] = {
        {Value(), Value(), true},
        {Value(), Value(false), false},
        {Value(), Value(0), false},
        {Value(1), Value(1.0), true},
        {Value(0), Value(-0.0), true},
        {Value(1), Value("1"), false},
        {Value(1), Value(true), false},
        {Value(kNaN), Value(kNaN), false},
        {Value("a"), Value(std::string("a")), true},
        {Value("a"), Value("A"), false},
        {Value(topping), Value(topping), true},
        {Value(topping), Value(make<Topping>()), false},
        {Value(Value::List{Value(1), Value("x")}), Value(Value::List{Value(1), Value("x")}), true},
        {Value(Value::List{Value(1), Value(2)}), Value(Value::List{Value(2), Value(1)}), false},
        {Value(Value::List{Value(kNaN)}), Value(Value::List{Value(kNaN)}), false},
        {Value(Value::Map{{"a", Value(1)}}), Value(Value::Map{{"a", Value(1)}}), true},
        {Value(Value::Map{{"a", Value(1)}}), Value(Value::Map{{"a", Value(2)}}), false},
        {Value(Value::Map{{"a", Value(1)}}), Value(Value::Map{{"b", Value(1)}}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.equal, c.a == c.b) << c.a.toText() << " vs " << c.b.toText();
        // The same pair with its sides swapped, so a comparison that depends on the order fails.
        EXPECT_EQ(c.equal, c.b == c.a) << c.b.toText() << " vs " << c.a.toText();
    }
}

TEST(ValueTest, AsGivesTheObjectOnlyForItsClass) {
    auto topping = make<Topping>();
    Value value(topping);
    EXPECT_EQ(topping, value.as<Topping>());
    // An object of the base class does not pass for the derived one.
    EXPECT_EQ(nullptr, Value(make<Object>()).as<Topping>());
    EXPECT_EQ(nullptr, Value("Topping").as<Topping>());
    // The strict accessor throws for another kind, where toNumber would give NaN.
    EXPECT_THROW(value.asNumber(), std::bad_variant_access);
}

} // namespace
} // namespace rt
