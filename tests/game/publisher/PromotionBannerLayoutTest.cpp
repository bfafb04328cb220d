/*
 * Builds the promotion banner through the fixture and compares where its parts land with
 * hand-computed numbers, for both layouts and both orientations. A build uses up the waiting
 * campaign, so each table loop first waits until the next one has arrived. The remaining tests
 * cover a type that matches neither orientation and what is left once the banner is hidden.
 */
#include "game/publisher/BannerFixture.h"

#include "publisher/construct/BannerLayout1.h"

#include <gtest/gtest.h>

using bannertest::BannerTest;
using game::QuilLora;

namespace {

class PromotionBannerLayoutTest : public BannerTest {};

TEST_F(PromotionBannerLayoutTest, LayoutOnePutsThreeIconsInTheMiddleOfTheIconArea) {
    struct Case {
        const char* type;
        double cw, ch, ts;
        double size;
        // Three icons and four equal gaps fill the area's length, so first is (length - 3 * size)
        // / 4, stride is size plus that gap, and across is (depth - size) / 2. For 742 by 264 with
        // size 100 this gives 442 / 4 = 110.5, then 210.5 and 82. In the 200 wide area a size of
        // 100 does not fit three times, so (200 - 5) / 3 = 65 is used.
        double first, stride, across;
    };
    // Sizes: 0 lets the banner choose (area less the margin, in three); a size above the area's depth is cut to it.
    const Case cases[] = {
        {"horizontal", 742, 264, 0, 737.0 / 3, 1.25, 737.0 / 3 + 1.25, (264 - 737.0 / 3) / 2},
        {"horizontal", 742, 200, 0, 200, 35.5, 235.5, 0},
        {"horizontal", 742, 264, 100, 100, 110.5, 210.5, 82},
        {"horizontal", 200, 264, 100, 65, 1.25, 66.25, 99.5},
        {"vertical", 264, 742, 242, 242, 4, 246, 11},
    };
    startWithGames(3, R"("banner_version":1,)");
    m_service.answer("campaign/view", bannertest::campaign(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.cw) + "x" + std::to_string(c.ch));
        // Without a waiting campaign the build below would construct nothing and leave no parts to
        // check.
        ASSERT_TRUE(waitFor([] { return !QuilLora::dataNextLoaded().isNone(); }));
        build(c.type, 30, 40, 780, 300, 20, 25, c.cw, c.ch, c.ts);
        const game::BannerParts& parts = m_display->parts();
        ASSERT_TRUE(parts.back);
        EXPECT_EQ(parts.back->parent(), m_root.get());
        EXPECT_EQ(std::make_pair(parts.back->x(), parts.back->y()), std::make_pair(30.0, 40.0));
        EXPECT_EQ(std::make_pair(parts._thumbsContainer->x(), parts._thumbsContainer->y()), std::make_pair(20.0, 25.0));
        // The layout writes the size it settled on back to the shared parameters: the first case
        // passes 0 and reads about 245.67 here.
        EXPECT_NEAR(QuilLora::params()->thumb_size, c.size, 1e-9);
        ASSERT_EQ(parts.icons.size(), 3u);
        bool horizontal = std::string(c.type) == "horizontal";
        for (int k = 0; k < 3; ++k) {
            const game::Frame1& icon = *parts.icons[k];
            EXPECT_EQ(icon.parent(), parts._thumbsContainer.get()) << k;
            EXPECT_NEAR(horizontal ? icon.x() : icon.y(), c.first + k * c.stride, 1e-9) << k;
            EXPECT_NEAR(horizontal ? icon.y() : icon.x(), c.across, 1e-9) << k;
        }
        // The background of the orientation lies under the icons; both take the banner's size.
        const auto& shown = horizontal ? parts.bgH : parts.bgV;
        EXPECT_EQ(parts.back->getChildIndex(shown.get()), 0);
        EXPECT_NEAR(parts.bgH->width(), 780, 1e-9);
        EXPECT_NEAR(parts.bgV->height(), 300, 1e-9);
    }
}

TEST_F(PromotionBannerLayoutTest, LayoutOneReportsItsCampaignAndRefusesAnUnknownType) {
    startWithGames(3, R"("banner_version":1,)");
    // An unmatched type stops only the drawing: the root stays empty, while the impression still
    // goes out with all three games.
    build("diagonal", 0, 0, 780, 300, 20, 20, 742, 264);
    EXPECT_EQ(logCount(game::BannerLayout1::TYPE_ERROR), 1);
    EXPECT_EQ(m_root->numChildren(), 0);
    ASSERT_TRUE(waitForRequests("sendData/impression", 1));
    EXPECT_EQ(m_service.requests("sendData/impression")[0].param("id_campaigns"), "1_20,2_21,3_22");
    // The request for the next campaign still went out.
    EXPECT_TRUE(waitForRequests("campaign/view", 1));
}

TEST_F(PromotionBannerLayoutTest, LayoutTwoScalesAndAlignsTheArtClip) {
    struct Case {
        const char* type;
        int align;
        double x, y, scale;
    };
    // The clip counts as 290 by 240 with its origin at the middle of its top edge. Vertical
    // banners fit its width into 264, so v is about 0.910 and bottom alignment puts y at 780 -
    // 218.5 = 561.5. With h = 1.265, left alignment puts x at half the scaled width, about 183.4.
    const double v = 264.0 / 290, h = 264 * 1.15 / 240;
    const Case cases[] = {
        {"vertical", -1, 150, 0, v},
        {"vertical", 0, 150, 390 - 120 * v, v},
        {"vertical", 1, 150, 780 - 240 * v, v},
        {"horizontal", -1, 145 * h, 0, h},
        {"horizontal", 0, 390, 0, h},
        {"horizontal", 1, 780 - 145 * h, 0, h},
    };
    startWithGames(3);
    m_service.answer("campaign/view", bannertest::campaign(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.align));
        ASSERT_TRUE(waitFor([] { return !QuilLora::dataNextLoaded().isNone(); }));
        QuilLora::initWithData(kKey, 2, c.align);
        bool vertical = std::string(c.type) == "vertical";
        build(c.type, 0, 0, vertical ? 300 : 780, vertical ? 780 : 300, 18, 28, 264, 264);
        rt::MovieClip* mc = m_display->layout2().bannerMc();
        ASSERT_TRUE(mc);
        EXPECT_EQ(mc->parent(), m_display->parts().back.get());
        EXPECT_NEAR(mc->x(), c.x, 1e-6);
        EXPECT_NEAR(mc->y(), c.y, 1e-6);
        EXPECT_NEAR(mc->scaleX(), c.scale, 1e-6);
        EXPECT_NEAR(mc->scaleY(), c.scale, 1e-6);
        rt::Rectangle box = mc->getBounds(m_root.get());
        if (vertical && c.align == 1) {
            EXPECT_NEAR(box.y + box.height, 780, 1e-6);
        }
    }
}

TEST_F(PromotionBannerLayoutTest, HideTakesTheBannerDownAndKeepsTheArtClip) {
    startWithGames(3);
    build("horizontal", 0, 0, 780, 300, 20, 20, 742, 264);
    // This raw pointer is read again after hide, which relies on the layout keeping the clip alive
    // and only detaching it from the stage.
    rt::MovieClip* mc = m_display->layout2().bannerMc();
    ASSERT_TRUE(mc && mc->stage());
    QuilLora::hide();
    EXPECT_FALSE(m_display->built());
    EXPECT_EQ(m_root->numChildren(), 0);
    EXPECT_TRUE(m_display->parts().icons.empty());
    EXPECT_FALSE(mc->stage());
    EXPECT_FALSE(mc->getChildByNameAs<rt::MovieClip>("bee")->isPlaying());
    // A show without a waiting campaign builds nothing.
    build("horizontal", 0, 0, 780, 300, 20, 20, 742, 264);
    EXPECT_FALSE(m_display->built());
}

} // namespace
