/*
 * Checks the consent gate BootUp from its creation to settled consent. The test server supplies a
 * description whose commands set values in PrivacyPolicy, and the gate's getters answer from those
 * values together with the advertising-id plugin's tracking flag. When consent settles,
 * CONSENT_ACQUIRE is sent first and isInit turns true afterwards. The folder and the server
 * outlive a single run, so a test can start a second run on the stored consent of the first.
 */
#include "BootUp.h"

#include "AdId.h"
#include "GateFixtures.h"
#include "privacy/CtrlEU.h"
#include "privacy/PrivacyPolicy.h"
#include "privacy/QuilPopup.h"
#include "publisher/IAdvertisingConsent.h"
#include "sim/AdIdPlugin.h"

#include "runtime/events/Event.h"

#include <gtest/gtest.h>

using namespace game;
using game::test::GateRun;
using game::test::GateServer;

namespace {

struct BootUpTest : ::testing::Test {
    iotest::TempFolder folder;
    GateServer server;
    std::unique_ptr<GateRun> run;
    int acquired = 0;
    // Starts as true so that a false value proves the listener ran and read isInit as false.
    bool initWhenSent = true;

    // A run of the game whose device has the given advertising-id stand-in (none: no extension), with the gate
    // made and added to the root as the game's first frame does.
    BootUp& startRun(std::optional<sim::AdIdPlugin::Options> adId) {
        // Ends the old run before the new one is built. The assignment alone would construct the
        // new run while the old one still exists.
        run.reset();
        run = std::make_unique<GateRun>(folder.path, server);
        // The plugin has to be in place before BootUp::init, because making the gate also makes
        // AdId, which looks for the extension at once.
        if (adId) sim::AdIdPlugin::install(*adId);
        acquired = 0;
        BootUp& gate = BootUp::init();
        run->root->addChild(gate.self());
        gate.addEventListener(BootUp::CONSENT_ACQUIRE, [this, &gate](rt::Event&) {
            ++acquired;
            initWhenSent = gate.isInit();
        });
        return gate;
    }
};

TEST_F(BootUpTest, LimitedAdTrackingForcesIbaOffThenSendsConsentAcquireBeforeIsInit) {
    server.setDescription("onStart:' int_iba=1; int_agree=1; int_coppa=1; goto=game;'");
    sim::AdIdPlugin::Options limited;
    limited.limitAdTracking = true;
    BootUp& gate = startRun(limited);
    EXPECT_TRUE(gate.isIBA()); // before consent is settled
    EXPECT_FALSE(gate.isInit());

    ASSERT_TRUE(run->runUntil([&] { return acquired == 1; }));
    EXPECT_FALSE(initWhenSent); // listeners of the event still read isInit as false
    EXPECT_TRUE(gate.isInit());
    EXPECT_FALSE(gate.isIBA());
    // The description set int_iba to 1, so the limit flag overwrites the stored value and doesn't
    // just change what isIBA returns.
    EXPECT_EQ(PrivacyPolicy::INS().getGlobalValue("int_iba"), rt::Value(0));
    EXPECT_TRUE(gate.isCoppa());
    // int_coppa alone turns on isCoppa; isCoppaEU doesn't follow from it.
    EXPECT_FALSE(gate.isCoppaEU());
    PrivacyPolicy::INS().setGlobalValue("str_content_rating", rt::Value("PG"));
    EXPECT_EQ(gate.getContentRating(), "PG");
    PrivacyPolicy::INS().setGlobalValue("str_content_rating", rt::Value(""));
    EXPECT_EQ(gate.getContentRating(), "");
    EXPECT_TRUE(run->runtime->log().contains("force int_iba to 0 values because trackingEnable is false in BootUp"));
    EXPECT_TRUE(run->runtime->log().contains(" +++[CONSENT_ACQUIRE]:!!!!"));
    // The service client reads the gate through its seam.
    ASSERT_TRUE(gate.advertiserId().has_value());
    EXPECT_EQ(IAdvertisingConsent::current().advertiserId(), gate.advertiserId());
    EXPECT_FALSE(IAdvertisingConsent::current().isIBA());
}

TEST_F(BootUpTest, IbaFollowsTheStoredValueWhenTrackingIsAllowed) {
    struct Case {
        const char* description;
        bool iba;
        const char* rating;
    };
    // The last case stores null for both values: a null int_iba reads as false and a null rating
    // as an empty text.
    const Case cases[] = {
        {"onStart:' int_iba=1; int_agree=1; goto=game;'", true, ""},
        {"onStart:' int_iba=0; int_agree=1; goto=game;'", false, ""},
        {"onStart:' int_iba=null; int_agree=1; str_content_rating=null; goto=game;'", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        // Removes what the previous case stored. With consent still stored, the run would settle
        // on the old description and never ask for the new one.
        std::filesystem::remove_all(folder.path / "app");
        server.setDescription(c.description);
        BootUp& gate = startRun(sim::AdIdPlugin::Options{});
        ASSERT_TRUE(run->runUntil([&] { return gate.isInit(); }));
        EXPECT_EQ(gate.isIBA(), c.iba);
        EXPECT_EQ(gate.getContentRating(), c.rating);
    }
}

TEST_F(BootUpTest, StoredConsentSettlesOnTheNextRunWithinAFewTicksWithoutPopups) {
    server.setDescription("onStart:' int_iba=1; int_agree=1; goto=game;'");
    BootUp& first = startRun(sim::AdIdPlugin::Options{});
    ASSERT_TRUE(run->runUntil([&] { return first.isInit(); }));
    ASSERT_EQ(server.descriptionRequests(), 1);

    BootUp& second = startRun(sim::AdIdPlugin::Options{});
    // Allows at most four ticks, so a run that went through the whole consent flow again would
    // fail here instead of just taking longer.
    for (int tick = 0; tick < 4 && acquired == 0; ++tick) {
        rt::HttpClient::current().poll(10);
        run->runtime->advanceFrames(1);
    }
    EXPECT_GE(acquired, 1);
    EXPECT_TRUE(second.isInit());
    EXPECT_TRUE(second.isIBA());
    EXPECT_EQ(server.descriptionRequests(), 1); // the stored description was used, no new one asked for
    EXPECT_EQ(PrivacyPolicy::INS().ctrl()->curPopUp()->numChildren(), 0); // no popup built
    EXPECT_TRUE(run->runtime->log().contains("\t\t\t[int_agree]:1"));
}

TEST_F(BootUpTest, WithoutTheExtensionTheIdIsMissingAndTheEngineStillWaitsForTheNextTick) {
    int received = 0;
    // The run is built by hand rather than with startRun, because the listener must be in place
    // before BootUp::init makes AdId; without the extension the event is sent during that call.
    run = std::make_unique<GateRun>(folder.path, server);
    AdId::events().addEventListener(AdId::IDFA_RECEIVED, [&](rt::Event&) { ++received; });
    BootUp& gate = BootUp::init();
    run->root->addChild(gate.self());
    EXPECT_EQ(received, 1); // sent while AdId was being made
    EXPECT_FALSE(AdId::isSupported());
    EXPECT_FALSE(AdId::instance().id().has_value());
    EXPECT_FALSE(gate.advertiserId().has_value());
    EXPECT_TRUE(run->runtime->log().contains("IDFA not supported"));
    EXPECT_FALSE(run->runtime->log().contains("initRoot"));
    run->runtime->advanceFrames(1);
    EXPECT_EQ(run->logCount("initRoot"), 1u);
    ASSERT_TRUE(run->runUntil([&] { return gate.isInit(); }));
    // Settling consent must not start the engine a second time, so the count stays at 1.
    EXPECT_EQ(run->logCount("initRoot"), 1u);
}

TEST_F(BootUpTest, TheSingletonsRefuseWrongUse) {
    run = std::make_unique<GateRun>(folder.path, server);
    // Turns the outcome of a call into text. Only logic errors are caught; another kind of
    // exception would leave the lambda and fail the test.
    auto message = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const std::logic_error& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    // These checks have to come before BootUp::init below, since instance() throws only as long as
    // nothing has been made.
    EXPECT_EQ(message([] { BootUp::instance(); }), "Call init method first");
    EXPECT_EQ(message([] { AdId::instance(); }), "Call init method first");
    EXPECT_EQ(message([] { rt::make<BootUp>(); }), "Instantiate with init() first");
    EXPECT_EQ(message([] { rt::make<AdId>(); }), "Instantiate with init() first");
    BootUp& gate = BootUp::init();
    EXPECT_EQ(&BootUp::init(), &gate);
    EXPECT_EQ(&BootUp::instance(), &gate);
    // Direct construction is still refused once the gate exists, so there can't be a second one
    // beside it.
    EXPECT_EQ(message([] { rt::make<BootUp>(); }), "Instantiate with init() first");
}

} // namespace
