/*
 * Exercises the publisher's icons and backgrounds end to end: a picture is requested over HTTP
 * from a test server, decoded and shown at a set size, and a tap on an icon opens a URL and posts
 * a click report. The fixture points the run's publisher base at that server, so create() must
 * come after its constructor. Loading is asynchronous, so the tests pump the run until a picture
 * or a log entry appears and only then check the outcome. Server handlers and test body share the
 * click counter and the list of recorded request targets.
 */
#include "game/publisher/PublisherFixture.h"

#include "publisher/construct/Background.h"
#include "publisher/construct/Frame1.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Stage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace {

// A run whose publisher service serves one 64 × 48 picture under its uploads ("pic.png"; anything else is missing)
// (every other GET is recorded) and takes click reports, with a recording banner and store opener in place.
class BannerPicturesTest : public ::testing::Test {
protected:
    BannerPicturesTest()
        : m_server([this](httplib::Server& server) {
              server.Get("/images/uploads/pic.png", [this](const httplib::Request&, httplib::Response& response) {
                  response.set_content(std::string(m_png.begin(), m_png.end()), "image/png");
              });
              // Handlers are tried in the order they were registered, so this catch-all must come
              // after the one for pic.png, or it would answer that request with 404 too.
              server.Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
                  std::lock_guard lock(m_mutex);
                  // The target is kept undecoded: in the decoded path an escaped "%2F" would look
                  // like a real slash, and the checks on encoding would mean nothing.
                  m_pictureTargets.push_back(request.target);
                  response.status = 404;
              });
              server.Post("/index.php", [this](const httplib::Request&, httplib::Response& response) {
                  ++m_clicks;
                  response.set_content("{}", "application/json");
              });
          }) {
        m_run.singleton<game::ServiceEndpoints>().setPublisherBase(m_server.url("/"));
        // Records the URL and reports success, so a tap opens no real page.
        rt::UrlOpener::current().setOpener([this](const std::string& url) {
            m_opened.push_back(url);
            return true;
        });
        game::QuilLora::setBanner(m_banner);
    }
    // The banner is set through a static call, so it is cleared here rather than left for the next
    // test.
    ~BannerPicturesTest() override { game::QuilLora::setBanner(nullptr); }

    bool waitFor(const std::function<bool()>& done) { return iotest::runUntil(m_run, done); }

    // The handlers use the members from here to the target list, so these are declared before
    // m_server: they are built before it starts and destroyed after it.
    std::vector<uint8_t> m_png = rt::BitmapData(64, 48, false, 0xFFE8452C).encodePNG();
    std::atomic<int> m_clicks{0};
    std::mutex m_mutex;
    std::vector<std::string> m_pictureTargets; // the raw targets of every other GET
    iotest::TestServer m_server;
    rt::HeadlessRuntime m_run;
    std::shared_ptr<publishertest::FakeBanner> m_banner = std::make_shared<publishertest::FakeBanner>();
    std::vector<std::string> m_opened;
};

TEST_F(BannerPicturesTest, AnIconShowsItsPictureAtItsSizeAndATapOpensItsStorePage) {
    auto icon = game::Frame1::create("20", "pic.png", std::string("ad-1"), "1", "https://store.example/g", 77, 120);
    icon->setX(100);
    icon->setY(100);
    m_run.stage().addChild(icon);
    ASSERT_TRUE(waitFor([&] { return icon->picture() != nullptr; }));
    rt::Bitmap& picture = *icon->picture();
    // The 64 × 48 picture is stretched to the square size asked for; its proportions are not kept.
    EXPECT_EQ(std::make_pair(picture.width(), picture.height()), std::make_pair(120.0, 120.0));
    EXPECT_TRUE(picture.smoothing());
    EXPECT_EQ(m_banner->iconsArrived, 1);
    EXPECT_TRUE(icon->thumb().buttonMode());

    // The icon's centre: 100 + 120 / 2 = 160 on both axes.
    m_run.press(160, 160);
    m_run.release(160, 160);
    EXPECT_EQ(m_opened, std::vector<std::string>{"https://store.example/g"});
    EXPECT_TRUE(waitFor([&] { return m_clicks == 1; }));
}

TEST_F(BannerPicturesTest, BackgroundsHaveTheirDesignSizeBeforeAndAfterThePicture) {
    const rt::Value answer = rt::Value::Map{{"image_h", "pic.png"}, {"image_v", "pic.png"}};
    struct Case {
        const char* type;
        double w, h;
    };
    for (const Case& c : {Case{"horizontal", 780, 300}, Case{"vertical", 300, 780}}) {
        auto background = game::Background::create(c.type, answer);
        // No frame has run since create(), so this size cannot come from the picture.
        EXPECT_EQ(std::make_pair(background->width(), background->height()), std::make_pair(c.w, c.h)) << c.type;
        auto* holder = dynamic_cast<rt::DisplayObjectContainer*>(background->getChildAt(1));
        ASSERT_TRUE(waitFor([&] { return holder->numChildren() == 1; })) << c.type;
        rt::DisplayObject& picture = *holder->getChildAt(0);
        EXPECT_EQ(std::make_pair(picture.width(), picture.height()), std::make_pair(c.w, c.h)) << c.type;
    }
    EXPECT_EQ(m_banner->iconsArrived, 0);
}

// The picture's name comes from the service: encoded, it names one file of the upload folder and nothing else. The
// folder's own names ("." and "..") would be resolved by the web client into the folder or its parent: they are
// refused without a request.
TEST_F(BannerPicturesTest, PictureNamesCannotLeaveTheUploadFolder) {
    const struct {
        const char* name;
        bool asked; // whether a request for a file of the upload folder goes out
    } cases[] = {
        {"../../index.php?r=sendData/click&x=1#f", true}, {"..", false}, {".", false}, {"", false}, {"...", true},
    };
    const std::string prefix = "/images/uploads/";
    for (const auto& c : cases) {
        // Without this, the wait below would be satisfied by the previous case's error.
        m_run.log().clear();
        {
            // The lock ends with this block because the handler needs the same mutex; held during
            // the wait, it would block the answer.
            std::lock_guard lock(m_mutex);
            m_pictureTargets.clear();
        }
        auto icon = game::Frame1::create("20", c.name, std::nullopt, "1", "https://store.example/g", 0, 120);
        // Refused names and 404 answers both end in a logged error. A target is recorded before
        // its answer is sent, so the count below is final.
        ASSERT_TRUE(waitFor([&] { return m_run.log().contains("Error: "); })) << c.name;
        std::lock_guard lock(m_mutex);
        ASSERT_EQ(m_pictureTargets.size(), c.asked ? 1u : 0u) << c.name;
        for (const std::string& target : m_pictureTargets) {
            ASSERT_EQ(target.rfind(prefix, 0), 0u) << target;
            // The search starts after the prefix, whose own slashes are legitimate; a separator
            // found later would mean the name was not encoded.
            EXPECT_EQ(target.find_first_of("/?#&", prefix.size()), std::string::npos) << target;
            EXPECT_NE(target.substr(prefix.size()), std::string("..")) << target;
        }
    }
    EXPECT_EQ(m_clicks, 0);
}

TEST_F(BannerPicturesTest, AMissingPictureLeavesTheIconEmptyAndIsLogged) {
    auto icon = game::Frame1::create("20", "missing.png", std::nullopt, "1", "https://store.example/g", 0, 120);
    // picture() is null before loading ends as well, so the check below means something only once
    // the failure is logged.
    ASSERT_TRUE(waitFor([&] { return m_run.log().contains("Error: "); }));
    EXPECT_EQ(icon->picture(), nullptr);
    EXPECT_EQ(m_banner->iconsArrived, 0);
}

} // namespace
