// The consent service misbehaving: the popup description, the EU check and the privacy text stall past the game's
// waits, reset the connection, answer bytes of no format or answer 50 MB. The consent gate must always hand back
// to the game (the built-in fallback when no usable description came), the bar stays away, and the privacy panel
// keeps showing its stored copy and retries on its schedule.

#include "FaultServer.h"

#include "game/privacy/PopupFixtures.h"

#include "privacy/CtrlEU.h"
#include "privacy/IPrivacyBottomBar.h"
#include "privacy/PrivacyFiles.h"
#include "privacy/PrivacyPanel.h"
#include "privacy/PrivacyPolicy.h"

#include "ServiceEndpoints.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

#include <gtest/gtest.h>

#include <algorithm>

using faulttest::Fault;
using game::PrivacyPolicy;

namespace {

struct NamedFault {
    const char* name;
    Fault fault;
    int status;        // the status of the answer when there is no fault
    const char* error; // how the request's failure reads in the log; none when the request itself succeeds or stalls
};

// Every way the service can fail to give a usable answer.
const NamedFault kFailures[] = {
    {"stall", Fault::Stall, 200, nullptr},
    {"reset", Fault::Reset, 200, "(request failed: "},
    {"garbage", Fault::Garbage, 200, nullptr},
    {"huge", Fault::Huge, 200, "(answer too large)"},
    {"huge streamed", Fault::HugeStreamed, 200, "(answer too large)"},
    {"server error", Fault::None, 503, "(HTTP status 503)"},
};

// Whether a log line holds both texts.
bool logged(rt::HeadlessRuntime& run, const std::string& what, const std::string& detail) {
    const auto& lines = run.log().lines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(what) != std::string::npos && line.find(detail) != std::string::npos;
    });
}

class ConsentServiceFaultsTest : public ::testing::Test {
protected:
    ConsentServiceFaultsTest() { startRun(); }
    ~ConsentServiceFaultsTest() override { endRun(); }

    // A run of the game on the test's folder, with the misbehaving service as the consent service.
    void startRun() {
        endRun();
        m_run = std::make_unique<rt::HeadlessRuntime>();
        game::test::storeUnder(*m_run, m_folder.path);
        m_run->singleton<game::ServiceEndpoints>().setConsentBase(m_server.base());
        m_root = rt::make<rt::MovieClip>();
        m_run->stage().addChild(m_root);
        m_closed = 0;
        policy().setElementFactory(std::make_shared<game::test::TestElementFactory>());
        policy().allFormsClosedFun = [this] { ++m_closed; };
    }
    void endRun() {
        m_panel.reset();
        m_root.reset();
        m_run.reset();
    }
    PrivacyPolicy& policy() { return PrivacyPolicy::INS(); }
    bool runUntil(const std::function<bool()>& done) { return iotest::runUntil(*m_run, done); }
    size_t logCount(const std::string& line) const {
        const auto& lines = m_run->log().lines();
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }

    iotest::TempFolder m_folder;
    faulttest::FaultServer m_server;
    std::unique_ptr<rt::HeadlessRuntime> m_run;
    std::shared_ptr<rt::MovieClip> m_root;
    std::shared_ptr<game::PrivacyPanel> m_panel;
    int m_closed = 0;
};

TEST_F(ConsentServiceFaultsTest, EveryFailedDescriptionEndsWithTheFallbackAndTheGameGoesOn) {
    for (const NamedFault& failure : kFailures) {
        SCOPED_TRACE(failure.name);
        std::filesystem::remove_all(m_folder.path / "app");
        m_server.answer("/consent.php", "popup_group: { popup_ask: { ctrl_ok: {} } }", failure.status);
        m_server.fault("/consent.php", failure.fault);
        startRun();
        const int before = m_server.count("/consent.php");
        policy().init(*m_root, 1024, 680);
        ASSERT_TRUE(m_server.saw("/consent.php", before + 1));
        ASSERT_TRUE(runUntil([&] { return m_closed == 1; }));
        EXPECT_EQ(policy().appliedDescription(), PrivacyPolicy::FALLBACK_DESCRIPTION);
        EXPECT_EQ(logCount("[PrivacyPolicy] loadDefaultGlobVar()"), 1u);
        if (failure.error) {
            EXPECT_TRUE(logged(*m_run, "loadPopupData: GET ", failure.error));
        }
        EXPECT_EQ(policy().getGlobalValue("int_iba"), rt::Value(1));
        EXPECT_FALSE(policy().descriptionPending());
        EXPECT_EQ(policy().ctrl()->cover()->parent(), nullptr); // nothing covers the game
        // A stalled answer that comes late changes nothing.
        m_server.release();
        m_run->advanceFrames(PrivacyPolicy::POPUP_REQUST_DELAY + 10);
        EXPECT_EQ(m_closed, 1);
        EXPECT_EQ(policy().appliedDescription(), PrivacyPolicy::FALLBACK_DESCRIPTION);
        ASSERT_TRUE(runUntil([&] { return policy().reportsInFlight() == 0; }));
    }
}

// A well-delivered answer that is no usable description (a portal's login page, bytes of no format, commands that
// neither show a popup nor leave) must not hold a player without consent before an empty screen.
TEST_F(ConsentServiceFaultsTest, AnAnswerThatShowsNothingAndDoesNotLeaveGetsTheFallbackAndIsNotKept) {
    const std::string answers[] = {
        faulttest::garbageBytes(),
        "<html><body><form action=\"/login\">Sign in to the hotel network</form></body></html>",
        "onStart:' int_iba=0;'",
    };
    for (const std::string& answer : answers) {
        SCOPED_TRACE(answer.substr(0, 40));
        std::filesystem::remove_all(m_folder.path / "app");
        m_server.answer("/consent.php", answer);
        startRun();
        policy().init(*m_root, 1024, 680);
        ASSERT_TRUE(runUntil([&] { return m_closed == 1; }));
        EXPECT_EQ(policy().appliedDescription(), PrivacyPolicy::FALLBACK_DESCRIPTION);
        EXPECT_EQ(policy().getGlobalValue("int_iba"), rt::Value(1));
        EXPECT_EQ(policy().ctrl()->defaultSettingsData(), PrivacyPolicy::FALLBACK_DESCRIPTION);

        // The next start asks again and, with a usable answer, shows its popup.
        m_server.answer("/consent.php", "popup_group: { popup_ask: { ctrl_ok: {} } }");
        startRun();
        policy().init(*m_root, 1024, 680);
        ASSERT_TRUE(runUntil([&] { return policy().ctrl()->hasElement("ctrl_ok"); }));
        EXPECT_EQ(m_closed, 0);
        EXPECT_NE(policy().ctrl()->cover()->parent(), nullptr);
    }
}

TEST_F(ConsentServiceFaultsTest, AFailedEUCheckShowsNoBarAndEndsItsRequest) {
    struct RecordingBar : game::IPrivacyBottomBar {
        int shown = 0;
        void show(rt::DisplayObjectContainer&, int, const rt::Value&, const rt::Value&, const rt::Value&,
                  const rt::Value&) override {
            ++shown;
        }
        void hide() override {}
    };
    for (const NamedFault& failure : kFailures) {
        SCOPED_TRACE(failure.name);
        m_server.answer("/cookie.privacy.php", R"({"ans":1,"text_msg":"cookies"})", failure.status);
        m_server.fault("/cookie.privacy.php", failure.fault);
        startRun();
        auto bar = std::make_shared<RecordingBar>();
        policy().setBottomBar(bar);
        const int before = m_server.count("/cookie.privacy.php");
        policy().EUzone(*m_root);
        ASSERT_TRUE(m_server.saw("/cookie.privacy.php", before + 1));
        if (failure.fault == Fault::Stall) {
            // The game goes on meanwhile; the check ends when the answer comes.
            m_run->advanceFrames(300);
            EXPECT_EQ(bar->shown, 0);
            EXPECT_TRUE(policy().euCheckPending());
            m_server.release();
            ASSERT_TRUE(runUntil([&] { return !policy().euCheckPending(); }));
            EXPECT_EQ(bar->shown, 1); // the late answer was a good one
            continue;
        }
        ASSERT_TRUE(runUntil([&] { return !policy().euCheckPending(); }));
        EXPECT_EQ(bar->shown, 0);
        if (failure.error) {
            EXPECT_TRUE(logged(*m_run, "[errorPrivacyEUzone]:GET ", failure.error));
        }
    }
}

TEST_F(ConsentServiceFaultsTest, APrivacyTextThatFailsKeepsTheStoredCopyAndTheRetries) {
    const std::string stored = "<p>" + std::string(3200, 'k') + "</p>";
    for (const NamedFault& failure : kFailures) {
        if (failure.fault == Fault::Garbage) continue; // a text of its own, below
        SCOPED_TRACE(failure.name);
        // A stalled answer that comes late fails too, so the file is left as it was.
        m_server.answer("/privacy.mobile.html", stored, failure.fault == Fault::Stall ? 503 : failure.status);
        m_server.fault("/privacy.mobile.html", failure.fault);
        startRun();
        ASSERT_TRUE(game::PrivacyFiles::write(game::PrivacyFiles::POLICY_FILE, stored));
        m_panel = game::PrivacyPanel::make();
        // The panel shows the stored copy and keeps it in the form the text field writes.
        const std::optional<std::string> file = game::PrivacyFiles::read(game::PrivacyFiles::POLICY_FILE);
        const std::string shown = m_panel->field().text();
        EXPECT_TRUE(shown == std::string(3200, 'k'));
        const int before = m_server.count("/privacy.mobile.html");
        ASSERT_TRUE(m_server.saw("/privacy.mobile.html", before + 1));
        if (failure.fault == Fault::Stall) {
            m_run->advanceFrames(2 * game::PrivacyPanel::CALL_TRY_EVERY_SEC);
            EXPECT_TRUE(m_panel->loading());
            m_server.release();
        }
        ASSERT_TRUE(runUntil([&] { return !m_panel->loading(); }));
        EXPECT_TRUE(m_panel->field().text() == shown);
        EXPECT_TRUE(game::PrivacyFiles::read(game::PrivacyFiles::POLICY_FILE) == file);
    }
}

TEST_F(ConsentServiceFaultsTest, APrivacyTextWithoutAStoredCopyRetriesAfterEveryFault) {
    for (const NamedFault& failure : kFailures) {
        if (failure.fault == Fault::Stall || failure.fault == Fault::Garbage) continue;
        SCOPED_TRACE(failure.name);
        std::filesystem::remove_all(m_folder.path / "app");
        m_server.answer("/privacy.mobile.html", "short", failure.status);
        m_server.fault("/privacy.mobile.html", failure.fault);
        startRun();
        const int before = m_server.count("/privacy.mobile.html");
        m_panel = game::PrivacyPanel::make();
        ASSERT_TRUE(runUntil([&] { return !m_panel->loading(); }));
        EXPECT_EQ(m_panel->field().text(), game::PrivacyPanel::TXT_PLEASE_CONNECT);
        EXPECT_TRUE(logged(*m_run, "[errorPrivacyLoad]:GET ", failure.error));
        m_run->advanceFrames(game::PrivacyPanel::CALL_TRY_EVERY_SEC);
        ASSERT_TRUE(m_server.saw("/privacy.mobile.html", before + 2));
        EXPECT_EQ(m_panel->retries(), 1);
    }
}

} // namespace
