/*
 * Checks how a localization dictionary turns file text into a key map and answers lookups from it.
 * Raw text goes through parseAndFillDic, and getTxt then reads the map, turning to the reserve
 * dictionary when the own entry is missing or empty. Lines without a sign and absent texts are
 * reported in the log of the headless runtime, so each dictionary test makes a runtime before its
 * dictionary. The last test covers the step before parsing, where textOfFile turns the bytes of a
 * file into text.
 */
#include "localization/LocalizationDictionary.h"
#include "localization/LocLanguage.h"

#include "game/localization/LocFixture.h"

#include "runtime/headless/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace game;

namespace {

// Opens the parser, which the dictionary keeps for its subclasses.
class Dictionary : public LocalizationDictionary {
public:
    using LocalizationDictionary::parseAndFillDic;
};

// Counts matching log lines, not matches: a line that holds the text twice still counts once.
int countLines(const rt::Log& log, const std::string& text) {
    return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

TEST(LocalizationDictionary, ParsesTextLinesByTheFileRules) {
    struct Case {
        const char* file;
        const char* key;
        // No value means that the line must not be stored at all, which differs from a stored
        // empty text.
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"IDS_TR_NEW=New\r\n", "IDS_TR_NEW", "New"},
        {"IDS_TR_NEW=baru \r\n", "IDS_TR_NEW", "baru "},     // spaces kept
        {"KEY=a\\b\r\n", "KEY", "a\nb"},                     // "\" is a line break
        {"KEY=a=b\r\n", "KEY", "a=b"},                       // split at the first "="
        {"KEY =x\r\n", "KEY ", "x"},                         // keys are not trimmed
        {"KEY=one\r\nKEY=two\r\n", "KEY", "two"},            // a later line wins
        {"a=b\r\n", "a", std::nullopt},                      // 4 characters with the CR
        {"\xC3\xA9=\xC3\xBC\r\n", "\xC3\xA9", std::nullopt}, // 4 characters in 6 bytes
        {"/KEY=x\r\n", "/KEY", std::nullopt},                // a comment
        {" KEY=x\r\n", " KEY", std::nullopt},                // a leading space
        {"KEY=Install", "KEY", "Instal"},                    // no line end: the last letter goes
        {"KEY=Gr\xC3\xBC\xC3\x9F", "KEY", "Gr\xC3\xBC"},     // ... as a whole character
        {"LF=only\n", "LF", "onl"},                          // without CR a letter is lost
    };
    rt::HeadlessRuntime runtime;
    for (const Case& c : cases) {
        // A new dictionary for each case keeps the repeated key "KEY" from being answered by an
        // earlier case.
        Dictionary dic;
        dic.parseAndFillDic(c.file);
        EXPECT_EQ(dic.getTxt(c.key), c.value) << c.file;
    }
}

TEST(LocalizationDictionary, ReportsALineWithoutEqualsSignAndReadsOn) {
    rt::HeadlessRuntime runtime;
    Dictionary dic;
    dic.parseAndFillDic("ONE=1 1\r\n// note\r\nTWO=2 2\r\n\r\nno sign here\r\nTHREE=3 3\r\n");
    EXPECT_TRUE(runtime.log().contains("[!!!LOCALISATION ERROR!!!] sign '=' not exist in line:5"));
    EXPECT_EQ(dic.getTxt("ONE"), "1 1");
    EXPECT_EQ(dic.getTxt("THREE"), "3 3");
}

TEST(LocalizationDictionary, ParsingReplacesTheWholeMap) {
    rt::HeadlessRuntime runtime;
    Dictionary dic;
    dic.parseAndFillDic("OLD=old\r\n");
    dic.parseAndFillDic("NEW=new\r\n");
    EXPECT_EQ(dic.getTxt("OLD"), std::nullopt);
    EXPECT_EQ(dic.getTxt("NEW"), "new");
}

TEST(LocalizationDictionary, MissingOrEmptyKeysFallBackToTheReserve) {
    struct Case {
        const char* key;
        std::optional<std::string> value;
        // How many dictionaries report the key as absent: 0 when the own text is found, 1 when the
        // reserve has to answer, 2 when the reserve lacks it as well.
        int diagnostics;
    };
    const Case cases[] = {
        {"OWN", "eget", 0}, // the language's own text
        {"ENGLISH_ONLY", "English", 1},
        {"EMPTY", "Filled", 1},       // an empty entry counts as missing
        {"NOWHERE", std::nullopt, 2}, // reported by both dictionaries
    };
    for (const Case& c : cases) {
        // The runtime is made inside the loop so that its log holds the reports of this one
        // lookup.
        rt::HeadlessRuntime runtime;
        Dictionary dic;
        dic.parseAndFillDic("OWN=eget\r\nEMPTY=\r\n");
        dic.setReserveDictionary(test::langFile({"OWN=own", "ENGLISH_ONLY=English", "EMPTY=Filled"}));
        EXPECT_EQ(dic.getTxt(c.key), c.value) << c.key;
        EXPECT_EQ(
            countLines(runtime.log(), std::string("[!!!LOCALISATION ERROR!!!] ::getTxt text is absent: ") + c.key),
            c.diagnostics)
            << c.key;
    }
}

TEST(LocalizationDictionary, WithoutReserveAnEmptyEntryIsEmptyAndAMissingOneIsNone) {
    rt::HeadlessRuntime runtime;
    Dictionary dic;
    dic.parseAndFillDic("EMPTY=\r\n");
    EXPECT_EQ(dic.getTxt("EMPTY"), "");
    EXPECT_EQ(dic.getTxt("MISSING"), std::nullopt);
}

// Just the complete three-byte mark at the very start is dropped. Two of its bytes alone, or the
// whole mark after "K=", stay in the text unchanged.
TEST(LocLanguage, TheByteOrderMarkIsSkippedAndOnlyAtTheStart) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBFK=v", "K=v"},
        {"K=v", "K=v"},
        {"\xEF\xBB", "\xEF\xBB"},
        {"K=\xEF\xBB\xBF", "K=\xEF\xBB\xBF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocLanguage::textOfFile({c.bytes.begin(), c.bytes.end()}), c.text);
}

} // namespace
