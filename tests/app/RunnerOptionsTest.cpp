/*
 * Feeds argument lists to the command-line parser and checks the outcome it reports (Run, Help or
 * Error), the options it fills in and the reason it gives for a refusal. Each test goes through
 * the local parse helper, so an argument list is plain data and no game is started. Options are
 * compared after a Run outcome; refused lines are checked by a fragment of their error text. Rules
 * that involve several flags, such as which mode wins, are covered by tables of whole command
 * lines.
 */
#include "RunnerOptions.h"

#include <gtest/gtest.h>

using pizza::RunnerOptions;
using Outcome = RunnerOptions::Parsed::Outcome;
using Mode = RunnerOptions::Mode;

namespace {

// The list holds the arguments alone, without a program name: an empty list is a valid command
// line that gives Run with the defaults.
RunnerOptions::Parsed parse(std::vector<std::string> args) { return RunnerOptions::parse(args); }

TEST(RunnerOptions, ReadsEveryFlag) {
    auto parsed = parse({"--headless", "--frames", "30", "--screenshot", "out.png", "--trace", "--mute", "--storage",
                         "/tmp/s", "--services", "http://127.0.0.1:8080/", "--assets", "/tmp/a"});
    ASSERT_EQ(parsed.outcome, Outcome::Run) << parsed.error;
    const RunnerOptions& o = parsed.options;
    EXPECT_EQ(o.mode, Mode::Headless);
    EXPECT_EQ(o.frames, 30u);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_TRUE(o.trace);
    EXPECT_TRUE(o.mute);
    EXPECT_EQ(o.storage, "/tmp/s");
    EXPECT_EQ(o.services, "http://127.0.0.1:8080/");
    EXPECT_EQ(o.assets, "/tmp/a");
}

// The device's language as --lang gives it: the code lower-cased, a region after "-" or "_" upper-cased.
TEST(RunnerOptions, ReadsTheDeviceLanguageAndTheGalleryFolder) {
    struct Case {
        const char* value;
        const char* language;
        const char* region;
    };
    // "ZH_cn" splits at the underscore into "zh" and "CN". "de" has no separator, so its region
    // compares equal to an empty string.
    for (const Case& c : {Case{"de", "de", ""}, Case{"pt-BR", "pt", "BR"}, Case{"ZH_cn", "zh", "CN"}}) {
        auto parsed = parse({"--lang", c.value});
        ASSERT_EQ(parsed.outcome, Outcome::Run) << parsed.error;
        EXPECT_EQ(parsed.options.language, c.language) << c.value;
        EXPECT_EQ(parsed.options.region, c.region) << c.value;
    }
    // Without the flag the language stays unset, which callers can tell apart from any code that
    // was given.
    EXPECT_EQ(parse({}).options.language, std::nullopt);
    auto gallery = parse({"--gallery", "/tmp/g", "--lang", "ar"});
    ASSERT_EQ(gallery.outcome, Outcome::Run) << gallery.error;
    EXPECT_EQ(gallery.options.gallery, "/tmp/g");
}

// Asking for frames or a screenshot does not leave the window mode by itself. When both mode flags
// are given, --realtime wins, and the --frames that --headless otherwise demands is no longer
// needed: that row has none and still runs.
TEST(RunnerOptions, ChoosesTheMode) {
    struct Case {
        std::vector<std::string> args;
        Mode mode;
    } cases[] = {
        {{}, Mode::Window},
        {{"--frames", "60", "--screenshot", "w.png"}, Mode::Window},
        {{"--headless", "--frames", "1"}, Mode::Headless},
        {{"--realtime"}, Mode::Realtime},
        {{"--headless", "--realtime"}, Mode::Realtime},
        {{"--fullscreen"}, Mode::Window},
    };
    for (auto& c : cases) {
        auto parsed = parse(c.args);
        ASSERT_EQ(parsed.outcome, Outcome::Run) << parsed.error;
        EXPECT_EQ(parsed.options.mode, c.mode) << testing::PrintToString(c.args);
    }
    RunnerOptions plain = parse({}).options;
    EXPECT_FALSE(plain.frames || plain.screenshot || plain.storage || plain.services || plain.assets);
    EXPECT_FALSE(plain.trace || plain.mute || plain.fullScreen);
    EXPECT_TRUE(parse({"--fullscreen"}).options.fullScreen);
}

// The scale is 1 when the flag is absent. The values used here, 2 and 1.5, are exact in binary, so
// they can be compared without a tolerance.
TEST(RunnerOptions, ScaleSizesTheHeadlessPictures) {
    EXPECT_EQ(parse({}).options.scale, 1);
    EXPECT_EQ(parse({"--headless", "--frames", "1", "--scale", "2"}).options.scale, 2);
    EXPECT_EQ(parse({"--realtime", "--scale", "1.5"}).options.scale, 1.5);
    EXPECT_NE(RunnerOptions::usage().find("--scale"), std::string::npos);
}

TEST(RunnerOptions, HelpWinsOverEverythingBeforeIt) {
    EXPECT_EQ(parse({"--help"}).outcome, Outcome::Help);
    // On its own --bogus is an error, but after -h it goes unreported.
    EXPECT_EQ(parse({"--trace", "-h", "--bogus"}).outcome, Outcome::Help);
    std::string usage = RunnerOptions::usage();
    for (const char* flag : {"--headless", "--realtime", "--frames", "--screenshot", "--trace", "--mute", "--storage",
                             "--services", "--assets", "--fullscreen", "--lang", "--gallery", "--help"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

// Covers bad values as well as flags that do not fit together. The 23-digit frame count exceeds 64
// bits and must be refused, not wrapped to a smaller number. "nan" needs care because each ordered
// comparison with it is false, so testing only for below 0.25 or above 8 would let it pass.
// "--frames=30" is read as one flag name, since values come as separate arguments.
TEST(RunnerOptions, RefusesMalformedCommandLines) {
    struct Case {
        std::vector<std::string> args;
        // A fragment of the error, so the wording around it may change without breaking the row.
        const char* reasonMentions;
    } cases[] = {
        {{"--bogus"}, "unknown flag --bogus"},
        {{"-x"}, "unknown flag -x"},
        {{"stray"}, "unexpected 'stray'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "above 0"},
        {{"--frames", "-3"}, "above 0"},
        {{"--frames", "12x"}, "above 0"},
        {{"--frames", "99999999999999999999999"}, "above 0"},
        {{"--headless"}, "--headless needs --frames"},
        {{"--services", "http://127.0.0.1:8080"}, "ending in '/'"},
        {{"--services", "ftp://host/"}, "--services"},
        {{"--storage", ""}, "--storage needs a non-empty value"},
        {{"--trace", "--trace"}, "--trace given twice"},
        {{"--frames", "1", "--frames", "2"}, "--frames given twice"},
        {{"--frames=30"}, "unknown flag --frames=30"},
        {{"--fullscreen", "--headless", "--frames", "1"}, "--fullscreen needs a window"},
        {{"--realtime", "--fullscreen"}, "--fullscreen needs a window"},
        {{"--lang", "deu"}, "--lang needs a two-letter language code"},
        {{"--lang", "d1"}, "--lang needs a two-letter language code"},
        {{"--lang", "pt-BRA"}, "--lang needs a two-letter language code"},
        {{"--lang", "pt.BR"}, "--lang needs a two-letter language code"},
        {{"--gallery", "g", "--autoplay"}, "--gallery makes its pictures by itself"},
        {{"--gallery", "g", "--headless", "--frames", "3"}, "--gallery makes its pictures by itself"},
        {{"--headless", "--frames", "1", "--scale", "0"}, "--scale needs a number from 0.25 to 8"},
        {{"--headless", "--frames", "1", "--scale", "9"}, "--scale needs a number"},
        {{"--headless", "--frames", "1", "--scale", "2x"}, "--scale needs a number"},
        {{"--headless", "--frames", "1", "--scale", "nan"}, "--scale needs a number"},
        {{"--scale", "2"}, "--scale goes with --headless or --realtime"},
    };
    for (auto& c : cases) {
        auto parsed = parse(c.args);
        // A failed expectation does not end the loop, so the remaining rows still run.
        EXPECT_EQ(parsed.outcome, Outcome::Error) << testing::PrintToString(c.args);
        EXPECT_NE(parsed.error.find(c.reasonMentions), std::string::npos)
            << testing::PrintToString(c.args) << " gave: " << parsed.error;
    }
}

} // namespace
