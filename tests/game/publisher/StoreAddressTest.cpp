// Store addresses come from the service's answers (and, for the more-games list, from records other games wrote):
// a tap in the more-games screen and a tap on a banner icon open only web and store addresses, and report the
// click either way.

#include "game/publisher/PublisherFixture.h"

#include "publisher/construct/Frame1.h"

#include "runtime/events/MouseEvent.h"

#include <gtest/gtest.h>

using game::QuilLora;
using publishertest::PublisherTest;

namespace {

const std::pair<const char*, bool> kAddresses[] = {
    {"https://store.example/app?id=1", true},
    {"HTTP://store.example/app", true},
    {"market://details?id=com.example.game", true},
    {"itms-apps://apps.example/app/id123", true},
    {"file:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"intent://scan/#Intent;scheme=zxing;end", false},
    {"content://com.example.provider/secret", false},
    {"https://store.example/a b", false},
    {"", false},
};

class StoreAddressTest : public PublisherTest {
protected:
    StoreAddressTest() {
        setConsent(true, "ad-1");
        startAnswered();
    }
};

TEST_F(StoreAddressTest, MoreGamesTapsOpenOnlyWebAndStoreAddresses) {
    size_t reports = 0;
    for (const auto& [address, allowed] : kAddresses) {
        m_opened.clear();
        m_screen->click(5, 11, address);
        EXPECT_EQ(m_opened, allowed ? std::vector<std::string>{address} : std::vector<std::string>{}) << address;
        EXPECT_TRUE(waitForRequests("sendData/moreappsClick", ++reports)) << address;
    }
}

TEST_F(StoreAddressTest, BannerTapsOpenOnlyWebAndStoreAddresses) {
    size_t reports = 0;
    for (const auto& [address, allowed] : kAddresses) {
        m_opened.clear();
        auto icon = game::Frame1::create("20", "i.png", QuilLora::udid(), "3", address, 77, 120);
        rt::MouseEvent release(rt::MouseEvent::MOUSE_UP);
        icon->dispatchEvent(release);
        EXPECT_EQ(m_opened, allowed ? std::vector<std::string>{address} : std::vector<std::string>{}) << address;
        EXPECT_TRUE(waitForRequests("sendData/click", ++reports)) << address;
    }
}

} // namespace
