#include "game/publisher/PublisherFixture.h"

#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/input/KeyInput.h"

#include <gtest/gtest.h>

using game::QuilLora;
using publishertest::PublisherTest;

namespace {

class QuilLoraKeysTest : public PublisherTest {
protected:
    QuilLoraKeysTest() {
        // The leave screen's listener, at the game's own priority, made before the client starts.
        m_run->stage().addEventListener(rt::KeyboardEvent::KEY_DOWN, [this](rt::Event&) { ++m_leaveScreenKeys; });
        // The other listener is already on the stage here. At equal priority it would run first,
        // so a count of 0 shows that the client's listener runs ahead of it and stops the event.
        startAnswered();
        QuilLora::DISPACHER().addEventListener(QuilLora::MOREAPPS_DISMISSED, [this](rt::Event&) { ++m_dismissed; });
    }

    int m_leaveScreenKeys = 0;
    int m_dismissed = 0;
};

TEST_F(QuilLoraKeysTest, BackAndMenuCloseAVisibleScreenAheadOfTheLeaveScreen) {
    struct Case {
        uint32_t key;
        bool screenVisible;
        bool defaultAllowed;
        int leaveScreenKeys;
        int dismissed;
    };
    // BACK never allows the default action, even with the screen hidden, while MENU and SEARCH do.
    // SEARCH passes through and leaves a visible screen open.
    const Case cases[] = {
        {rt::Keyboard::BACK, false, false, 1, 0}, {rt::Keyboard::BACK, true, false, 0, 1},
        {rt::Keyboard::MENU, false, true, 1, 0},  {rt::Keyboard::MENU, true, true, 0, 1},
        {rt::Keyboard::SEARCH, true, true, 1, 0},
    };
    for (const Case& c : cases) {
        m_leaveScreenKeys = m_dismissed = 0;
        m_screen->visible = c.screenVisible;
        bool allowed = m_run->keys().keyDown(c.key);
        EXPECT_EQ(allowed, c.defaultAllowed) << c.key << " " << c.screenVisible;
        EXPECT_EQ(m_leaveScreenKeys, c.leaveScreenKeys) << c.key << " " << c.screenVisible;
        EXPECT_EQ(m_dismissed, c.dismissed) << c.key << " " << c.screenVisible;
        EXPECT_EQ(m_screen->visible, c.screenVisible && c.key == rt::Keyboard::SEARCH);
    }
    EXPECT_FALSE(m_run->app().exitRequested());
}

TEST_F(QuilLoraKeysTest, HideClosesTheScreenOnceAndAnswersFalse) {
    m_screen->visible = true;
    EXPECT_FALSE(QuilLora::hide());
    EXPECT_FALSE(QuilLora::hide());
    EXPECT_EQ(m_dismissed, 1);
    // The second call finds no screen to dismiss but still takes down the banner.
    EXPECT_EQ(m_banner->removals, 2);
}

TEST_F(QuilLoraKeysTest, FocusNoticesTellWhetherTheAppIsInTheBackground) {
    m_run->deactivate();
    EXPECT_TRUE(QuilLora::appDeactivatedNow());
    m_run->activate();
    EXPECT_FALSE(QuilLora::appDeactivatedNow());
}

} // namespace
