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

TEST_F(LocQUILLORATest, RegistersTheLanguagesInOrderEachWithItsThreeTexts) {
    test::LocRun run(storage("all"));
    LocQUILLORA& loc = LocQUILLORA::INS();
    EXPECT_EQ(&loc, &LocQUILLORA::instance());
    ASSERT_EQ(loc.languages().size(), 27u);
    EXPECT_EQ(loc.languages()[0].iconLabel, "en_us");
    EXPECT_EQ(loc.languages()[18].iconLabel, "ar");
    EXPECT_EQ(loc.languages()[26].short_, "CS");
    std::set<std::string> labels;
    for (size_t i = 0; i < loc.languages().size(); ++i) {
        const LocLanguage& language = loc.languages()[i];
        labels.insert(language.iconLabel);
        loc.changeLang(i);
        run.runtime.log().clear();
        for (const char* key : {LocQUILLORA::IDS_TR_MORE_GAMES, LocQUILLORA::IDS_TR_NEW, LocQUILLORA::IDS_TR_INSTALL}) {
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
