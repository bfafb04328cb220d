#include "autoplay/ConsentPlayer.h"
#include "autoplay/AutoPlayer.h"

#include "BootUp.h"
#include "game/privacy/GateFixtures.h"
#include "game/privacy/elements/ElementFixtures.h"
#include "privacy/CtrlEU.h"
#include "privacy/PrivacyPolicy.h"

#include "runtime/events/Event.h"
#include "runtime/input/PointerInput.h"

#include <gtest/gtest.h>

using namespace game;
using game::test::GateRun;
using game::test::GateServer;

namespace {

// The popup that ends every description below: a privacy link first, a "later" button that leaves without
// consent, and the consent button the bot must choose. Which one it took shows in int_iba.
const std::string kConsentPopup = R"(
    popup_consent: {
      vec_bg: { defPic:'VecBgHoney', x:'-440', y:'-330', width:'880', height:'660' }
      btn_privacy: { text:'Privacy', x:'-380', y:'40', onPress:' goto=privacy;' }
      btn_later: { text:'Later', x:'-380', y:'190', onPress:' int_iba=0; int_agree=1; goto=game;' }
      btn_yes: { text:'Yes', x:'80', y:'190', onPress:' int_iba=1; int_agree=1; btnMainConsent=1; goto=game;' }
    })";

// A description whose first popup holds the input element and a button that takes its answer (a conditional
// block, closed by the ";" that makes it a complete command); another button before it leads away, so the bot must
// tell them apart.
std::string askingWith(const std::string& element, const std::string& takeAnswer) {
    return R"( onStart:' int_callback=null; int_iba=0;'
  popup_group: {
    popup_ask: {
      vec_bg: { defPic:'VecBgBlue', x:'-440', y:'-330', width:'880', height:'660' }
      )" + element +
           R"(
      btn_other: { text:'Another way', x:'-380', y:'200', onPress:' goto=popup_consent;' }
      btn_ok: { text:'OK', x:'80', y:'200', onPress:' )" +
           takeAnswer + R"(;' }
    })" + kConsentPopup +
           "\n  }\n";
}

struct ConsentPlayerTest : ::testing::Test {
    iotest::TempFolder folder;
    GateServer server;
};

// The gate starts the consent engine over the root as the game does, with the game's art and no main clip; the
// bot answers every popup through the pointer until consent is acquired.
TEST_F(ConsentPlayerTest, TheBotAnswersEachInputKindAndGivesConsent) {
    const std::string intoConsent = "goto=popup_consent;";
    struct Case {
        const char* name;
        std::string description;
        const char* key;
        rt::Value value;
    };
    const Case cases[] = {
        {"year wheel from the adult year",
         askingWith("scroll_year: { ageAdult:'18', x:'-130', y:'-160' }",
                    "if (scroll_year.yearMoved == true) [int_age=scroll_year.userAge; " + intoConsent + "]"),
         "int_age", rt::Value(ConsentPlayer::ADULT_AGE)},
        {"year wheel from an older year",
         askingWith("scroll_year: { ageAdult:'50', x:'-130', y:'-160' }",
                    "if (scroll_year.yearMoved == true) [int_age=scroll_year.userAge; " + intoConsent + "]"),
         "int_age", rt::Value(ConsentPlayer::ADULT_AGE)},
        {"digit keypad",
         askingWith("agebtns9_keys: { x:'-200', y:'-220' }",
                    "if (agebtns9_keys.correctValue == 1) [int_age=agebtns9_keys.userAge; " + intoConsent + "]"),
         "int_age", rt::Value(ConsentPlayer::ADULT_AGE)},
        {"age grid",
         askingWith("agebtns20_grid: { x:'-340', y:'-220' }",
                    "if (agebtns20_grid.correctValue == 1) [int_age=agebtns20_grid.userAge; " + intoConsent + "]"),
         "int_age", rt::Value(18)},
        {"parental product",
         askingWith("prtask_gate: { version:'1', x:'-260', y:'-170' }"
                    " ctrl_gate: { onEf:' if (prtask_gate.state == 1) [int_parental_check=1; goto=popup_consent;];' }",
                    "if (prtask_gate.state == 1) [int_parental_check=1; " + intoConsent + "]"),
         "int_parental_check", rt::Value(1)},
        {"parental missing term",
         askingWith("prtask_gate: { version:'2', x:'-260', y:'-170' }",
                    "if (prtask_gate.state == 1) [int_parental_check=1; " + intoConsent + "]"),
         "int_parental_check", rt::Value(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.path / "app");
        server.setDescription(c.description);
        GateRun run(folder.path, server);
        run.runtime->setSymbols(&test::gameArt());
        AutoPlayer bot(*run.runtime, {});
        bot.attach();
        int acquired = 0;
        BootUp& gate = BootUp::init();
        gate.addEventListener(BootUp::CONSENT_ACQUIRE, [&](rt::Event&) { ++acquired; });
        run.root->addChild(gate.self());

        ASSERT_TRUE(iotest::runUntil(
            *run.runtime, [&] { return acquired > 0; }, 60000));
        PrivacyPolicy& policy = PrivacyPolicy::INS();
        EXPECT_EQ(policy.appliedDescription(), c.description); // the service's popups, not the fallback
        EXPECT_EQ(policy.getGlobalValue(c.key), c.value);
        EXPECT_EQ(policy.getGlobalValue("int_agree"), rt::Value(1));
        EXPECT_EQ(policy.getGlobalValue("int_iba"), rt::Value(1)); // the consent button, not "later"
        EXPECT_FALSE(policy.ctrl()->ticking());
        EXPECT_EQ(acquired, 1);
        EXPECT_FALSE(run.runtime->pointer().buttonDown());
    }
}

// Nothing to answer while no popup shows: before the engine starts and once the popups have handed back.
TEST_F(ConsentPlayerTest, OnlyAPopupShownOnTheStageIsAnswered) {
    server.setDescription(askingWith("agebtns9_keys: { x:'-200', y:'-220' }", "goto=game;"));
    GateRun run(folder.path, server);
    run.runtime->setSymbols(&test::gameArt());
    EXPECT_EQ(ConsentPlayer::showing(run.runtime->stage()), nullptr);
    BootUp& gate = BootUp::init();
    run.root->addChild(gate.self());
    ASSERT_TRUE(run.runUntil([&] { return ConsentPlayer::showing(run.runtime->stage()) != nullptr; }));
    CtrlEU* popups = ConsentPlayer::showing(run.runtime->stage());
    std::optional<Play> play = ConsentPlayer().next(*popups);
    ASSERT_TRUE(play.has_value());
    ASSERT_NE(play->target, nullptr);
    EXPECT_EQ(play->target->name(), "b3"); // the first digit of the bot's age

    run.runtime->update([&] { run.root->removeChild(popups); });
    EXPECT_EQ(ConsentPlayer::showing(run.runtime->stage()), nullptr);
}

} // namespace
