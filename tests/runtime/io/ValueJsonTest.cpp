/*
 * Checks ValueJson in both directions: values to text and back, text that must be refused, and how
 * deep lists may nest. read() gives an empty result for text it cannot take, while write() puts
 * null or a replacement character where a value has no JSON form.
 */
#include "runtime/io/ValueJson.h"

#include "runtime/headless/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <limits>

using namespace rt;

namespace {

TEST(ValueJson, ValuesWriteAsJsonAndReadBack) {
    HeadlessRuntime run;
    const double inf = std::numeric_limits<double>::infinity();
    // Map keys come out sorted, a before b, whatever order they were given in. JSON has no
    // infinity, so that becomes null.
    const std::pair<Value, const char*> cases[] = {
        {Value(), "null"},
        {Value(true), "true"},
        {Value(3), "3"},
        {Value(-0.5), "-0.5"},
        {Value(1e300), "1e+300"},
        {Value(inf), "null"},
        {Value("a \"quoted\" ü"), R"("a \"quoted\" ü")"},
        {Value(Value::List{1, "two", Value::List{}}), R"([1,"two",[]])"},
        {Value(Value::Map{{"b", 2}, {"a", Value::Map{}}}), R"({"a":{},"b":2})"},
    };
    for (const auto& [value, json] : cases) {
        EXPECT_EQ(ValueJson::write(value, "v"), json);
        auto back = ValueJson::read(json);
        ASSERT_TRUE(back) << json;
        // Infinity went out as null and so reads back as an empty Value; the other values must
        // come back equal.
        EXPECT_EQ(*back, value.isNumber() && value.asNumber() == inf ? Value() : value) << json;
    }
}

TEST(ValueJson, InvalidUtf8IsReplacedAndBadTextIsRefused) {
    HeadlessRuntime run;
    // C3 opens a two-byte UTF-8 sequence that the bracket cannot continue. The lone byte becomes
    // U+FFFD, written EF BF BD, and the bracket stays.
    EXPECT_EQ(ValueJson::write(Value(std::string("a\xC3(b")), "v"), "\"a\xEF\xBF\xBD(b\"");
    for (const char* bad : {"", "{", "[1,]", "{\"a\" 1}", "nul", "\"unterminated"})
        EXPECT_FALSE(ValueJson::read(bad)) << bad;
}

TEST(ValueJson, NestingIsBoundedBothWays) {
    HeadlessRuntime run;
    // nested(2) is [[1]], the same shape that text(2) spells out.
    auto nested = [](int depth) {
        Value value = 1;
        for (int i = 0; i < depth; ++i)
            value = Value::List{value};
        return value;
    };
    auto text = [](int depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); };
    EXPECT_EQ(ValueJson::write(nested(ValueJson::kMaxDepth), "v"), text(ValueJson::kMaxDepth));
    EXPECT_EQ(*ValueJson::read(text(ValueJson::kMaxDepth)), nested(ValueJson::kMaxDepth));
    // One level more: the innermost list is left out on writing, and the text is refused on reading.
    EXPECT_EQ(ValueJson::write(nested(ValueJson::kMaxDepth + 1), "v"),
              std::string(ValueJson::kMaxDepth, '[') + "null" + std::string(ValueJson::kMaxDepth, ']'));
    EXPECT_TRUE(run.log().contains("nests deeper than"));
    EXPECT_FALSE(ValueJson::read(text(ValueJson::kMaxDepth + 1)));
    EXPECT_FALSE(ValueJson::read(std::string(1000000, '[')));
}

} // namespace
