/*
 * Drives the consent flow against a server on loopback: the request for the popup description, the
 * fallback when it fails or stays out, the reports sent back, and the separate EU check for the
 * bottom bar. Each startRun makes a fresh runtime but keeps the folder and the server, so a second
 * one plays a later start with stored answers. The fixture's callbacks count hand-backs to the
 * game in closed and received descriptions in arrived. The server answers on a thread of its own,
 * so the tests wait with runUntil or serverSaw before they look at results.
 */
#include "privacy/PrivacyPolicy.h"

#include "PopupFixtures.h"
#include "privacy/ConsentService.h"
#include "privacy/ConsentTable.h"
#include "privacy/CtrlEU.h"
#include "privacy/IPrivacyBottomBar.h"
#include "privacy/PlatformIdentity.h"
#include "privacy/QuilPopup.h"
#include "runtime/native/DeviceInfo.h"

#include "ServiceEndpoints.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/io/Files.h"
#include "runtime/io/HttpClient.h"
#include "runtime/io/LocalStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

using namespace game;
using game::test::TestElementFactory;

namespace {

// The consent service on loopback: the description and the reports on "consent.php" (told apart by the
// description's application_id), the EU check on "cookie.privacy.php". It records every request target and can
// hold the description's answer back until the test releases it.
class ConsentServer {
public:
    // The handlers read the description and the statuses on the server's thread without the lock,
    // so a test has to set them while no request is being answered.
    std::string description;
    int descriptionStatus = 200;
    int reportStatus = 200;
    std::string euAnswer = R"({"ans":1,"text_msg":"We use cookies","learn_more_msg":"Learn More",)"
                           R"("learn_more_link":"privacy","okay_button_msg":"OK"})";

    ConsentServer() : m_server([this](httplib::Server& server) { routes(server); }) {}
    // A handler may still be waiting in the description route; it has to be let go before the
    // server is torn down.
    ~ConsentServer() { release(); }

    std::string base() const { return m_server.url("/"); }
    // Holds the description's answer until release.
    void holdDescription() { m_holding = true; }
    // The flag changes under the mutex, so a handler cannot miss the wake-up between testing the
    // flag and going to sleep. When nothing is held, the call changes nothing.
    void release() {
        std::lock_guard lock(m_mutex);
        m_holding = false;
        m_released.notify_all();
    }
    // Returns a copy made under the lock, because handlers may append to the list while the test
    // reads it.
    std::vector<std::string> targets() {
        std::lock_guard lock(m_mutex);
        return m_targets;
    }
    std::vector<std::string> targetsStartingWith(const std::string& prefix) {
        std::vector<std::string> found;
        // A backward search from position 0 can match only at the very start, which makes this a
        // test for the prefix.
        for (const auto& target : targets())
            if (target.rfind(prefix, 0) == 0) found.push_back(target);
        return found;
    }
    // "/consent.php?int_callback=1" counts as a report, "/consent.php?&application_id=..." does
    // not.
    std::vector<std::string> reports() {
        std::vector<std::string> found;
        for (const auto& target : targetsStartingWith("/consent.php"))
            if (target.find("application_id") == std::string::npos) found.push_back(target);
        return found;
    }

private:
    void routes(httplib::Server& server) {
        server.Get("/consent.php", [this](const httplib::Request& request, httplib::Response& response) {
            // Recorded before the wait below, so a test can see that a held request has arrived
            // while its answer is still outstanding.
            record(request);
            bool isDescription = request.has_param("application_id");
            if (isDescription) {
                // The wait gives up the mutex while it sleeps, so targets and release can still
                // take it during a hold. The lock ends with this block, before the answer is
                // written.
                std::unique_lock lock(m_mutex);
                m_released.wait(lock, [this] { return !m_holding; });
            }
            response.status = isDescription ? descriptionStatus : reportStatus;
            response.set_content(isDescription ? description : "ok", "text/plain");
        });
        server.Get("/cookie.privacy.php", [this](const httplib::Request& request, httplib::Response& response) {
            record(request);
            response.set_content(euAnswer, "application/json");
        });
    }
    void record(const httplib::Request& request) {
        std::lock_guard lock(m_mutex);
        m_targets.push_back(request.target);
    }

    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_holding = false;
    std::vector<std::string> m_targets;
    // Declared last, so it is built after and destroyed before the mutex, the condition and the
    // list that its handlers use.
    iotest::TestServer m_server;
};

// Keeps the height and the four texts of each show call instead of drawing anything. Calls of hide
// leave no trace, so tests judge by the number of entries in shown.
struct RecordingBar : IPrivacyBottomBar {
    struct Shown {
        int height;
        std::vector<std::string> texts;
    };
    std::vector<Shown> shown;
    void show(rt::DisplayObjectContainer&, int height, const rt::Value& textMsg, const rt::Value& learnMoreMsg,
              const rt::Value& learnMoreLink, const rt::Value& okayButtonMsg) override {
        shown.push_back(
            {height, {textMsg.toText(), learnMoreMsg.toText(), learnMoreLink.toText(), okayButtonMsg.toText()}});
    }
    void hide() override {}
};

struct PrivacyPolicyTest : ::testing::Test {
    iotest::TempFolder folder;
    ConsentServer server;
    std::unique_ptr<rt::HeadlessRuntime> runtime;
    std::shared_ptr<rt::MovieClip> root;
    int closed = 0;
    int arrived = 0;

    PrivacyPolicyTest() { startRun(); }

    // A run of the game on the test's folder and server: a fresh runtime, root clip and controller.
    void startRun() {
        // The root clip goes before its runtime, and the old runtime before the new one is built,
        // so two runs do not overlap.
        root.reset();
        runtime.reset();
        runtime = std::make_unique<rt::HeadlessRuntime>();
        // The folder and the server address are the same for each run of a test, which is how a
        // later run finds what an earlier one stored.
        test::storeUnder(*runtime, folder.path);
        runtime->singleton<game::ServiceEndpoints>().setConsentBase(server.base());
        root = rt::make<rt::MovieClip>();
        runtime->stage().addChild(root);
        closed = arrived = 0;
        // The factory and the callbacks must be in place before init, because a stored description
        // can build popups and hand back to the game inside init itself.
        policy().setElementFactory(std::make_shared<TestElementFactory>());
        policy().allFormsClosedFun = [this] { ++closed; };
        policy().severStringLoaded = [this] { ++arrived; };
    }
    PrivacyPolicy& policy() { return PrivacyPolicy::INS(); }
    void init() { policy().init(*root, 1024, 680); }
    bool runUntil(const std::function<bool()>& done) { return iotest::runUntil(*runtime, done); }
    // Waits in real time, without frame ticks, until the server has seen that many requests.
    bool serverSaw(size_t requests) {
        // The deadline turns a request that does not come into a failed check instead of an
        // endless loop. Frames must stand still here, because the wait for a silent service is
        // counted in them.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (server.targets().size() < requests && std::chrono::steady_clock::now() < deadline)
            rt::HttpClient::current().poll(10);
        return server.targets().size() >= requests;
    }
    // Counts lines equal to the whole text, so a fallback applied twice can be told from one
    // applied once.
    size_t logCount(const std::string& line) {
        const auto& lines = runtime->log().lines();
        return std::count(lines.begin(), lines.end(), line);
    }
};

// The complete target as the server records it, with "&" directly after "?". The tests leave the
// device alone, so the os is the desktop text.
const std::string kDescriptionTarget = std::string("/consent.php?&application_id=") +
                                       PlatformIdentity::kBuildApplicationId +
                                       "&os=" + rt::DeviceInfo::desktopVersionText();

} // namespace

TEST_F(PrivacyPolicyTest, TheServicesDescriptionShowsPopupsUntilOneHandsBackToTheGame) {
    // Three parts: a setting for the consent button, a start command that sets int_iba, and one
    // popup whose button agrees and goes to the game.
    server.description = "btnMainConsent.scaleX:'1', onStart:' int_iba=0;' popup_group: { popup_ask: {"
                         " ctrl_ok: { onPress:' int_agree=1; goto=game;' } } }";
    init();
    EXPECT_EQ(policy().ctrl()->parent(), root.get());
    // The popup layer shrinks by 680 / 768 and sits in the middle of the 1024 x 680 area given to
    // init, at 512, 340.
    EXPECT_DOUBLE_EQ(policy().ctrl()->scaleY(), 680.0 / 768);
    EXPECT_EQ(policy().ctrl()->x(), 512);
    EXPECT_EQ(policy().ctrl()->y(), 340);
    ASSERT_TRUE(runUntil([&] { return arrived == 1; }));

    // The list is compared whole, so it also shows that no report has been sent at this point.
    EXPECT_EQ(server.targets(), (std::vector<std::string>{kDescriptionTarget}));
    EXPECT_EQ(policy().appliedDescription(), server.description);
    EXPECT_EQ(policy().btnMainConsent()->scaleX(), 1);
    EXPECT_EQ(policy().getGlobalValue("int_iba"), rt::Value(0));
    ASSERT_TRUE(policy().ctrl()->hasElement("ctrl_ok"));
    // The start commands have run, but the game is not told before the player presses the button.
    EXPECT_EQ(closed, 0);

    // The press runs its commands: int_agree becomes 1, and goto=game tells the game and marks a
    // report as due in int_callback.
    policy().ctrl()->curPopUp()->getChildAt(0)->dispatchEvent(rt::MouseEvent(rt::MouseEvent::MOUSE_DOWN));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(policy().getGlobalValue("int_agree"), rt::Value(1));
    EXPECT_EQ(policy().getGlobalValue("int_callback"), rt::Value(1));
    // The wait saw the description and ended: no fallback later.
    runtime->advanceFrames(PrivacyPolicy::POPUP_REQUST_DELAY + 10);
    EXPECT_FALSE(runtime->log().contains("[PrivacyPolicy] loadDefaultGlobVar()"));
    EXPECT_EQ(closed, 1);
}

TEST_F(PrivacyPolicyTest, AServiceSilentPastTheWaitGetsTheFallbackOnceAndItsLateAnswerIsIgnored) {
    server.description = "onStart:' int_iba=0;'";
    server.holdDescription();
    init();
    // The request has to be at the server before the ticks begin, so that the test is about a
    // silent service and not about a request still on its way.
    ASSERT_TRUE(serverSaw(1));

    // The full delay passes without any effect; the fallback comes with the tick after it.
    runtime->advanceFrames(PrivacyPolicy::POPUP_REQUST_DELAY);
    EXPECT_FALSE(runtime->log().contains("[PrivacyPolicy] loadDefaultGlobVar()"));
    EXPECT_EQ(closed, 0);
    runtime->advanceFrames(1);
    EXPECT_EQ(logCount("[PrivacyPolicy] loadDefaultGlobVar()"), 1u);
    EXPECT_EQ(closed, 1);
    // int_iba tells which description was applied: the fallback sets it to 1, the held one would
    // have set it to 0.
    EXPECT_EQ(policy().appliedDescription(), PrivacyPolicy::FALLBACK_DESCRIPTION);
    EXPECT_EQ(policy().getGlobalValue("int_coppa_eu"), rt::Value(0));
    EXPECT_EQ(policy().getGlobalValue("int_iba"), rt::Value(1));
    EXPECT_EQ(policy().btnMainConsent()->scaleX(), 0);
    EXPECT_FALSE(policy().descriptionPending());

    server.release();
    runtime->advanceFrames(30);
    // Polls and ticks alternate, so that the late answer can both arrive and be handled if
    // anything still listens for it.
    for (int i = 0; i < 20; ++i) {
        rt::HttpClient::current().poll(10);
        runtime->advanceFrames(1);
    }
    EXPECT_EQ(arrived, 0);
    EXPECT_EQ(policy().getGlobalValue("int_iba"), rt::Value(1));
    EXPECT_EQ(logCount("[PrivacyPolicy] loadDefaultGlobVar()"), 1u);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(server.reports().empty()); // a silent service is not reported to
}

TEST_F(PrivacyPolicyTest, ARequestErrorAppliesTheFallbackAndReportsItOnceWithoutTheCheck) {
    server.descriptionStatus = 500;
    init();
    // Waiting for closed alone would be too early, because the report caused by the fallback may
    // still be under way.
    ASSERT_TRUE(runUntil([&] { return closed == 1 && policy().reportsInFlight() == 0; }));
    // The base already ends with "/", so the target's own leading slash is cut off to avoid a
    // double one.
    EXPECT_TRUE(runtime->log().contains("\t!!!!\tERROR [PrivacyPolice] loadPopupData: GET " + server.base() +
                                        kDescriptionTarget.substr(1) + " (HTTP status 500)"));
    // Running past the whole wait shows that the error ended it and that it does not bring a
    // second fallback.
    runtime->advanceFrames(PrivacyPolicy::POPUP_REQUST_DELAY + 10);

    EXPECT_EQ(logCount("[PrivacyPolicy] loadDefaultGlobVar()"), 1u);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(arrived, 0);
    // int_callback is 0, so nothing was due, and the report went out all the same. Keys that have
    // no value yet are sent as "null".
    EXPECT_EQ(server.reports(),
              (std::vector<std::string>{"/consent.php?int_callback=0&int_iba=1&int_age=null&str_country=null&"
                                        "int_agree=null&int_coppa=0&int_coppa_eu=0&int_parental_check=0"}));
}

TEST_F(PrivacyPolicyTest, TheReportCarriesEveryKeyButFromMenuEncodedAndSettlesTheCallback) {
    server.description = "onStart:' goto=game;'";
    init();
    ASSERT_TRUE(runUntil([&] { return arrived == 1; }));
    ConsentTable expected;
    policy().setGlobalValue("int_from_menu", rt::Value(1));
    // The text holds characters that would break a query. In the report the space becomes %20, "&"
    // %26, "=" %3D, "/" %2F, "#" %23 and the two bytes of the accented letter %C3%A9.
    policy().setGlobalValue("str_country", rt::Value("a b&c=d/\xC3\xA9#"));
    policy().setGlobalValue("int_age", rt::Value(7));
    ASSERT_EQ(policy().getGlobalValue("int_callback"), rt::Value(1)); // goto=game made a report due

    server.reportStatus = 500;
    policy().makeCallbackToServer();
    ASSERT_TRUE(runUntil([&] { return policy().reportsInFlight() == 0; }));
    EXPECT_EQ(policy().getGlobalValue("int_callback"), rt::Value(1)); // a failed report stays due

    server.reportStatus = 200;
    policy().makeCallbackToServer();
    ASSERT_TRUE(runUntil([&] { return policy().reportsInFlight() == 0; }));
    // The keys come in the order they were set: int_callback by goto=game, then str_country and
    // int_age. int_from_menu was set too but is left out.
    const std::string report = "/consent.php?int_callback=1&str_country=a%20b%26c%3Dd%2F%C3%A9%23&int_age=7";
    // The same report appears twice, once for the failed attempt and once for its repeat, which
    // was allowed because int_callback was still 1.
    EXPECT_EQ(server.reports(), (std::vector<std::string>{report, report}));
    EXPECT_EQ(policy().getGlobalValue("int_callback"), rt::Value(0));
    // A second store object on the same file shows that the settled value was written out and not
    // just changed in memory.
    rt::LocalStore reopened("quilEU", rt::LocalStore::getLocal("quilEU")->file());
    ConsentTable stored;
    stored.restore(reopened.data()["level"]);
    EXPECT_EQ(stored.getVal("int_callback"), rt::Value(0));

    // Nothing is due now: the checked report sends nothing.
    policy().makeCallbackToServer();
    EXPECT_EQ(policy().reportsInFlight(), 0u);
}

// A table that is empty or holds just int_from_menu gives an address without even the "?". The
// text "false" under a bol_ key is sent as true, a null as "null", and keys are encoded like
// values: "str_a+b" becomes "str_a%2Bb".
TEST(ConsentServiceTest, ReportAddressesEndWithoutTheLastSeparator) {
    rt::HeadlessRuntime runtime;
    runtime.singleton<game::ServiceEndpoints>().setConsentBase("https://consent.example/v1/");
    struct Case {
        std::vector<std::pair<const char*, rt::Value>> entries;
        const char* url;
    } cases[] = {
        {{}, "https://consent.example/v1/consent.php"},
        {{{"int_from_menu", rt::Value(1)}}, "https://consent.example/v1/consent.php"},
        {{{"int_agree", rt::Value(1)}, {"int_from_menu", rt::Value(1)}, {"bol_x", rt::Value("false")}},
         "https://consent.example/v1/consent.php?int_agree=1&bol_x=true"},
        {{{"num_ratio", rt::Value(0.5)}, {"str_a+b", rt::Value()}},
         "https://consent.example/v1/consent.php?num_ratio=0.5&str_a%2Bb=null"},
    };
    for (const auto& c : cases) {
        ConsentTable table;
        for (const auto& [key, value] : c.entries)
            table.setVal(key, value);
        EXPECT_EQ(ConsentService::reportUrl(table), c.url);
    }
}

// The bar appears when ans reads true and no agreement is stored. DEBUG set to 1 overrides both
// conditions, but it cannot make up for an answer that is no JSON object: "not json" and "[1]"
// show nothing.
TEST_F(PrivacyPolicyTest, TheEUCheckShowsTheBarUnlessAgreedOrDenied) {
    struct Case {
        bool agreed;
        const char* answer;
        int debug;
        bool shown;
    } cases[] = {
        {false,
         R"({"ans":1,"text_msg":"We use cookies","learn_more_msg":"Learn More","learn_more_link":"privacy",)"
         R"("okay_button_msg":"OK"})",
         0, true},
        {true, R"({"ans":1})", 0, false},
        {true, R"({"ans":1})", 1, true},
        {false, R"({"ans":0})", 0, false},
        {false, R"({"ans":""})", 0, false},
        {false, R"({"ans":"false"})", 0, true}, // any non-empty text reads true
        {false, R"({"ans":0})", 1, true},
        {false, "not json", 1, false},
        {false, "[1]", 1, false},
    };
    for (const auto& c : cases) {
        startRun();
        auto bar = std::make_shared<RecordingBar>();
        policy().setBottomBar(bar);
        policy().DEBUG = c.debug;
        server.euAnswer = c.answer;
        if (c.agreed) policy().saveAgree();
        policy().EUzone(*root, 90);
        // The flag is set as soon as the check starts, also in rows where no bar appears, so it
        // does not mean that a bar is visible.
        EXPECT_TRUE(policy().show_EUbar);
        ASSERT_TRUE(runUntil([&] { return !policy().euCheckPending(); })) << c.answer;
        ASSERT_EQ(bar->shown.size(), c.shown ? 1u : 0u) << c.answer << " agreed " << c.agreed;
        if (c.shown) {
            EXPECT_EQ(bar->shown[0].height, 90);
        }
        // The rows share one folder and startRun does not empty it, so a stored agreement would
        // otherwise carry over into the next row.
        rt::Files::remove(PrivacyFiles::pathOf(PrivacyFiles::AGREE_FILE));
    }
    // One request for each row, agreed or not: a stored agreement decides about the bar, not about
    // asking the server.
    EXPECT_EQ(server.targetsStartingWith("/cookie.privacy.php").size(), std::size(cases));
}

TEST_F(PrivacyPolicyTest, TheBarGetsTheAnswersTextsAndAgreementIsAFile) {
    auto bar = std::make_shared<RecordingBar>();
    policy().setBottomBar(bar);
    policy().EUzone(*root);
    ASSERT_TRUE(runUntil([&] { return !policy().euCheckPending(); }));
    ASSERT_EQ(bar->shown.size(), 1u);
    // No height was given to EUzone, so the bar gets BAR_HEIGHT.
    EXPECT_EQ(bar->shown[0].height, PrivacyPolicy::BAR_HEIGHT);
    EXPECT_EQ(bar->shown[0].texts, (std::vector<std::string>{"We use cookies", "Learn More", "privacy", "OK"}));

    // A bar hidden before the answer stays away.
    policy().EUzone(*root);
    policy().hideBar();
    ASSERT_TRUE(runUntil([&] { return !policy().euCheckPending(); }));
    EXPECT_EQ(bar->shown.size(), 1u);

    policy().saveAgree();
    // Read through the plain path and not through PrivacyFiles, which pins down the folder and the
    // file name as well as the content.
    auto stored = rt::Files::readText(folder.path / "app" / PrivacyPolicy::DIRECTORY / "agree.ptx");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored.value(), "1");
}

TEST_F(PrivacyPolicyTest, AFailedEUCheckOnlyWritesALogLine) {
    // Replaces the address set by startRun with a port that refuses connections, so the check
    // fails without any answer.
    runtime->singleton<game::ServiceEndpoints>().setConsentBase(
        "http://127.0.0.1:" + std::to_string(iotest::closedPort()) + "/");
    auto bar = std::make_shared<RecordingBar>();
    policy().setBottomBar(bar);
    policy().EUzone(*root);
    ASSERT_TRUE(runUntil([&] { return !policy().euCheckPending(); }));
    EXPECT_TRUE(bar->shown.empty());
    EXPECT_TRUE(
        runtime->log().contains("[errorPrivacyEUzone]:GET " + ConsentService::euCheckUrl() + " (connection refused)"));
}

TEST_F(PrivacyPolicyTest, ConsentStoredInAnEarlierRunSkipsTheRequest) {
    // This description settles everything in its start commands, so the first run ends with
    // consent stored and its popup unopened.
    server.description = "onStart:' int_agree=1; btnMainConsent=1; goto=game;' popup_group: {"
                         " popup_parents_flag: { ctrl_a: {} } }";
    init();
    ASSERT_TRUE(runUntil([&] { return arrived == 1; }));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(policy().ctrl()->cover()->parent(), nullptr); // consent settled during the parse: no popup

    startRun();
    init();
    // With consent stored, init applies the stored description at once, so nothing is pending even
    // before the first frame.
    EXPECT_FALSE(policy().descriptionPending());
    EXPECT_TRUE(runtime->log().contains("[ccccccccccccccccccccc LOADPOPUPSETTINGS]:"));
    EXPECT_EQ(policy().appliedDescription(), server.description);
    EXPECT_EQ(closed, 1); // the stored description's start commands ran again
    EXPECT_EQ(policy().btnMainConsent()->scaleX(), 1);
    // The group is loaded although no popup is shown; the consent button pressed below depends on
    // it.
    EXPECT_EQ(policy().ctrl()->popupGroup().size(), 1u);
    EXPECT_EQ(policy().ctrl()->cover()->parent(), nullptr);
    runtime->advanceFrames(PrivacyPolicy::POPUP_REQUST_DELAY + 10);
    EXPECT_FALSE(runtime->log().contains("[PrivacyPolicy] loadDefaultGlobVar()"));
    // One description request over both runs, so the second start sent none.
    EXPECT_EQ(server.targetsStartingWith("/consent.php?&application_id").size(), 1u);

    // The settings menu's consent button opens the stored popups again.
    policy().btnMainConsent()->dispatchEvent(rt::MouseEvent(rt::MouseEvent::MOUSE_DOWN));
    EXPECT_TRUE(policy().ctrl()->hasElement("ctrl_a"));
}

TEST_F(PrivacyPolicyTest, ConsentStoredAsZeroIsAskedAgainButShowsNoPopup) {
    server.description = "popup_group: { popup_first: { ctrl_a: {} } }";
    {
        // A separate controller writes the earlier answer into the folder. The block ends its life
        // before startRun replaces the runtime it was made in.
        auto earlier = CtrlEU::make(std::make_shared<TestElementFactory>(), PrivacyPolicy::INS());
        earlier->setVal("int_agree", rt::Value(0));
        earlier->save();
        earlier->writeTable();
    }
    startRun();
    init();
    // A stored 0 does not skip the request as a stored 1 does. It still counts as an answer,
    // though, so the popup that arrives is loaded but not opened.
    EXPECT_TRUE(policy().descriptionPending());
    ASSERT_TRUE(runUntil([&] { return arrived == 1; }));
    EXPECT_EQ(policy().ctrl()->popupGroup().size(), 1u);
    EXPECT_FALSE(policy().ctrl()->hasElement("ctrl_a"));
    EXPECT_EQ(policy().ctrl()->cover()->parent(), nullptr);
}

// An 8-year-old's refusal stored in an earlier start survives any start whose description does not come: the
// fallback's defaults do not replace it and nothing hands back to the game a second time.
TEST_F(PrivacyPolicyTest, ASettledAnswerIsNeverReplacedByTheFallback) {
    struct Case {
        const char* name;
        int status;
        std::string description;
        bool hold;
    };
    // Four ways for a description not to come: an error status, a body too large, silence, and a
    // text that is no description. The large one is kMaxDescriptionBytes of spaces plus its
    // command, so it lies just above the limit. The goto=game in three of the rows would raise
    // closed if it were obeyed by mistake.
    const Case cases[] = {
        {"ServerError", 500, "onStart:' goto=game;'", false},
        {"TooLarge", 200, "onStart:' goto=game;' " + std::string(PrivacyPolicy::kMaxDescriptionBytes, ' '), false},
        {"Silent", 200, "onStart:' goto=game;'", true},
        {"Garbage", 200, "<html><body>Please log in</body></html>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root.reset();
        runtime.reset();
        // The old run has ended by now, so it cannot write its answers into the emptied folder,
        // and the row starts without those of the row before.
        std::filesystem::remove_all(folder.path);
        std::filesystem::create_directories(folder.path);
        startRun();
        {
            auto earlier = CtrlEU::make(std::make_shared<TestElementFactory>(), PrivacyPolicy::INS());
            // int_iba 0 and int_coppa 1 are the opposite of what the fallback sets, so replaced
            // answers would show in either of them.
            for (auto [key, value] : {std::pair{"int_agree", 0}, {"int_iba", 0}, {"int_age", 8}, {"int_coppa", 1}})
                earlier->setVal(key, rt::Value(value));
            earlier->save();
            earlier->writeTable();
        }
        server.descriptionStatus = c.status;
        server.description = c.description;
        if (c.hold) server.holdDescription();
        startRun();
        init();
        runtime->advanceFrames(PrivacyPolicy::POPUP_REQUST_DELAY + 10);
        ASSERT_TRUE(runUntil([&] { return !policy().descriptionPending(); }));
        // Released only after the wait is over, so the held row gets no answer in time. The
        // release also lets the waiting handler finish and clears the hold for the next row.
        server.release();
        EXPECT_FALSE(runtime->log().contains("[PrivacyPolicy] loadDefaultGlobVar()"));
        EXPECT_EQ(policy().getGlobalValue("int_agree").toText(), "0");
        EXPECT_EQ(policy().getGlobalValue("int_iba").toText(), "0");
        EXPECT_EQ(policy().getGlobalValue("int_age").toText(), "8");
        EXPECT_EQ(policy().getGlobalValue("int_coppa").toText(), "1");
        EXPECT_EQ(closed, 0) << "no second hand-back with other values";
        startRun(); // the values stored on leaving this start are the same
        init();
        EXPECT_EQ(policy().getGlobalValue("int_iba").toText(), "0");
    }
}

// Answers that would leave the player before popups without a way on, or before the game without a hand-back: each
// ends within the wait of a silent service, in the fallback on a first start and in the stored answers on a later
// one, with the popups gone and the game told once. A popup with something to press is no dead end.
TEST_F(PrivacyPolicyTest, ADescriptionThatLeadsNowhereEndsLikeAFailedRequest) {
    // The braces balance, so this is not an object left open; what it tries is the depth of
    // nesting.
    const std::string deep = "popup_group: " + std::string(30000, '{') + std::string(30000, '}');
    // A clip with a box and a command on it gives the player a way on. It is also part of several
    // dead ends below, to show that a button does not help when its popup cannot be shown or sends
    // the player nowhere.
    const std::string pressable = " clip_go: { onPress:' goto=game;' }";
    struct Case {
        const char* name;
        std::string description;
        bool deadEnd;
    };
    const Case cases[] = {
        {"SettlesButNeverLeaves", "onStart:' int_agree=1;'", true},
        {"NothingPressable", "popup_group: { p: { ctrl_a: {} } }", true},
        {"UnknownFirstKind", "popup_group: { p: { zzz_a: {}" + pressable + " } }", true},
        {"GotoAMissingPopup", "popup_group: { p: { ctrl_a: { onStart:' goto=nowhere;' }" + pressable + " } }", true},
        {"PopupsSendingEachOtherBack",
         "popup_group: { a: { ctrl_x: { onStart:' goto=b;' } } b: { ctrl_y: { onStart:' goto=a;' } } }", true},
        {"ThirtyThousandNestedBraces", deep, true},
        {"GeometryNotANumber", "curPopUp.x:'abc', popup_group: { p: {" + pressable + " } }", true},
        {"ZeroAspect", "aspectStageWH:'0', popup_group: { p: {" + pressable + " } }", true},
        {"AButtonToPress", "popup_group: { p: {" + pressable + " } }", false},
    };
    // The table runs twice because the endings differ: a first start takes the fallback, while a
    // later one has a stored refusal that must survive.
    for (bool laterStart : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (laterStart ? ", later start" : ", first start"));
            root.reset();
            runtime.reset();
            std::filesystem::remove_all(folder.path);
            std::filesystem::create_directories(folder.path);
            startRun();
            if (laterStart) {
                {
                    // Gone before its run ends: its clip belongs to that run.
                    auto earlier = CtrlEU::make(std::make_shared<TestElementFactory>(), PrivacyPolicy::INS());
                    earlier->setVal("int_agree", rt::Value(0));
                    earlier->setVal("int_iba", rt::Value(0));
                    earlier->save();
                    earlier->writeTable();
                }
                startRun();
            }
            server.description = c.description;
            init();
            ASSERT_TRUE(runUntil([&] { return arrived == 1; }));
            // arrived says only that the text came. A dead end may take up to the full wait to be
            // noticed, so the ticks go past it before anything is checked.
            runtime->advanceFrames(PrivacyPolicy::POPUP_REQUST_DELAY + 2);
            // With consent settled the first popup is not shown: the game already goes on with the stored answers.
            const bool stillAsking = policy().ctrl()->ticking();
            // AButtonToPress on a first start is the one combination in which the popups may stay.
            EXPECT_EQ(stillAsking, !c.deadEnd && !laterStart) << "the popups are gone unless the player can act";
            if (stillAsking) {
                EXPECT_TRUE(policy().ctrl()->playerCanAct());
                continue;
            }
            EXPECT_EQ(policy().ctrl()->cover()->parent(), nullptr);
            if (laterStart) {
                EXPECT_FALSE(runtime->log().contains("[PrivacyPolicy] loadDefaultGlobVar()"));
                EXPECT_EQ(policy().getGlobalValue("int_iba").toText(), "0") << "the stored refusal stays";
                // A later start may go on without a hand-back, but it must not tell the game
                // twice.
                EXPECT_LE(closed, 1);
            } else {
                EXPECT_EQ(logCount("[PrivacyPolicy] loadDefaultGlobVar()"), 1u);
                EXPECT_EQ(policy().appliedDescription(), PrivacyPolicy::FALLBACK_DESCRIPTION);
                EXPECT_EQ(policy().getGlobalValue("int_iba"), rt::Value(1));
                EXPECT_EQ(closed, 1) << "the game is told once";
            }
        }
    }
}

TEST_F(PrivacyPolicyTest, BeforeInitValuesReadNullAndReportsDoNothing) {
    EXPECT_TRUE(policy().getGlobalValue("int_agree").isNone());
    // There is no controller before init, so this value makes no report due, and even the call
    // that skips the check for a due report sends nothing.
    policy().setGlobalValue("int_callback", rt::Value(1));
    policy().makeCallbackToServer(false);
    EXPECT_EQ(policy().reportsInFlight(), 0u);
    EXPECT_EQ(policy().btnMainConsent(), nullptr);
    EXPECT_EQ(policy().ctrl(), nullptr);
}
