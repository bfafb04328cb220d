// The more-games screen as the player meets it: the real client, list, screen and art against a publisher service
// and an icon server on loopback, with the leave screen listening to the keys as in the game.

#include "game/publisher/MoreGamesFixture.h"
#include "game/publisher/PublisherFixture.h"

#include "LeaveUi.h"
#include "publisher/View.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/input/KeyInput.h"

#include <atomic>
#include <cmath>

using game::MoreGamesApp;
using game::QuilLora;
using game::View;

namespace {

constexpr int kGames = 30;

// Each game's icon has a colour of its own, so a row shows whose icon it holds.
uint32_t iconColour(int id) { return 0xFF000000u | uint32_t(id * 8) << 16 | uint32_t(255 - id * 8) << 8 | 0x40u; }

class MoreGamesScreenTest : public publishertest::PublisherTest {
protected:
    MoreGamesScreenTest()
        : m_icons([this](httplib::Server& server) {
              server.Get(R"(/icons/(\d+)\.png)", [this](const httplib::Request& request, httplib::Response& response) {
                  if (!m_iconsServed) {
                      response.status = 503;
                      return;
                  }
                  auto png = rt::BitmapData(8, 8, true, iconColour(std::stoi(request.matches[1]))).encodePNG();
                  response.set_content(std::string(png.begin(), png.end()), "image/png");
              });
          }) {
        m_run->setSymbols(&moregamestest::gameArt());
        game::Assets::setLibrary(&moregamestest::gameArt());
        QuilLora::setBanner(nullptr);
        QuilLora::setMoreGamesAppFactory([this](const std::string& key, game::IMoreGamesApp::ClickFunction click) {
            m_app = std::make_shared<MoreGamesApp>(key, std::move(click));
            return m_app;
        });
        nlohmann::json answer = {{"success", true},
                                 {"master_id", 5},
                                 {"moreapps", moregamestest::serviceList(kGames, m_icons.url("/icons/"))}};
        m_service.answer("getAuth/index", answer.dump());
        setConsent(true, "ad-7");
        // The leave screen subscribes to the keys before the client, as the game's root makes it.
        m_run->update([this] { m_leave = game::LeaveUi::create(m_run->stage(), nullptr); });
        m_leave->addEventListener(game::LeaveUi::EVENT_LEAVE_OPEN, [this](rt::Event&) { ++m_leaveOpened; });
        QuilLora::DISPACHER().addEventListener(QuilLora::MOREAPPS_DISMISSED, [this](rt::Event&) { ++m_dismissed; });
        QuilLora::DISPACHER().addEventListener(QuilLora::MOREAPPS_CLICKED, [this](rt::Event&) { ++m_clicked; });
        startAnswered();
    }
    ~MoreGamesScreenTest() override {
        m_leave.reset();
        m_app.reset();
        m_run.reset();
    }

    // Opens the screen from a clip of the game, as the game's more-games buttons do.
    void open() {
        m_clip = rt::make<rt::Sprite>();
        m_run->stage().addChild(m_clip);
        m_run->update([this] { QuilLora::showMoreGamesApp(*m_clip); });
    }
    View& view() { return m_app->view(); }

    rt::Point onStage(double x, double y) const {
        return {x * 1024.0 / View::SKIN_WIDTH, y * 680.0 / View::SKIN_HEIGHT};
    }
    const View::Row* rowOf(int index) {
        for (const auto& row : view().rows())
            if (row->inx == index && row->mc->visible()) return row.get();
        return nullptr;
    }
    double skinTop(const View::Row& row) { return row.mc->parent()->parent()->y() + view().cont().y() + row.mc->y(); }
    // The icon bitmap a row shows, or null while it shows the placeholder.
    const rt::Bitmap* iconOf(const View::Row& row) {
        return row.ico->numChildren() > 1 ? dynamic_cast<const rt::Bitmap*>(row.ico->getChildAt(1)) : nullptr;
    }
    bool showsItsIcon(int index) {
        const View::Row* row = rowOf(index);
        const rt::Bitmap* icon = row ? iconOf(*row) : nullptr;
        return icon && icon->bitmapData()->getPixel32(4, 4) == iconColour(index + 1) &&
               !row->loadingCircle->visible() && !row->skeleton->visible() &&
               std::abs(icon->width() - row->skeleton->width()) < 1e-6;
    }

    // One quick upward (direction +1, towards the list's end) or downward swipe over the rows, then the glide.
    void fling(int direction, int glideFrames = 0) {
        std::vector<rt::Point> path;
        for (int step = 0; step <= 6; ++step)
            path.push_back(onStage(500, direction > 0 ? 820 - 90 * step : 200 + 90 * step));
        m_run->drag(path);
        m_run->advanceFrames(glideFrames);
    }
    void tap(double skinX, double skinY) {
        rt::Point at = onStage(skinX, skinY);
        m_run->press(at.x, at.y);
        m_run->advanceFrames(1);
        m_run->release(at.x, at.y);
        m_run->advanceFrames(1);
    }
    // Holds an arrow for the frames, then lets go.
    void holdArrow(const rt::DisplayObject& arrow, int frames) {
        rt::Rectangle box = arrow.getBounds(&m_run->stage());
        double x = box.x + box.width / 2, y = box.y + box.height / 2;
        m_run->press(x, y);
        m_run->advanceFrames(frames);
        m_run->release(x, y);
        m_run->advanceFrames(30);
    }

    iotest::TestServer m_icons;
    std::atomic<bool> m_iconsServed{false};
    std::shared_ptr<MoreGamesApp> m_app;
    std::shared_ptr<game::LeaveUi> m_leave;
    std::shared_ptr<rt::Sprite> m_clip;
    int m_leaveOpened = 0;
    int m_dismissed = 0;
    int m_clicked = 0;
};

TEST_F(MoreGamesScreenTest, ThirtyGamesScrollShowTheirIconsOpenStorePagesAndCloseOnBack) {
    ASSERT_TRUE(QuilLora::moreGamesEnable());
    open();
    ASSERT_TRUE(view().visible());
    EXPECT_EQ(view().skin().parent(), &m_run->stage());
    ASSERT_TRUE(waitForRequests("sendData/moreappsImpression", 1));
    std::string keys = m_service.requests("sendData/moreappsImpression")[0].param("id_campaigns");
    EXPECT_EQ(std::count(keys.begin(), keys.end(), ','), kGames - 1);
    EXPECT_EQ(keys.substr(0, 8), "7_1,7_2,");

    // The icon server is not ready: the rows show the placeholder and the turning loading circle.
    m_run->advanceFrames(35);
    ASSERT_NE(rowOf(0), nullptr);
    EXPECT_EQ(skinTop(*rowOf(0)), 116);
    EXPECT_EQ(rowOf(0)->txtTitle->text(), "Game 1");
    EXPECT_GE(m_app->getGameInfo(0)->icon_load_try, 1);
    EXPECT_EQ(iconOf(*rowOf(0)), nullptr);
    EXPECT_TRUE(rowOf(0)->skeleton->visible());
    ASSERT_TRUE(rowOf(0)->loadingCircle->visible());
    int circleFrame = rowOf(0)->loadingCircle->currentFrame();
    m_run->advanceFrames(1);
    EXPECT_NE(rowOf(0)->loadingCircle->currentFrame(), circleFrame);
    EXPECT_TRUE(view().btnDown().visible());
    EXPECT_FALSE(view().btnUp().visible());

    // Icons show in their rows as they arrive; the others still wait.
    m_iconsServed = true;
    ASSERT_TRUE(waitFor([this] { return showsItsIcon(0) && showsItsIcon(1); }));
    EXPECT_EQ(m_app->getGameInfo(kGames - 1)->icon_bmp, nullptr);

    // A fling glides on after the release, slowing down, and opens nothing.
    fling(+1);
    double released = view().cont().y();
    m_run->advanceFrames(1);
    double glide1 = released - view().cont().y();
    m_run->advanceFrames(1);
    double glide2 = released - view().cont().y() - glide1;
    EXPECT_GT(glide1, 0);
    EXPECT_GT(glide2, 0);
    EXPECT_LT(glide2, glide1);
    m_run->advanceFrames(200);
    double rest = view().cont().y();
    m_run->advanceFrames(10);
    EXPECT_EQ(view().cont().y(), rest);
    EXPECT_TRUE(m_opened.empty());

    // Flung on to the end, the last game rests at its limit and shows its icon once it has come.
    ASSERT_TRUE(iotest::runUntil(
        *m_run, [this] { return m_app->iconQueue().empty(); }, 30000));
    for (int i = 0; i < 20; ++i)
        fling(+1, 10);
    m_run->advanceFrames(200);
    ASSERT_NE(rowOf(kGames - 1), nullptr);
    EXPECT_EQ(skinTop(*rowOf(kGames - 1)), 831);
    EXPECT_TRUE(showsItsIcon(kGames - 1));
    EXPECT_TRUE(showsItsIcon(kGames - 5));
    EXPECT_TRUE(view().btnUp().visible());
    EXPECT_FALSE(view().btnDown().visible());

    // The up arrow, held, brings the list back to its top and no further.
    holdArrow(view().btnUp(), 200);
    ASSERT_NE(rowOf(0), nullptr);
    EXPECT_EQ(skinTop(*rowOf(0)), 116);
    EXPECT_TRUE(showsItsIcon(0));
    EXPECT_FALSE(view().btnUp().visible());
    EXPECT_TRUE(m_opened.empty());

    // A tap on the third row opens its game's store page and reports the click; the screen stays open.
    tap(500, 116 + 2 * 128 + 60);
    EXPECT_EQ(m_opened, std::vector<std::string>{"https://store.example/app3"});
    EXPECT_EQ(m_clicked, 1);
    EXPECT_TRUE(view().visible());
    ASSERT_TRUE(waitForRequests("sendData/moreappsClick", 1));
    EXPECT_EQ(m_service.requests("sendData/moreappsClick")[0].query,
              "r=sendData/moreappsClick&id_campaign=7&game_id=3&master_id=5&device_id=ad-7");

    // Back closes the screen and is used up: the leave prompt stays shut until the next back.
    EXPECT_FALSE(m_run->keys().keyDown(rt::Keyboard::BACK));
    EXPECT_FALSE(view().visible());
    EXPECT_EQ(m_dismissed, 1);
    EXPECT_EQ(m_leaveOpened, 0);
    EXPECT_EQ(m_leave->stage(), nullptr);
    EXPECT_FALSE(m_run->keys().keyDown(rt::Keyboard::BACK));
    EXPECT_EQ(m_leaveOpened, 1);
    EXPECT_EQ(m_dismissed, 1);
    EXPECT_FALSE(m_run->app().exitRequested());
}

} // namespace
