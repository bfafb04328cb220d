/*
 * Checks ConsentTable, an ordered store of keys and values in which the part of a key before its
 * first "_" (int, num, str or bol) sets the type of its value. setVal converts on the way in,
 * whereas restore takes raw entries from a stored list and leaves their conversion to getVal. The
 * tests read the entries both directly and through getVal to tell these two apart. A runtime is
 * created ahead of each table because its log shows when null handling took place.
 */
#include "privacy/ConsentTable.h"

#include "runtime/headless/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using game::ConsentTable;

namespace {

// Compared as a whole line, leading tab included, so the text must match the logged line exactly.
const char* kSetNull = "\t[SET NULL]: 2222222";
const char* kGetNull = "\t[GET NULL]: 1111111";

// Counts equal lines only, unlike the log's contains, which also finds a part of a line.
int count(const rt::Log& log, const std::string& line) {
    int n = 0;
    for (const auto& l : log.lines())
        n += l == line;
    return n;
}

} // namespace

// Whole numbers are cut toward zero, so -5.9 gives -5, and wrap to 32 bits: 4294967297 is 2^32 + 1
// and gives 1, while 2^31 turns into the lowest int. Text that is no number gives 0. For bol_ a
// text counts by being non-empty, so even "false" and "0" are true.
TEST(ConsentTableTest, SetValConvertsToTheTypeOfTheKeyPrefix) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* key;
        rt::Value value;
        rt::Value stored;
    } cases[] = {
        {"int_age", rt::Value("12abc"), rt::Value(0)},
        {"int_age", rt::Value(5.9), rt::Value(5)},
        {"int_age", rt::Value(-5.9), rt::Value(-5)},
        {"int_age", rt::Value(4294967297.0), rt::Value(1)}, // wraps modulo 2^32
        {"int_age", rt::Value(2147483648.0), rt::Value(-2147483647 - 1)},
        {"int_age", rt::Value(true), rt::Value(1)},
        {"int_age", rt::Value(" 0x10 "), rt::Value(16)},
        {"int_age", rt::Value(nan), rt::Value(0)},
        {"num_share", rt::Value("-2.5e1"), rt::Value(-25.0)},
        {"num_share", rt::Value(""), rt::Value(0.0)},
        {"str_country", rt::Value(1.0), rt::Value("1")},
        {"str_country", rt::Value(0.5), rt::Value("0.5")},
        {"str_country", rt::Value(false), rt::Value("false")},
        {"str_country", rt::Value("Null"), rt::Value("Null")},
        {"bol_ok", rt::Value("false"), rt::Value(true)},
        {"bol_ok", rt::Value("0"), rt::Value(true)},
        {"bol_ok", rt::Value(""), rt::Value(false)},
        {"bol_ok", rt::Value(0), rt::Value(false)},
        {"bol_ok", rt::Value(nan), rt::Value(false)},
        {"int_", rt::Value(3), rt::Value(3)}, // the prefix is what comes before the first "_"
        {"int_a_b", rt::Value("7"), rt::Value(7)},
    };
    // A new runtime and table for each case keep the single entry and the log free of earlier
    // cases.
    for (const auto& c : cases) {
        rt::HeadlessRuntime runtime;
        ConsentTable table;
        table.setVal(c.key, c.value);
        ASSERT_EQ(table.entries().size(), 1u) << c.key << " " << c.value.toText();
        // The raw entry already has the converted value, so the work is done when storing and not
        // only when reading.
        EXPECT_EQ(table.entries()[0].second, c.stored) << c.key << " from " << c.value.toText();
        EXPECT_EQ(table.getVal(c.key), c.stored) << c.key;
        // Empty text, NaN and "Null" with a capital are ordinary values and must not take the null
        // path.
        EXPECT_FALSE(runtime.log().contains("NULL"));
    }
}

TEST(ConsentTableTest, NullTextsBecomeNullWithTheSetLogLine) {
    rt::HeadlessRuntime runtime;
    ConsentTable table;
    table.setVal("int_age", rt::Value(4));
    table.setVal("int_age", rt::Value("null"));
    table.setVal("str_country", rt::Value());
    table.setVal("bol_ok", rt::Value(" null")); // not the text "null": a non-empty text, true
    // The text "null" and the empty Value each log once; " null" with its blank does not.
    EXPECT_EQ(count(runtime.log(), kSetNull), 2);
    // Setting null keeps the key: int_age goes from 4 to null and still has its entry.
    ASSERT_EQ(table.entries().size(), 3u);
    EXPECT_TRUE(table.entries()[0].second.isNone());
    EXPECT_TRUE(table.entries()[1].second.isNone());
    EXPECT_TRUE(table.getVal("int_age").isNone());
    EXPECT_EQ(table.getVal("bol_ok"), rt::Value(true));
    EXPECT_FALSE(runtime.log().contains("GET NULL")); // typed nulls read back silently
}

TEST(ConsentTableTest, KeysWithoutOneOfTheFourPrefixesAreNeverStored) {
    rt::HeadlessRuntime runtime;
    ConsentTable table;
    // The prefix must match exactly and be followed by "_": "INT" differs in case, "_int" has an
    // empty prefix, "in_t" and "intx_1" have other ones, and "str" has no "_" at all.
    for (const char* key : {"foo_x", "age", "INT_age", "_int", "in_t", "", "intx_1", "str"})
        table.setVal(key, 1);
    EXPECT_TRUE(table.entries().empty());
    table.setVal("foo_x", rt::Value("null")); // the null rule logs before the key is looked at
    EXPECT_EQ(count(runtime.log(), kSetNull), 1);
    EXPECT_TRUE(table.entries().empty());
}

TEST(ConsentTableTest, EntriesKeepTheOrderOfTheirFirstStore) {
    rt::HeadlessRuntime runtime;
    ConsentTable table;
    table.setVal("int_b", 1);
    table.setVal("str_a", rt::Value());
    // A null takes a place in the order like any other value.
    table.setVal("int_b", 2);
    table.setVal("int_c", 3);
    ASSERT_EQ(table.entries().size(), 3u);
    // The second store of int_b replaced its value in place instead of moving it to the end.
    EXPECT_EQ(table.entries()[0], ConsentTable::Entry("int_b", rt::Value(2)));
    EXPECT_EQ(table.entries()[1].first, "str_a");
    EXPECT_EQ(table.entries()[2].first, "int_c");
}

TEST(ConsentTableTest, StoredTableRoundTripsAndIsReadByTheGetRules) {
    rt::HeadlessRuntime runtime;
    ConsentTable first;
    first.setVal("int_iba", 1);
    first.setVal("str_country", rt::Value("DE"));
    first.setVal("int_age", rt::Value());
    ConsentTable second;
    second.setVal("int_other", 9);
    second.restore(first.toStored());
    // Equal entries also show that restore replaces the table, since int_other is gone, and that
    // the null of int_age survives the trip.
    EXPECT_EQ(second.entries(), first.entries());

    // A stored table is outside input: raw entries are read through the key's type, odd items are skipped, and
    // only here can an untyped key exist, whose "null" text reads as null with the get log line.
    rt::Value::List stored{
        rt::Value(rt::Value::List{rt::Value("int_age"), rt::Value("7.5")}),
        rt::Value(rt::Value::List{rt::Value("foo"), rt::Value("null")}),
        rt::Value(rt::Value::List{rt::Value("bar"), rt::Value(5)}),
        rt::Value(rt::Value::List{rt::Value("str_c"), rt::Value(3)}),
        rt::Value(rt::Value::List{rt::Value(1), rt::Value(2)}),
        rt::Value(rt::Value::List{rt::Value("int_x")}),
        rt::Value("int_y"),
    };
    ConsentTable restored;
    restored.restore(rt::Value(stored));
    // Four of the seven items remain. The pair with a number as its key, the list without a value
    // and the bare text are skipped.
    EXPECT_EQ(restored.entries().size(), 4u);
    // Converted on reading: the text "7.5" becomes the number 7.5 and is cut to 7.
    EXPECT_EQ(restored.getVal("int_age"), rt::Value(7));
    EXPECT_EQ(restored.getVal("str_c"), rt::Value("3"));
    EXPECT_EQ(restored.getVal("bar"), rt::Value(5));
    EXPECT_FALSE(runtime.log().contains(kGetNull));
    EXPECT_TRUE(restored.getVal("foo").isNone());
    EXPECT_EQ(count(runtime.log(), kGetNull), 1);
    EXPECT_TRUE(restored.getVal("absent").isNone());
    // An absent key also reads as null but logs nothing, so the count stays at the one line from
    // foo.
    EXPECT_EQ(count(runtime.log(), kGetNull), 1);

    // A value that is no list empties the table rather than leaving the four earlier entries.
    restored.restore(rt::Value("not a table"));
    EXPECT_TRUE(restored.entries().empty());
}
