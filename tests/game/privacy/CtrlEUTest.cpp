/*
 * Feeds popup descriptions to a CtrlEU as text and checks what they leave behind: the popup's
 * children, the element table, the stored file, the log and the count of returns to the game. The
 * fixture keeps the store in a temporary folder and puts the controller under a root clip on a
 * headless stage. The tests call parse, then drive the runtime by clicks, frames or time. Values
 * set by command lists are read through getVal from the live table and through storedTable from
 * the one on disk.
 */
#include "privacy/CtrlEU.h"

#include "PopupFixtures.h"
#include "privacy/ConsentTable.h"
#include "privacy/IPrivacyPanel.h"
#include "privacy/PrivacyPolicy.h"
#include "privacy/QuilPopup.h"

#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/io/LocalStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace game;
using game::test::ClipEf;
using game::test::CountingEf;
using game::test::TestElementFactory;

namespace {

std::vector<std::string> childNames(const rt::DisplayObjectContainer& container) {
    std::vector<std::string> names;
    for (const auto& child : container.children())
        names.push_back(child->name());
    return names;
}

std::vector<std::string> entryNames(const PopupElementTable& table) {
    std::vector<std::string> names;
    for (const auto& entry : table.entries())
        names.push_back(entry.first);
    return names;
}

// Records the container of each show call, so a test can check how often the panel was asked for
// and over what. The pointers are only compared, never owned.
struct RecordingPanel : IPrivacyPanel {
    std::vector<rt::DisplayObjectContainer*> shownOn;
    void show(rt::DisplayObjectContainer& container) override { shownOn.push_back(&container); }
    void hide() override {}
    void disposeScrolling() override {}
    void disposeLoading() override {}
};

// Members are destroyed in reverse order: the controller and root go before the runtime, and the
// runtime before the folder that holds its store.
struct CtrlEUTest : ::testing::Test {
    iotest::TempFolder folder;
    rt::HeadlessRuntime runtime;
    std::shared_ptr<rt::MovieClip> root = rt::make<rt::MovieClip>();
    std::shared_ptr<CtrlEU> ctrl;
    int closed = 0;

    // The store folder must be set before CtrlEU::make, because the controller takes its saved
    // description and table from the store when it is made. The callback counts how often control
    // goes back to the game.
    CtrlEUTest() {
        test::storeUnder(runtime, folder.path);
        runtime.stage().addChild(root);
        PrivacyPolicy::INS().allFormsClosedFun = [this] { ++closed; };
        ctrl = CtrlEU::make(std::make_shared<TestElementFactory>(), PrivacyPolicy::INS());
        root->addChild(ctrl);
    }

    // The value table as the local store's file holds it.
    ConsentTable storedTable() {
        // Opens a second store on the same file instead of using the shared one's data, so changes
        // that are still waiting in memory do not show here.
        rt::LocalStore reopened("quilEU", rt::LocalStore::getLocal("quilEU")->file());
        ConsentTable table;
        table.restore(reopened.data()["level"]);
        return table;
    }
    // Null means either that no entry has the name or that the entry is of another type. A popup
    // change takes the old elements out of the table, so look an element up again afterwards.
    template <class T> std::shared_ptr<T> element(const std::string& name) {
        for (const auto& [key, object] : ctrl->elements().entries())
            if (key == name) return std::dynamic_pointer_cast<T>(object);
        return nullptr;
    }
};

} // namespace

TEST_F(CtrlEUTest, InitialDescriptionSetsDefaultsAndLeavesBeforeParseReturns) {
    // Starts from a visible scale, so the 0 expected below can only come from parse.
    ctrl->btnMainConsent()->setScaleX(1);
    ctrl->parse(CtrlEU::INITIAL_DESCRIPTION);

    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(ctrl->getVal("int_agree").isNone());
    EXPECT_EQ(ctrl->getVal("int_iba"), rt::Value(1));
    EXPECT_EQ(ctrl->getVal("int_callback"), rt::Value(0)); // set, so leaving does not make a report due
    EXPECT_EQ(ctrl->btnMainConsent()->scaleX(), 0);
    EXPECT_FALSE(ctrl->ticking());
    EXPECT_EQ(ctrl->cover()->parent(), nullptr);

    // No time has been advanced since parse, so these values reached the file while the popups
    // were being left.
    ConsentTable stored = storedTable();
    EXPECT_EQ(stored.getVal("int_iba"), rt::Value(1));
    EXPECT_EQ(stored.getVal("int_parental_check"), rt::Value(0));
    EXPECT_EQ(rt::LocalStore::getLocal("quilEU")->data()["defaultSettingsData"],
              rt::Value(CtrlEU::INITIAL_DESCRIPTION));
}

TEST_F(CtrlEUTest, FirstPopupIsBuiltOverTheCoverOnTopOfTheHost) {
    // Added after the controller, so it lies above it until parse raises the controller to the
    // top.
    auto game = rt::make<rt::MovieClip>();
    root->addChild(game);
    ctrl->parse("onStart:' int_callback=0;' curPopUp.y:'5' popup_group: { popup_first: {"
                " ctrl_a: { x:'12', onStart:' int_age=ctrl_a.x;' }, clip_b: { mc.frameS:'3', visible:'false' } },"
                " popup_second: { ctrl_c: {} } }");

    EXPECT_EQ(root->getChildAt(root->numChildren() - 1), ctrl.get());
    ASSERT_EQ(ctrl->numChildren(), 2);
    EXPECT_EQ(ctrl->getChildAt(0), ctrl->cover().get());
    EXPECT_EQ(ctrl->getChildAt(1), ctrl->curPopUp().get());
    // Only the first popup of the group is built; the second is kept in popupGroup, which
    // therefore counts 2.
    EXPECT_EQ(childNames(*ctrl->curPopUp()), (std::vector<std::string>{"ctrl_a", "clip_b"}));
    EXPECT_EQ(entryNames(ctrl->elements()), (std::vector<std::string>{"this", "ctrl_a", "clip_b"}));
    EXPECT_EQ(ctrl->popupGroup().size(), 2u);
    EXPECT_EQ(ctrl->curPopUp()->y(), 5);
    EXPECT_EQ(ctrl->getVal("int_age"), rt::Value(12)); // the start list saw the parameter set before it
    EXPECT_EQ(element<ClipEf>("clip_b")->mc().currentFrame(), 3);
    // The text 'false' is not empty, and any non-empty text makes a boolean property true.
    EXPECT_TRUE(element<ClipEf>("clip_b")->visible());
    EXPECT_TRUE(ctrl->ticking());
    EXPECT_EQ(closed, 0);
}

TEST_F(CtrlEUTest, KeysThatCannotBeSetAreLoggedAndPassedOver) {
    // Each level has one unknown key followed by a good one, to show that the keys after a bad one
    // are still applied.
    const std::string group = "popup_group: { p: { ctrl_a: { bogus:'1', y:'3' } } }";
    ctrl->parse("nothing.here:'1', x:'7' " + group);

    EXPECT_TRUE(
        runtime.log().contains("\t!!!\t[CtrlEU]:mainParse: no parameter in element ''->" + group + " nothing.here"));
    EXPECT_EQ(ctrl->x(), 7);
    EXPECT_TRUE(runtime.log().contains("\t!!!\t[CtrlEU]:no parameter in element 'ctrl_a'->bogus"));
    EXPECT_EQ(element<QuilEf>("ctrl_a")->y(), 3);
}

TEST_F(CtrlEUTest, APressThatSaysGotoGameHandsControlBack) {
    ctrl->parse("popup_group: { p: { clip_ok: { x:'100', onPress:' int_agree=1; goto=game;' } } }");
    auto button = element<ClipEf>("clip_ok");
    ASSERT_TRUE(button);
    // The point is converted to stage coordinates because x:'100' moves the element; a click at
    // its local point would miss that shift.
    rt::Point centre = button->localToGlobal({50, 25});
    runtime.click(centre.x, centre.y);

    EXPECT_TRUE(button->clicked());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ctrl->getVal("int_agree"), rt::Value(1));
    EXPECT_EQ(ctrl->getVal("int_callback"), rt::Value(1)); // was null: a report is due now
    EXPECT_EQ(storedTable().getVal("int_callback"), rt::Value(1));
    EXPECT_EQ(ctrl->cover()->parent(), nullptr);
    EXPECT_EQ(ctrl->curPopUp()->numChildren(), 0);
    // Leaving empties the popup but keeps the popup clip, the controller on its parent and the
    // "this" entry, so a later popup can be shown with the same objects.
    EXPECT_EQ(entryNames(ctrl->elements()), (std::vector<std::string>{"this"}));
    EXPECT_FALSE(ctrl->ticking());
    EXPECT_EQ(ctrl->parent(), root.get());
    EXPECT_EQ(ctrl->curPopUp()->parent(), ctrl.get());
}

TEST_F(CtrlEUTest, PerFramePassRunsOnlyTheListsOfThePopupShown) {
    ctrl->parse("popup_group: { popup_a: {"
                " ctrl_go: { onEf:' if (ctrl_go.clicked == true) [goto=popup_b;];' },"
                " count_a: { onEf:' count_a.hits=1;' } },"
                " popup_b: { count_b: { onEf:' count_b.hits=1;' } } }");
    // The shared pointer keeps the element alive after its popup is gone, so its counter can still
    // be read below.
    auto countA = element<CountingEf>("count_a");
    runtime.advanceFrames(3);
    // Each frame assigns 1, yet hits reads 3: the element counts assignments and does not store
    // the value.
    EXPECT_EQ(countA->hits, 3);

    ctrl->setElementProperty("ctrl_go", "clicked", rt::Value(true));
    runtime.advanceFrames(1);
    // ctrl_go changed the popup in this tick: count_a left it before its turn, count_b came after the walk began.
    auto countB = element<CountingEf>("count_b");
    ASSERT_TRUE(countB);
    EXPECT_EQ(countA->hits, 3);
    EXPECT_EQ(countB->hits, 0);
    // From the next tick on, the new popup's list runs once a frame: 0 + 2 = 2.
    runtime.advanceFrames(2);
    EXPECT_EQ(countB->hits, 2);
    EXPECT_EQ(countA->hits, 3);
}

TEST_F(CtrlEUTest, TwoElementsOfOneNameAreBothShownAndCommandsReachTheLater) {
    ctrl->parse("popup_group: { p: { ctrl_a: { x:'1' }, ctrl_a: { x:'2' }, ctrl_b: { onStart:' ctrl_a.y=7;' } } }");
    // Both ctrl_a elements become children, but the table has a single entry for the name, and it
    // points to the later one. So ctrl_b's command sets y on child 1 and leaves child 0 at 0.
    ASSERT_EQ(ctrl->curPopUp()->numChildren(), 3);
    EXPECT_EQ(ctrl->curPopUp()->getChildAt(0)->y(), 0);
    EXPECT_EQ(ctrl->curPopUp()->getChildAt(1)->x(), 2);
    EXPECT_EQ(ctrl->curPopUp()->getChildAt(1)->y(), 7);
    EXPECT_EQ(entryNames(ctrl->elements()), (std::vector<std::string>{"this", "ctrl_a", "ctrl_b"}));
}

TEST_F(CtrlEUTest, BuildingAPopupStopsWhereItCannotGoOn) {
    // In each case the elements after the stopping point must be absent. The children listed are
    // what the popup holds once parse returns, and a null logLine means that the log is not
    // checked.
    struct Case {
        const char* group;
        std::vector<std::string> children;
        int closed;
        const char* logLine;
    } cases[] = {
        {"popup_group: { p: { ctrl_a: {}, zzz_b: {}, ctrl_c: {} } }",
         {"ctrl_a"},
         0,
         "\t!!!\t[CtrlEU]:no element kind for 'zzz_b'"},
        {"popup_group: { p: { ctrl_a: {}, plain: {}, ctrl_c: {} } }", {"ctrl_a"}, 0, nullptr},
        // A start list that shows another popup: the rest of the first one is not built into the second.
        {"popup_group: { p: { ctrl_a: { onStart:' goto=q;', x:'5' }, ctrl_z: {} }, q: { ctrl_q: {} } }",
         {"ctrl_q"},
         0,
         nullptr},
        {"popup_group: { p: { ctrl_a: { onStart:' goto=game;' }, ctrl_z: {} } }", {}, 1, nullptr},
    };
    // The cases share one controller, so each parse also has to clear what the case before it
    // built. Only the closed counter is reset by hand.
    for (const auto& c : cases) {
        closed = 0;
        ctrl->parse(c.group);
        EXPECT_EQ(childNames(*ctrl->curPopUp()), c.children) << c.group;
        EXPECT_EQ(closed, c.closed) << c.group;
        if (c.logLine) {
            EXPECT_TRUE(runtime.log().contains(c.logLine)) << c.group;
        }
    }
    // The last case leaves for the game, so no element of an earlier popup may remain in the
    // table.
    EXPECT_EQ(element<QuilEf>("ctrl_a"), nullptr);
}

TEST_F(CtrlEUTest, AMissingPopupLeavesAnEmptyPopupOverTheCover) {
    ctrl->gotoPopup("p"); // nothing parsed yet: nothing happens
    EXPECT_EQ(ctrl->cover()->parent(), nullptr);

    ctrl->setVal("int_agree", rt::Value(0));
    ctrl->parse("popup_group: { p: { ctrl_a: {} } }");
    // The old popup is cleared although the new name is not found, so ctrl_a is gone while the
    // cover and the ticking stay.
    ctrl->gotoPopup("nope");
    EXPECT_TRUE(runtime.log().contains("\t!!!\t[CtrlEU]:findBody >> no key in arr "));
    EXPECT_EQ(ctrl->curPopUp()->numChildren(), 0);
    EXPECT_EQ(ctrl->cover()->parent(), ctrl.get());
    EXPECT_TRUE(ctrl->ticking());
}

TEST_F(CtrlEUTest, WithConsentSettledTheMenuButtonsOpenThePopupsAndThePanel) {
    auto panel = std::make_shared<RecordingPanel>();
    PrivacyPolicy::INS().setPanel(panel);
    // Consent must be settled before parse: the group is then stored without being shown, and the
    // popups wait for the menu button.
    ctrl->setVal("int_agree", rt::Value(1));
    ctrl->parse("popup_group: { popup_parents_flag: { ctrl_a: { onPress:' goto=privacy;' } } }");
    EXPECT_EQ(ctrl->popupGroup().size(), 1u);
    EXPECT_EQ(ctrl->cover()->parent(), nullptr);
    EXPECT_FALSE(ctrl->ticking());
    EXPECT_EQ(ctrl->defaultSettingsData(), CtrlEU::INITIAL_DESCRIPTION); // only kept while consent is open

    // The button shows popup_parents_flag and sets int_from_menu, which tells this opening from
    // one made by parse.
    ctrl->btnMainConsent()->dispatchEvent(rt::MouseEvent(rt::MouseEvent::MOUSE_DOWN));
    EXPECT_EQ(ctrl->getVal("int_from_menu"), rt::Value(1));
    EXPECT_EQ(childNames(*ctrl->curPopUp()), (std::vector<std::string>{"ctrl_a"}));
    EXPECT_TRUE(ctrl->ticking());

    // The panel is asked for twice, first by the element's goto=privacy and then by the menu
    // button, both times over the controller itself.
    element<QuilEf>("ctrl_a")->dispatchEvent(rt::MouseEvent(rt::MouseEvent::MOUSE_DOWN));
    ctrl->btnMainPrivacy()->dispatchEvent(rt::MouseEvent(rt::MouseEvent::MOUSE_DOWN));
    EXPECT_EQ(panel->shownOn, (std::vector<rt::DisplayObjectContainer*>{ctrl.get(), ctrl.get()}));
    EXPECT_EQ(childNames(*ctrl->curPopUp()), (std::vector<std::string>{"ctrl_a"})); // the popup stays
}

TEST_F(CtrlEUTest, EachParseStretchesThePopupOnceMore) {
    // The screen ratio is 2000 / 1000 = 2, which is the divisor in the expected horizontal scale.
    runtime.stage().setScreenSize(2000, 1000);
    PrivacyPolicy::INS().popupSize = 1.19;
    const double aspect = 1024.0 / 680;
    ctrl->setAspectStageWH(aspect);
    ctrl->popupXY(10, 0);

    ctrl->parse("");
    // First pass: scaleY is 1.19, scaleX is 1.19 * 1.5059 / 2 = 0.896, and x is 10 * 0.896 = 8.96.
    double scaleY = 1.19, scaleX = 1.19 * aspect / 2, x = 10 * scaleX;
    EXPECT_DOUBLE_EQ(ctrl->curPopUp()->scaleY(), scaleY);
    EXPECT_DOUBLE_EQ(ctrl->curPopUp()->scaleX(), scaleX);
    EXPECT_DOUBLE_EQ(ctrl->curPopUp()->x(), x);

    // The factors apply to the current values, not to the original ones: scaleY becomes 1.19 *
    // 1.19 = 1.4161, scaleX about 1.0662, and x about 8.96 * 1.0662 = 9.55.
    ctrl->parse("");
    scaleY *= 1.19;
    scaleX = scaleY * aspect / 2;
    EXPECT_DOUBLE_EQ(ctrl->curPopUp()->scaleY(), scaleY);
    EXPECT_DOUBLE_EQ(ctrl->curPopUp()->scaleX(), scaleX);
    EXPECT_DOUBLE_EQ(ctrl->curPopUp()->x(), x * scaleX);
}

TEST_F(CtrlEUTest, TheNextRunStartsFromTheStoredDescriptionAndTable) {
    const std::string description = "onStart:' int_age=9; str_country=str_FR; goto=game;'";
    ctrl->parse(description);
    {
        // A second runtime on the same folder plays the next start of the game. It is declared
        // before the controllers made in this block, so it outlives them.
        rt::HeadlessRuntime next;
        test::storeUnder(next, folder.path);
        auto loaded = CtrlEU::make(std::make_shared<TestElementFactory>(), PrivacyPolicy::INS());
        EXPECT_EQ(loaded->defaultSettingsData(), description);
        EXPECT_EQ(loaded->getVal("int_age"), rt::Value(9));
        // The right-hand side str_FR is stored as the text "FR", without its prefix.
        EXPECT_EQ(loaded->getVal("str_country"), rt::Value("FR"));
        EXPECT_EQ(CtrlEU::INS(), loaded);

        // With false as the last argument the stored description and table are passed over,
        // although the file still holds both.
        auto fresh = CtrlEU::make(std::make_shared<TestElementFactory>(), PrivacyPolicy::INS(), false);
        EXPECT_EQ(fresh->defaultSettingsData(), CtrlEU::INITIAL_DESCRIPTION);
        EXPECT_TRUE(fresh->getVal("int_age").isNone());
        // INS follows the controller made last, so making another one changes what INS returns.
        EXPECT_EQ(CtrlEU::INS(), fresh);
    }
}

// Saves are gathered: the many saves of one update are one write after it, the popups' leaving writes at once, and
// a description already stored as it is is not written again (each write replaces the file, so its identity tells).
TEST_F(CtrlEUTest, SavesOfOneUpdateAreOneWriteAndAnUnchangedDescriptionIsNotRewritten) {
    const auto file = rt::LocalStore::getLocal("quilEU")->file();
    std::string saves;
    // The many save commands stand in one start list, so they all fall within a single update.
    for (int i = 0; i < 7000; ++i)
        saves += " save=;";
    const std::string description = "onStart:' int_iba=0;" + saves + "' popup_group: { p: { ctrl_a: {} } }";
    ctrl->parse(description);
    // The file exists by now but lacks int_iba, since the gathered save waits for time to advance.
    EXPECT_TRUE(storedTable().getVal("int_iba").isNone()) << "not written inside the update";
    runtime.advanceTime(1);
    EXPECT_EQ(storedTable().getVal("int_iba").toText(), "0");
    // Gives the file's inode number, or -1 if the file cannot be read. An equal number before and
    // after means that no write replaced the file.
    auto written = [&] {
        struct stat info {};
        return ::stat(file.c_str(), &info) == 0 ? static_cast<long long>(info.st_ino) : -1LL;
    };
    const long long before = written();
    runtime.advanceTime(100);
    EXPECT_EQ(written(), before) << "nothing left to write";

    // The same description again, as the next start's request would bring it: no write.
    auto again = CtrlEU::make(std::make_shared<TestElementFactory>(), PrivacyPolicy::INS());
    again->parse("popup_group: { p: { ctrl_a: {} } }");
    // Read without advancing time: a new description is written during parse and does not wait as
    // the table's saves do.
    const long long afterOther = written();
    EXPECT_NE(afterOther, before) << "a new description is stored";
    again->parse("popup_group: { p: { ctrl_a: {} } }");
    EXPECT_EQ(written(), afterOther);

    // Leaving writes before the game goes on.
    again->setVal("int_agree", rt::Value(1));
    again->gotoPopup("game");
    EXPECT_EQ(storedTable().getVal("int_agree").toText(), "1");
}

// The runtime is scaled down and centred on the stage as the controller places it: the cover still lies over the
// whole stage, so nothing beside a popup (the settings button in its corner) stays undimmed or takes a press.
TEST_F(CtrlEUTest, TheCoverLiesOverTheWholeStage) {
    // The shield lies at the bottom of the root, in the stage's corner, and would count any click
    // that the cover lets through.
    int shieldPresses = 0;
    auto shield = rt::make<rt::Sprite>();
    shield->graphics().beginFill(0x00FF00);
    shield->graphics().drawRect(0, 0, 80, 80);
    shield->graphics().endFill();
    shield->addEventListener(rt::MouseEvent::CLICK, [&](rt::Event&) { ++shieldPresses; });
    root->addChildAt(shield, 0);
    // About 0.885. At this scale alone the cover's art would begin at 512 - 512 * 0.885 = 59
    // across and 340 - 340 * 0.885 = 39 down, leaving the corner at (20, 20) bare.
    const double scale = 680 / 768.0;
    ctrl->setScaleX(scale);
    ctrl->setScaleY(scale);
    ctrl->setX(512);
    ctrl->setY(340);
    // The cover's art: a dim rectangle drawn around the runtime's centre.
    ctrl->cover()->graphics().beginFill(0x2A1810, 0.72);
    ctrl->cover()->graphics().drawRect(-512, -340, 2048, 1360);
    ctrl->cover()->graphics().endFill();

    ctrl->parse("popup_group: { p: { ctrl_a: {} } }");
    // Measured in stage coordinates, so the controller's scale and position are included. The half
    // pixel of tolerance allows for rounding in the fit.
    const rt::Rectangle covered = ctrl->cover()->getBounds(&runtime.stage());
    EXPECT_NEAR(covered.x, 0, 0.5);
    EXPECT_NEAR(covered.y, 0, 0.5);
    EXPECT_NEAR(covered.width, 1024, 0.5);
    EXPECT_NEAR(covered.height, 680, 0.5);
    runtime.click(20, 20);
    EXPECT_EQ(shieldPresses, 0);
}
