/*
 * Checks how a popup element runs its property lists and in what order a popup container drops its
 * children. The fixture sets up storage, creates the controller, then puts one element on the
 * stage; lists set on that element act on the controller's value table, so results are read back
 * through getVal.
 */
#include "privacy/QuilEf.h"

#include "PopupFixtures.h"
#include "privacy/CtrlEU.h"
#include "privacy/PrivacyPolicy.h"
#include "privacy/QuilPopup.h"

#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

struct QuilEfTest : ::testing::Test {
    iotest::TempFolder folder;
    rt::HeadlessRuntime runtime;
    std::shared_ptr<CtrlEU> ctrl;
    std::shared_ptr<test::ClipEf> element = rt::make<test::ClipEf>();

    QuilEfTest() {
        test::storeUnder(runtime, folder.path);
        ctrl = CtrlEU::make(std::make_shared<test::TestElementFactory>(), PrivacyPolicy::INS(), false);
        runtime.stage().addChild(element);
    }
};

} // namespace

TEST_F(QuilEfTest, PressesOnTheElementOrItsChildrenRunThePressListUntilDisposed) {
    element->setProperty("onPress", rt::Value(" int_age=int_age; int_coppa=1;"));
    EXPECT_FALSE(element->clicked());

    // Dispatched on the inner clip rather than the element, so it counts as a press on a child.
    element->mc().dispatchEvent(rt::MouseEvent(rt::MouseEvent::MOUSE_DOWN));
    EXPECT_TRUE(element->clicked());
    EXPECT_EQ(ctrl->getVal("int_coppa"), rt::Value(1));

    // Back to 0, or the 1 left by the first press would satisfy the later check.
    ctrl->setVal("int_coppa", rt::Value(0));
    element->dispatchEvent(rt::MouseEvent(rt::MouseEvent::MOUSE_UP)); // a release is no press
    EXPECT_EQ(ctrl->getVal("int_coppa"), rt::Value(0));
    runtime.press(50, 25);
    EXPECT_EQ(ctrl->getVal("int_coppa"), rt::Value(1));

    ctrl->setVal("int_coppa", rt::Value(0));
    element->dispose();
    // Ends the press still held from before dispose, so the next one is a new press.
    runtime.release(50, 25);
    runtime.press(50, 25);
    EXPECT_EQ(ctrl->getVal("int_coppa"), rt::Value(0));
}

TEST_F(QuilEfTest, StartListsRunAtOnceAndEfListsAreKept) {
    element->setProperty("onStart", rt::Value(" int_age=4; int_iba=0;"));
    EXPECT_EQ(ctrl->getVal("int_age"), rt::Value(4));
    // A start list is used up when set and reads back as nothing, unlike the onEf list below.
    EXPECT_EQ(element->getProperty("onStart"), std::nullopt);

    element->setProperty("onEf", rt::Value("tr=int_age;"));
    EXPECT_EQ(element->getProperty("onEf"), rt::Value("tr=int_age;"));
    EXPECT_EQ(element->onEf(), "tr=int_age;");
}

TEST_F(QuilEfTest, ThePopupContainerTakesItsChildrenOffTopmostFirst) {
    auto popup = rt::make<QuilPopup>();
    std::vector<std::string> removed;
    for (const char* name : {"a", "b", "c"}) {
        auto child = rt::make<QuilEf>();
        child->setName(name);
        child->addEventListener(rt::Event::REMOVED, [&removed, name](rt::Event& e) {
            // Counts a child's own removal only, not one passing up from something inside it.
            if (e.target() == e.currentTarget()) removed.push_back(name);
        });
        popup->addChild(child);
    }
    popup->dispose();
    EXPECT_EQ(popup->numChildren(), 0);
    EXPECT_EQ(removed, (std::vector<std::string>{"c", "b", "a"}));
}
