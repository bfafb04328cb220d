#include "privacy/PopupDescription.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using game::PopupDescription;

namespace {

using Pieces = std::vector<std::pair<std::string, std::string>>;

Pieces copy(const std::vector<PopupDescription::Piece>& pieces) {
    Pieces result;
    for (const auto& piece : pieces)
        result.emplace_back(piece.name, piece.body);
    return result;
}

} // namespace

TEST(PopupDescriptionTest, PairKeysAreFoundByScanningBackFromTheQuote) {
    struct Case {
        const char* text;
        Pieces pairs;
    } cases[] = {
        {"a:'1', b:'2'", {{"a", "1"}, {"b", "2"}}},
        {"  indented:'x',\tafterTab:'y'", {{"indented", "x"}, {"afterTab", "y"}}},
        {"btnMainConsent.scaleX:'0'", {{"btnMainConsent.scaleX", "0"}}},
        // A key at a line start takes the line break in, back to the previous comma.
        {"text:'Hello',\ntextSize:'40'", {{"text", "Hello"}, {"\ntextSize", "40"}}},
        // ... and back to the previous space, across the value before it.
        {"a: 'v'\nb:'w'", {{"a", "v"}, {"'v'\nb", "w"}}},
        // Without a stop in between, the key runs to the leftmost colon passed: the earlier key.
        {"a:'1'\nb:'2'", {{"a", "1"}, {"a", "2"}}},
        {"a:b:'x'", {{"a", "x"}}},
        {"key : 'v'", {{"", "v"}}},
        {"'no colon'", {{"", "no colon"}}},
        // Text between pairs is ignored, also a bare word before a quote.
        {"x:'1' junk 'y'", {{"x", "1"}, {"x", "y"}}},
        // A value ends at the next quote; one left open is dropped.
        {"a:'it's', b:'open", {{"a", "it"}, {"a", ", b:"}}},
        {"a:'open", {}},
        {"a:'', b:'2'", {{"a", ""}, {"b", "2"}}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(copy(PopupDescription::parsePairs(c.text)), c.pairs) << c.text;
}

TEST(PopupDescriptionTest, ObjectsAreTheOutermostBalancedBraces) {
    struct Case {
        const char* text;
        Pieces objects;
    } cases[] = {
        {"a: { x:'1' }, b: { y:'2' }", {{"a", " x:'1' "}, {"b", " y:'2' "}}},
        {"g: { p: { e: {k:'v'} } }", {{"g", " p: { e: {k:'v'} } "}}},
        {"} a: {1}", {{"a", "1"}}},
        {"a: {1} b: {2", {{"a", "1"}}},
        // Quotes do not protect braces: this object never closes.
        {"a: { t:'{' }", {}},
        {"{x}", {{"", "x"}}},
        {"a: {1},\nb: {2}", {{"a", "1"}, {"\nb", "2"}}},
        {"name:{}", {{"name", ""}}},
        {"no objects here", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(copy(PopupDescription::parseObj(c.text)), c.objects) << c.text;
}

TEST(PopupDescriptionTest, HeadAndGroupAreCutAtTheFirstGroupMark) {
    struct Case {
        const char* text;
        const char* head;
        const char* group;
    } cases[] = {
        {"h:'1' popup_group: { p: {} }", "h:'1' ", "popup_group: { p: {} }"},
        {"h:'1'", "h:'1'", ""},
        {"t:'popup_group' x", "t:'", "popup_group' x"},
        {"popup_group popup_group", "", "popup_group popup_group"},
    };
    for (const auto& c : cases) {
        auto [head, group] = PopupDescription::splitHeadGroup(c.text);
        EXPECT_EQ(head, c.head) << c.text;
        EXPECT_EQ(group, c.group) << c.text;
    }
}

TEST(PopupDescriptionTest, KindIsTheNameBeforeTheFirstUnderscore) {
    struct Case {
        const char* name;
        const char* kind;
    } cases[] = {
        {"txt_title", "txt"}, {"agebtns9_keys", "agebtns9"}, {"btn_ok_2", "btn"}, {"ctrl", ""}, {"_x", ""}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(PopupDescription::kindOf(c.name), c.kind) << c.name;
}

TEST(PopupDescriptionTest, HostileTextsYieldBoundedResults) {
    const std::string quotes(200000, '\'');
    auto pairs = PopupDescription::parsePairs(quotes);
    EXPECT_EQ(pairs.size(), PopupDescription::kMaxPieces);
    EXPECT_TRUE(pairs.front().name.empty() && pairs.front().body.empty());

    std::string braces;
    for (int i = 0; i < 10000; ++i)
        braces += "k:{}";
    EXPECT_EQ(PopupDescription::parseObj(braces).size(), PopupDescription::kMaxPieces);
    EXPECT_TRUE(PopupDescription::parseObj(std::string(200000, '{')).empty());
    EXPECT_TRUE(PopupDescription::parseObj(std::string(200000, '}')).empty());

    // A long run of text before many quotes: every key points into the text, none is copied.
    std::string longKey(100000, 'k');
    auto sharing = PopupDescription::parsePairs(longKey + ":" + std::string(8000, '\''));
    ASSERT_EQ(sharing.size(), 4000u);
    EXPECT_EQ(sharing.back().name.data(), sharing.front().name.data());
}
