/*
 * Checks which addresses navigateToURL() hands to the platform, what it logs when it refuses or
 * fails, and how the desktop opener passes an address on. The first two tests install a lambda as
 * the opener, so nothing is really opened. The last one calls openWithDesktop() directly and
 * catches its arguments with a script.
 */
#include "runtime/io/UrlOpener.h"

#include "IoFixtures.h"
#include "runtime/headless/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace rt;

namespace {

TEST(UrlOpener, OnlyWebAndStoreSchemesReachTheOpener) {
    HeadlessRuntime run;
    std::vector<std::string> opened;
    // Reports success for whatever it gets, so a false from navigateToURL() below can only come
    // from the check before it.
    UrlOpener::current().setOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // Case does not matter in the scheme, but the opener gets the address as written, capitals
    // included. An allowed scheme is not enough: a missing host, a space or a line break is
    // refused too.
    const std::pair<const char*, bool> cases[] = {
        {"https://games.example.test/more?from=pizza", true},
        {"http://127.0.0.1:8080/privacy", true},
        {"market://details?id=com.example.game", true},
        {"itms-apps://apps.example.test/app/id123", true},
        {"ITMS-APPSS://apps.example.test/app/id123", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(document.cookie)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"ftp://files.example.test/", false},
        {"http:///etc/passwd", false},
        {"https://example.test/a b", false},
        {"https://example.test/\n--help", false},
        {"", false},
    };
    std::vector<std::string> expected;
    for (const auto& [url, allowed] : cases) {
        EXPECT_EQ(navigateToURL(url), allowed) << url;
        if (allowed) expected.push_back(url);
    }
    EXPECT_EQ(opened, expected);
    EXPECT_TRUE(run.log().contains("navigateToURL: refused an address with scheme \"file\""));
    EXPECT_TRUE(run.log().contains("navigateToURL: refused an address without a valid scheme"));
    EXPECT_FALSE(run.log().contains("passwd")); // refused addresses are not logged
}

TEST(UrlOpener, APlatformFailureIsReported) {
    HeadlessRuntime run;
    UrlOpener::current().setOpener([](const std::string&) { return false; });
    EXPECT_FALSE(navigateToURL("https://example.test/"));
    EXPECT_TRUE(run.log().contains("navigateToURL: the platform could not open the address"));
}

TEST(UrlOpener, TheDesktopOpenerPassesTheAddressAsOneArgumentWithoutAShell) {
    iotest::TempFolder tmp;
    // A stand-in xdg-open first on PATH: it writes the arguments it got, one per line, and nothing else runs.
    auto fake = tmp.path / "xdg-open";
    // The script writes to args.tmp and renames it when done, so the waiting loop below cannot see
    // a half-written file.
    std::ofstream(fake) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << (tmp.path / "args.tmp").string()
                        << "\"\nmv \"" << (tmp.path / "args.tmp").string() << "\" \"" << (tmp.path / "args").string()
                        << "\"\n";
    std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
    // The old PATH stays behind the new folder, because the script itself needs to find mv.
    const char* oldPath = std::getenv("PATH");
    std::string savedPath = oldPath ? oldPath : "";
    ::setenv("PATH", (tmp.path.string() + ":" + savedPath).c_str(), 1);
    // Holds characters that a shell would act on. Had a shell read the address, the touch command
    // in it would have left a file named pwned.
    const std::string url = "https://example.test/a?b=1&c=$(touch pwned);d='x' `id`";
    bool started = UrlOpener::openWithDesktop(url);
    ::setenv("PATH", savedPath.c_str(), 1);
    ASSERT_TRUE(started);

    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The script runs as a process of its own, so its file may appear only after the call has
    // returned.
    while (!std::filesystem::exists(tmp.path / "args") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ifstream in(tmp.path / "args");
    std::string count, argument;
    std::getline(in, count);
    std::getline(in, argument);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, url);
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

} // namespace
