#include "RateBoxExample.h"

#include "sim/RatingRun.h"

#include "runtime/input/NativeApplication.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

using game::RateBoxExample;
using sim::RatingDialog;
using sim::RatingPlugin;
using sim::test::DeviceFolder;
using sim::test::RatingRun;

namespace {

int countLines(rt::Runtime& runtime, const std::string& line) {
    int count = 0;
    for (const std::string& entry : runtime.log().lines())
        count += entry == line;
    return count;
}

// What the game shell does each time the title is shown: ask first, then count the play.
void titleShown(RateBoxExample& prompt) {
    if (prompt.areRatingConditionsMet() && !prompt.didRateCurrentVersion()) prompt.showRatingDialog();
    prompt.incrementEventCounter();
}

} // namespace

// The five texts reach the extension's dialog: the defaults as they are without the game's dictionary; with it,
// the dictionary's texts with a capital first letter, and the defaults for its missing or empty entries.
TEST(RateBoxExampleTest, TextsComeFromTheDefaultsOrTheGamesDictionary) {
    struct Case {
        const char* what;
        std::optional<std::map<std::string, std::string>> dictionary;
        std::vector<std::string> shown; // title, message, rate, later, never
    };
    const std::vector<std::string> defaults = {"RATE US", "Rate and/or Comment this game if you like it!", "Rate Now",
                                               "Not Now", "Don't ask again"};
    const std::vector<Case> cases = {
        {"no dictionary", std::nullopt, defaults},
        {"empty later text", std::map<std::string, std::string>{{"IDS_TR_NOT_NOW", ""}}, defaults},
        {"lower-case texts",
         std::map<std::string, std::string>{
             {"IDS_TR_RATE_US", "bewerte uns"}, {"IDS_TR_NOT_NOW", "später"}, {"IDS_TR_DO_NOT_ASK_AGAIN", "éviter"}},
         {"Bewerte uns", defaults[1], "Rate Now", "Später", "Éviter"}},
    };
    for (const Case& c : cases) {
        DeviceFolder device;
        RatingRun run(device);
        if (c.dictionary) {
            auto entries = *c.dictionary;
            RateBoxExample::setGameLocalization([entries](const std::string& key) -> std::optional<std::string> {
                auto it = entries.find(key);
                if (it == entries.end()) return std::nullopt;
                return it->second;
            });
        }
        auto prompt = RateBoxExample::create();
        EXPECT_EQ(RateBoxExample::ins(), prompt.get()) << c.what;
        EXPECT_EQ((std::vector<std::string>{prompt->Title(), prompt->Message(), prompt->LabelRate(),
                                            prompt->AskMeLater(), prompt->NeverAskAgain()}),
                  c.shown)
            << c.what;
        prompt->showRatingDialog();
        EXPECT_EQ((std::vector<std::string>{run.dialogText(RatingDialog::TITLE), run.dialogText(RatingDialog::MESSAGE),
                                            run.dialogText(RatingDialog::RATE_BUTTON),
                                            run.dialogText(RatingDialog::LATER_BUTTON),
                                            run.dialogText(RatingDialog::NEVER_BUTTON)}),
                  c.shown)
            << c.what;
        EXPECT_EQ(countLines(run.runtime, "[RateBox] Showing dialog..."), 1);
    }
}

// The first check of a run comes before that run's first count, so the count of the current play never decides
// its own question; the conditions are the extension's defaults of two launches and one event.
TEST(RateBoxExampleTest, FirstCheckComesBeforeTheFirstIncrement) {
    DeviceFolder device;
    {
        RatingRun first(device);
        auto prompt = RateBoxExample::create();
        EXPECT_EQ(first.plugin->launches(), 1) << "the run's start";
        first.runtime.deactivate();
        first.runtime.activate();
        EXPECT_EQ(first.plugin->launches(), 2) << "and the return to the app";
        EXPECT_FALSE(prompt->areRatingConditionsMet());
        titleShown(*prompt);
        EXPECT_EQ(first.plugin->dialog(), nullptr) << "the first title counts only after its check";
        EXPECT_EQ(countLines(first.runtime, "[RateBox] incremented event count."), 1);
        titleShown(*prompt); // a replay: now one event and two launches are on record
        ASSERT_NE(first.plugin->dialog(), nullptr);
        first.tap(RatingDialog::LATER_BUTTON);
        first.runtime.advanceFrames(1);
        EXPECT_EQ(countLines(first.runtime, "[RateBox] Prompt is showing"), 1);
        EXPECT_EQ(countLines(first.runtime, "[RateBox] user declined to rate."), 1);
        EXPECT_FALSE(prompt->didRateCurrentVersion());
    }
    {
        // The next day, a new run: the counts are the device's, so its very first title asks again.
        RatingRun next(device, {}, 1.7e12 + RatingPlugin::DAY_MS);
        auto prompt = RateBoxExample::create();
        titleShown(*prompt);
        ASSERT_NE(next.plugin->dialog(), nullptr);
        next.tap(RatingDialog::RATE_BUTTON);
        next.runtime.advanceFrames(1);
        EXPECT_EQ(countLines(next.runtime, "[RateBox] User did rate!"), 1);
        EXPECT_EQ(next.opened, std::vector<std::string>{"market://details?id=com.pizzachef.game"});
        EXPECT_FALSE(prompt->didRateCurrentVersion()) << "the shell relies on the extension's conditions alone";
        EXPECT_FALSE(prompt->areRatingConditionsMet());
        prompt->resetRateBox();
        EXPECT_EQ(next.plugin->significantEvents(), 0);
        EXPECT_EQ(countLines(next.runtime, "[RateBox] Reset."), 1);
    }
}

// The store that installed the app chooses the implementation the application id goes to; without an id the
// extension looks the app's own up.
TEST(RateBoxExampleTest, InstallingStoreChoosesTheImplementation) {
    using Store = rt::RatingExtension::Store;
    struct Case {
        Store store;
        std::optional<std::string> applicationId;
        bool ios;
        std::string page;
    };
    const std::vector<Case> cases = {
        {Store::AndroidMain, std::nullopt, false, "market://details?id=com.pizzachef.game"},
        {Store::AndroidVendor, std::nullopt, false, "market://details?id=com.pizzachef.game"},
        {Store::Other, std::string("com.example.cook"), false, "market://details?id=com.example.cook"},
        {Store::Ios, std::string("123456"), true, "itms-apps://app/id123456"},
        {Store::Undetermined, std::string(""), true, "itms-apps://app/idcom.pizzachef.game"},
    };
    for (const Case& c : cases) {
        DeviceFolder device;
        RatingPlugin::Settings settings;
        settings.store = c.store;
        RatingRun run(device, settings);
        RateBoxExample::Options options;
        options.applicationId = c.applicationId;
        auto prompt = RateBoxExample::create(options);
        EXPECT_EQ(run.plugin->usesIosImplementation(), c.ios) << c.page;
        prompt->ratingToStore();
        EXPECT_EQ(run.opened, std::vector<std::string>{c.page});
    }
}

// Without a working extension there is one log line and nothing else: no configured prompt, and the shell's calls
// change nothing.
TEST(RateBoxExampleTest, UnsupportedDeviceGetsNoPrompt) {
    for (bool extensionPresent : {false, true}) {
        DeviceFolder device;
        RatingPlugin::Settings settings;
        settings.supported = false;
        RatingRun run(device, settings);
        if (!extensionPresent) rt::RatingExtension::setCurrent(nullptr);
        auto prompt = RateBoxExample::create();
        EXPECT_EQ(countLines(run.runtime, "[RateBox] RateBox is not supported on this platform (not android or ios!)"),
                  1);
        EXPECT_EQ(run.runtime.log().lines().size(), 1u);
        EXPECT_FALSE(prompt->configured());
        EXPECT_EQ(RateBoxExample::ins(), nullptr);
        titleShown(*prompt);
        run.runtime.deactivate();
        run.runtime.activate();
        EXPECT_EQ(run.plugin->significantEvents(), 0);
        EXPECT_EQ(run.plugin->launches(), 0);
        EXPECT_EQ(run.plugin->dialog(), nullptr);
    }
}
