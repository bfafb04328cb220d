/*
 * Places a Quillora clip and checks the banner it asks QuilLora for, then shows one directly
 * through QuilLoraLeaveBanner. Placing a clip fills the shared QuilLora::params() at once, while
 * the display is built only after BANNER_BUILD_DELAY_MS, so the tests advance the run's clock
 * before they look at m_display.
 */
#include "game/publisher/BannerFixture.h"

#include "publisher/construct/QuilLoraLeaveBanner.h"

#include <gtest/gtest.h>

using bannertest::BannerTest;
using game::QuilLora;

namespace {

class QuilloraClipTest : public BannerTest {};

TEST_F(QuilloraClipTest, APlacedClipAsksForABannerOfItsShapeAndTakesItDownWhenItLeaves) {
    struct Case {
        double scaleX, scaleY;
        const char* type;
        double cx, cy, cw, ch, ts;
    };
    // The button spans 780 × 300: at half size the area is 390 × 150, so the horizontal design values halve; at
    // 195 × 300 it is vertical, its design values scaled by 195 / 300 across and 300 / 780 down, rounded down.
    const Case cases[] = {
        {0.5, 0.5, "horizontal", 10, 10, 371, 132, 121},
        {0.25, 1, "vertical", 11, 10, 171, 285, 93},
    };
    startWithGames(3);
    m_service.answer("campaign/view", bannertest::campaign(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto holder = rt::make<rt::Sprite>();
        holder->setName("holder");
        auto clip = m_library->createAs<game::Quillora>(game::Quillora::SYMBOL);
        ASSERT_TRUE(clip);
        clip->setScaleX(c.scaleX);
        clip->setScaleY(c.scaleY);
        holder->addChild(clip);
        m_root->addChild(holder);
        const game::BannerParams& p = *QuilLora::params();
        EXPECT_EQ(p.type, c.type);
        EXPECT_EQ((std::vector<double>{p.x, p.y, p.cont_x, p.cont_y, p.cont_width, p.cont_height, p.thumb_size}),
                  (std::vector<double>{0, 0, c.cx, c.cy, c.cw, c.ch, c.ts}));
        // The scale is already worked into the design values and the banner becomes a child of the
        // clip, so a scale left at 0.5 would shrink the 371 wide area again, to 185.5.
        EXPECT_EQ(clip->scaleX(), 1);
        EXPECT_FALSE(clip->getChildByName("quillora_btn")->visible());
        EXPECT_EQ(game::Quillora::getInstance(*holder), clip);

        m_run->advanceTime(QuilLora::BANNER_BUILD_DELAY_MS + 20);
        EXPECT_EQ(m_display->parts().back->parent(), clip.get());
        m_root->removeChild(holder.get());
        EXPECT_FALSE(m_display->built());
        // The next pass advances the clock by the build delay without waiting for the service, so
        // the data for its banner must have arrived by now.
        ASSERT_TRUE(waitFor([] { return !QuilLora::dataNextLoaded().isNone(); }));
    }
}

TEST_F(QuilloraClipTest, WritingVisibleIsLogged) {
    auto clip = m_library->createAs<game::Quillora>(game::Quillora::SYMBOL);
    clip->setVisible(false);
    // A write by property name must reach the same logging setter as the direct call, and log
    // once.
    clip->setProperty("visible", rt::Value(true));
    EXPECT_EQ(logCount("[quillora] set visible false"), 1);
    EXPECT_EQ(logCount("[quillora] set visible true"), 1);
    EXPECT_TRUE(clip->visible());
}

TEST_F(QuilloraClipTest, TheLeaveScreenAdapterShowsTheBannerInTheScreen) {
    startWithGames(3);
    // The banner must take its place from 5 and 6; 20, 20, 742 and 264 are the full-size values
    // that the first case above halves.
    game::BannerParams params{"horizontal", 5, 6, 780, 300, 20, 20, 742, 264, 0};
    game::QuilLoraLeaveBanner().show(params, *m_root);
    m_run->advanceTime(QuilLora::BANNER_BUILD_DELAY_MS + 20);
    ASSERT_TRUE(m_display->built());
    EXPECT_EQ(m_display->parts().back->parent(), m_root.get());
    EXPECT_EQ(std::make_pair(m_display->parts().back->x(), m_display->parts().back->y()), std::make_pair(5.0, 6.0));
}

} // namespace
