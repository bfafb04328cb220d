#include "localization/LocQUILLORA.h"

#include "game/localization/LocFixture.h"

#include "runtime/io/LocalStore.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace game;
namespace fs = std::filesystem;

namespace {

class LocQUILLORATest : public ::testing::Test {
protected:
    fs::path storage(const std::string& name) const { return m_folder.dir() / name; }
    static std::string storedCode() { return rt::LocalStore::getLocal("localization")->data()["loc"].toText(); }
    static void store(const std::string& code) {
        auto store = rt::LocalStore::getLocal("localization");
        store->data()["loc"] = code;
        store->flush();
    }

    rt::test::ArtFolder m_folder;
};

TEST_F(LocQUILLORATest, ChoosesByStoredCodeElseDeviceLanguageElseFirstRow) {
    struct Case {
        const char* stored; // null: nothing stored
        const char* language;
        const char* region;
        const char* iconLabel;
        const char* storedAfter;
    };
    const Case cases[] = {
        {nullptr, "pt", "BR", "pt", "PT"}, // the region does not matter: "BR" is never reached from a device
        {nullptr, "es", "MX", "es", "ES"},
        {nullptr, "no", "", "en_us", "EN"},   // no such code: the first row, yet "EN" is stored
        {nullptr, "en", "US", "en_uk", "EN"}, // a code registered twice chooses its later row
        {nullptr, "ar", "", "ar", "AR"},      // Arabic, never es_ar
        {nullptr, "zh", "CN", "zh", "ZH"},
        {"DE", "fr", "", "de", "DE"},    // a stored code wins over the device
        {"BR", "en", "", "br", "BR"},    // stored codes reach rows a device never does
        {"", "it", "", "it", "IT"},      // an empty stored code counts as none
        {"sv-SE", "en", "", "sv", "SV"}, // only the first two letters, upper-cased
    };
    int n = 0;
    for (const Case& c : cases) {
        test::LocRun run(storage("case" + std::to_string(n++)));
        run.device().language = c.language;
        run.device().region = c.region;
        if (c.stored) store(c.stored);
        LocQUILLORA& loc = LocQUILLORA::INS();
        ASSERT_NE(loc.langNow(), nullptr);
        EXPECT_EQ(loc.langNow()->iconLabel, c.iconLabel) << c.language << " " << (c.stored ? c.stored : "-");
        EXPECT_EQ(storedCode(), c.storedAfter) << c.language;
    }
}

TEST_F(LocQUILLORATest, AnUnknownDeviceLanguageGivesEnglishOfTheUsThenOfTheUkFromTheNextRun) {
    for (const char* expected : {"en_us", "en_uk"}) {
        test::LocRun run(storage("runs"));
        run.device().language = "no";
        EXPECT_EQ(LocQUILLORA::INS().langNow()->iconLabel, expected);
    }
}

// The keys of the English file, in its order.
std::vector<std::string> englishKeys(const LocQUILLORA& loc) {
    std::vector<std::string> keys;
    const std::string& text = loc.languages()[0].strFile;
    for (size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (line.rfind("IDS_", 0) == 0) keys.push_back(line.substr(0, line.find('=')));
    }
    return keys;
}

TEST_F(LocQUILLORATest, RegistersTheLanguagesInOrderEachWithAllItsTexts) {
    test::LocRun run(storage("all"));
    LocQUILLORA& loc = LocQUILLORA::INS();
    const std::vector<std::string> keys = englishKeys(loc);
    ASSERT_EQ(keys.size(), 19u);
    EXPECT_EQ(keys[0], LocQUILLORA::IDS_TR_MORE_GAMES);
    EXPECT_EQ(keys[1], LocQUILLORA::IDS_TR_NEW);
    EXPECT_EQ(keys[2], LocQUILLORA::IDS_TR_INSTALL);
    EXPECT_EQ(&loc, &LocQUILLORA::instance());
    ASSERT_EQ(loc.languages().size(), 27u);
    EXPECT_EQ(loc.languages()[0].iconLabel, "en_us");
    EXPECT_EQ(loc.languages()[18].iconLabel, "ar");
    EXPECT_EQ(loc.languages()[26].short_, "CS");
    std::set<std::string> labels;
    for (size_t i = 0; i < loc.languages().size(); ++i) {
        const LocLanguage& language = loc.languages()[i];
        labels.insert(language.iconLabel);
        EXPECT_EQ(language.rightToLeft(), language.iconLabel == "ar") << language.iconLabel;
        loc.changeLang(i);
        run.runtime.log().clear();
        for (const std::string& key : keys) {
            std::optional<std::string> text = loc.getTxt(key);
            ASSERT_TRUE(text.has_value()) << language.iconLabel << " " << key;
            // The byte-order mark is skipped (else the first key would not be found) and every CR is dropped.
            EXPECT_FALSE(text->empty()) << language.iconLabel << " " << key;
            EXPECT_EQ(text->find_first_of("\r\n"), std::string::npos) << language.iconLabel << " " << key;
        }
        // Each language has its own texts: no lookup fell back to English.
        EXPECT_TRUE(run.runtime.log().lines().empty()) << language.iconLabel;
    }
    EXPECT_EQ(labels.size(), 27u);
}

// The service texts keep their first wording where it was right and are mended where it was wrong
// (docs/localization.md lists every change); the shown form follows the language's case rules.
TEST_F(LocQUILLORATest, ServiceTextsKeepTheirWordingAndShowInTheLanguagesCase) {
    struct Case {
        const char* label;
        const char* key;
        const char* text;
        const char* shownUpper;
    };
    const Case cases[] = {
        {"de", LocQUILLORA::IDS_TR_NEW, "Neuer", "NEUER"},
        {"cs", LocQUILLORA::IDS_TR_MORE_GAMES, "více her", "VÍCE HER"},
        {"ms", LocQUILLORA::IDS_TR_NEW, "baru ", "BARU "},
        {"ar", LocQUILLORA::IDS_TR_MORE_GAMES, "المزيد من الألعاب ", "المزيد من الألعاب "},
        {"ko", LocQUILLORA::IDS_TR_MORE_GAMES, "더 많은 게임", "더 많은 게임"},
        {"fi", LocQUILLORA::IDS_TR_NEW, "uusi", "UUSI"},
        {"zh", LocQUILLORA::IDS_TR_INSTALL, "安装", "安装"},
        {"tr", LocQUILLORA::IDS_TR_NEW, "yeni", "YENİ"},
        {"tr", LocQUILLORA::IDS_TR_MORE_GAMES, "daha fazla oyun", "DAHA FAZLA OYUN"},
        {"ru", LocQUILLORA::IDS_TR_MORE_GAMES, "больше игр", "БОЛЬШЕ ИГР"},
    };
    test::LocRun run(storage("wording"));
    LocQUILLORA& loc = LocQUILLORA::INS();
    for (const Case& c : cases) {
        size_t index = 0;
        while (index < loc.languages().size() && loc.languages()[index].iconLabel != c.label)
            ++index;
        ASSERT_LT(index, loc.languages().size()) << c.label;
        loc.changeLang(index);
        EXPECT_EQ(loc.getTxt(c.key), c.text) << c.label << " " << c.key;
        EXPECT_EQ(loc.shownText(c.key, LocQUILLORA::CASE_UP), c.shownUpper) << c.label << " " << c.key;
    }
    EXPECT_EQ(loc.shownText("IDS_NOWHERE", LocQUILLORA::CASE_UP), "!!!IDS_NOWHERE!!!");
    EXPECT_EQ(LocQUILLORA::withCount("in {n}, {n}!", 5), "in 5, 5!");
}

TEST_F(LocQUILLORATest, ShippedFilesHaveTheMarkCrLfLineEndsAndTheEndLine) {
    test::LocRun run(storage("bytes"));
    LocQUILLORA::INS();
    const std::string endLine = "// end of document DO NOT REMOVE THAT LINE\r\n";
    for (const std::string stem : {"LocQUILLORA_EN", "LocQUILLORA_ZH", "LocQUILLORA_ARA", "LocQUILLORA_HI"}) {
        const std::vector<uint8_t>* bytes = Assets::bytes("lang/" + stem + ".txt");
        ASSERT_NE(bytes, nullptr) << stem;
        std::string text(bytes->begin(), bytes->end());
        EXPECT_EQ(text.rfind("\xEF\xBB\xBFIDS_TR_MORE_GAMES=", 0), 0u) << stem;
        EXPECT_TRUE(text.size() > endLine.size() &&
                    text.compare(text.size() - endLine.size(), endLine.size(), endLine) == 0)
            << stem;
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') {
                EXPECT_EQ(text[i - 1], '\r') << stem << " at " << i;
            }
    }
}

TEST_F(LocQUILLORATest, FallsBackToEnglishForAKeyTheLanguageLacks) {
    test::LocRun run(storage("reserve"));
    run.device().language = "sv";
    LocQUILLORA& loc = LocQUILLORA::INS();
    ASSERT_EQ(loc.langNow()->short_, "SV");
    EXPECT_EQ(loc.getTxt(LocQUILLORA::IDS_TR_INSTALL), "Installera");
    // A Swedish file without the install line: the English text comes back after one diagnostic.
    loc.addLanguage(test::langFile({"IDS_TR_MORE_GAMES=Fler spel", "IDS_TR_NEW=Nytt"}), "sv_test", "SX", "svenska");
    loc.changeLang(loc.languages().size() - 1);
    run.runtime.log().clear();
    EXPECT_EQ(loc.getTxt(LocQUILLORA::IDS_TR_INSTALL), "Install");
    EXPECT_EQ(run.runtime.log().lines().size(), 1u);
}

} // namespace
