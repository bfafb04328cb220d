#include "game/publisher/PublisherFixture.h"

#include "runtime/sdl/NetworkWatch.h"

#include <gtest/gtest.h>

using game::QuilLora;
using publishertest::PublisherTest;

namespace {

constexpr const char* kAuth = "getAuth/index";

// A start whose auth fails (the service was unreachable or answered nothing useful) is tried again in the same run
// once the desktop's network watch raises its notice, here from the fallback's first pause.
TEST_F(PublisherTest, AFailedFirstAuthIsRetriedOnTheDesktopsNetworkNotice) {
    rt::NetworkWatch watch(*m_run, rt::NetworkWatch::Source::Fallback);
    start();
    ASSERT_TRUE(waitForRequests(kAuth, 1));
    advance(1000);
    EXPECT_NE(QuilLora::masterId(), 77);

    m_service.answer(kAuth, R"({"success":true,"master_id":77,"banners":{"total":0,"games":[]},
                               "moreapps":{"total":0,"games":[]}})");
    advance(rt::NetworkWatch::kFallbackFirstMs - 2000);
    EXPECT_EQ(m_service.count(kAuth), 1u);
    advance(2000);
    ASSERT_TRUE(waitForRequests(kAuth, 2));
    advance(100);
    EXPECT_EQ(QuilLora::masterId(), 77);
}

} // namespace
