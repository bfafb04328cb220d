// The publisher's screens drawn from the game's own art by the real renderer, fed by a service on loopback: the
// more-games screen with its icons and the promotion banner on the leave prompt. The pictures are written as PNG
// files (kept under $PIZZA_SHOTS_DIR when it is set, so they can be looked at) and checked at a few places.

#include "game/publisher/MoreGamesFixture.h"

#include "LeaveUi.h"
#include "localization/LocQUILLORA.h"
#include "publisher/FixedAdvertisingConsent.h"
#include "publisher/View.h"
#include "publisher/construct/PromotionBanner.h"
#include "publisher/construct/QuilLoraLeaveBanner.h"

#include "ServiceEndpoints.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/render/CairoRenderer.h"

#include <cairo.h>

#include <cstdlib>

using game::QuilLora;
using game::View;

namespace {

constexpr const char* kBanners = R"({"total":3,"games":[
  {"game_id":21,"campaign_id":3,"icon":"burger.png","market_url":"https://store.example/burger","name":"Burger Bar"},
  {"game_id":22,"campaign_id":3,"icon":"sushi.png","market_url":"https://store.example/sushi","name":"Sushi Roll"},
  {"game_id":23,"campaign_id":3,"icon":"cake.png","market_url":"https://store.example/cake","name":"Cake Shop"}]})";

constexpr uint32_t kIconColours[] = {0xFF3E8CC2, 0xFF5BB55B, 0xFFFFC93C, 0xFFE8452C, 0xFF8E5A2B};

// A picture of a game icon: a coloured square with a lighter disc, so the rendered icon is easy to tell apart.
std::string iconPicture(uint32_t colour) {
    rt::BitmapData bitmap(96, 96, true, colour);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x)
            if ((x - 48) * (x - 48) + (y - 48) * (y - 48) < 24 * 24) bitmap.setPixel32(x, y, 0xFFFFFFFF);
    auto png = bitmap.encodePNG();
    return {png.begin(), png.end()};
}

class PublisherScreensArt : public moregamestest::MoreGamesTest {
protected:
    PublisherScreensArt()
        : m_server([this](httplib::Server& server) {
              server.Get("/index.php", [this](const httplib::Request& request, httplib::Response& response) {
                  bool auth = request.get_param_value("r") == "getAuth/index";
                  response.set_content(auth ? m_auth : "{}", "application/json");
              });
              server.Get(R"(/(icons|images/uploads)/(\w+)\.png)",
                         [](const httplib::Request& request, httplib::Response& response) {
                             size_t pick = std::hash<std::string>{}(request.matches[2]) % std::size(kIconColours);
                             response.set_content(iconPicture(kIconColours[pick]), "image/png");
                         });
          }) {
        nlohmann::json auth = {{"success", true}, {"master_id", 1}, {"banners", nlohmann::json::parse(kBanners)}};
        auth["moreapps"] = moregamestest::serviceList(12, m_server.url("/icons/"));
        m_auth = auth.dump();
        m_run->singleton<game::ServiceEndpoints>().setPublisherBase(m_server.url("/"));
        game::IAdvertisingConsent::setCurrent(std::make_shared<game::FixedAdvertisingConsent>(true, "ad-1"));
        QuilLora::setMoreGamesAppFactory([this](const std::string& key, game::IMoreGamesApp::ClickFunction click) {
            m_app = std::make_shared<game::MoreGamesApp>(key, std::move(click));
            return m_app;
        });
        QuilLora::setBanner(m_banner);
        QuilLora::init(moregamestest::kKey);
        QuilLora::initByEvent();
        EXPECT_TRUE(waitFor([] { return QuilLora::authGate() == 1; }));
    }
    ~PublisherScreensArt() override {
        m_leave.reset();
        QuilLora::setBanner(nullptr);
        m_banner.reset();
    }

    // Renders the stage and writes the picture; the rendered pixel at a stage point as 0xRRGGBB.
    void shoot(const std::string& name) {
        m_renderer.render(m_run->stage());
        const char* keep = std::getenv("PIZZA_SHOTS_DIR");
        std::filesystem::path file = (keep ? std::filesystem::path(keep) : m_folder.path) / (name + ".png");
        EXPECT_TRUE(m_renderer.writePNG(file.string())) << file;
    }
    uint32_t pixel(double x, double y) const {
        cairo_surface_t* surface = m_renderer.surface();
        cairo_surface_flush(surface);
        const unsigned char* row =
            cairo_image_surface_get_data(surface) + size_t(y) * size_t(cairo_image_surface_get_stride(surface));
        return reinterpret_cast<const uint32_t*>(row)[size_t(x)] & 0xFFFFFF;
    }
    // The stage point of a point of the more-games skin.
    static rt::Point skinPoint(double x, double y) {
        return {x * 1024.0 / View::SKIN_WIDTH, y * 680.0 / View::SKIN_HEIGHT};
    }

    // Set before the first request; the server's thread only reads it.
    std::string m_auth;
    iotest::TestServer m_server;
    std::shared_ptr<game::PromotionBanner> m_banner = std::make_shared<game::PromotionBanner>();
    std::shared_ptr<game::LeaveUi> m_leave;
    rt::CairoRenderer m_renderer;
};

TEST_F(PublisherScreensArt, MoreGamesScreenShowsItsRowsWithIcons) {
    auto clip = rt::make<rt::Sprite>();
    m_run->stage().addChild(clip);
    m_run->update([&] { QuilLora::showMoreGamesApp(*clip); });
    ASSERT_TRUE(m_app && m_app->view().visible());
    ASSERT_TRUE(waitFor([this] {
        for (int i = 0; i < 5; ++i)
            if (!m_app->getGameInfo(i)->icon_bmp) return false;
        return true;
    }));
    m_run->advanceFrames(2);
    shoot("moregames");

    // The header is tomato red, a row's plate white, and the first icon fills its place.
    rt::Point head = skinPoint(20, 50), plate = skinPoint(700, 116 + 100), icon = skinPoint(80, 116 + 30);
    EXPECT_EQ(pixel(head.x, head.y), 0xE8452Cu);
    EXPECT_EQ(pixel(plate.x, plate.y), 0xFFFFFFu);
    EXPECT_EQ(pixel(icon.x, icon.y) | 0xFF000000u,
              m_app->getGameInfo(0)->icon_bmp->getPixel32(8, 8)); // a corner of the square, outside the disc
    // Texts are big enough to read on the stage: the title at least 20 units high.
    const View::Row& row = *m_app->view().rows()[0];
    EXPECT_EQ(row.txtTitle->text(), "Game 1");
    EXPECT_GE(row.txtTitle->textHeight() * 680.0 / View::SKIN_HEIGHT, 20);
}

TEST_F(PublisherScreensArt, LeavePromptCarriesTheBannerWithItsFirstGame) {
    m_run->update([this] {
        m_leave = game::LeaveUi::create(m_run->stage(), nullptr);
        m_leave->setBanner(std::make_shared<game::QuilLoraLeaveBanner>());
    });
    m_run->keyDown(rt::Keyboard::BACK);
    ASSERT_NE(m_leave->stage(), nullptr);
    ASSERT_TRUE(waitFor([this] {
        const auto& icons = m_banner->parts().icons;
        return m_banner->layout2().bannerMc() && icons.size() == 3 && icons[0]->picture();
    }));
    m_run->advanceFrames(20);
    shoot("leave-banner");
    rt::MovieClip* mc = m_banner->layout2().bannerMc();
    auto* name = mc->getChildByNameAs<rt::TextField>("txt");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "BURGER BAR");
    rt::Rectangle board = mc->getBounds(&m_run->stage());
    rt::Rectangle prompt = m_leave->leaveUi().getBounds(&m_run->stage());
    EXPECT_TRUE(prompt.contains(board.left(), board.top()) && prompt.contains(board.right(), board.bottom()));
}

} // namespace
