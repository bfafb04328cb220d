#pragma once

// Shared pieces of the publisher client's tests: a stand-in of the publisher service on loopback that records every
// request and answers each route with what the test set, recording doubles of the more-games screen and the
// banner, and a fixture that runs one headless run with its folders in a temporary place.

#include "runtime/io/IoFixtures.h"

#include "runtime/input/NativeApplication.h"

#include "BuildSettings.h"
#include "publisher/FixedAdvertisingConsent.h"
#include "publisher/IMoreGamesApp.h"
#include "publisher/IPromotionBanner.h"
#include "publisher/QuilLora.h"
#include "publisher/utils/ServiceRequest.h"

#include "ServiceEndpoints.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/io/Directories.h"
#include "runtime/io/UrlOpener.h"
#include "runtime/run/Runtime.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace publishertest {

// One request as the service saw it.
struct SeenRequest {
    std::string method;
    // The route (the "r" key), e.g. "getAuth/index".
    std::string route;
    // The address's query as sent, from "r=" on.
    std::string query;
    std::multimap<std::string, std::string> params;
    std::string body;

    std::string param(const std::string& key) const {
        auto it = params.find(key);
        return it == params.end() ? "<absent>" : it->second;
    }
    // The query keys in the order sent.
    std::vector<std::string> keys() const {
        std::vector<std::string> names;
        size_t start = 0;
        while (start < query.size()) {
            size_t amp = query.find('&', start);
            std::string pair = query.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
            names.push_back(pair.substr(0, pair.find('=')));
            if (amp == std::string::npos) break;
            start = amp + 1;
        }
        return names;
    }
};

// The publisher service on loopback: "index.php" answers each route with the text set for it ("{}" otherwise).
class FakeService {
public:
    FakeService()
        : m_server([this](httplib::Server& server) {
              auto handle = [this](const httplib::Request& request, httplib::Response& response) {
                  std::lock_guard lock(m_mutex);
                  SeenRequest seen{request.method, request.get_param_value("r"), "", {}, request.body};
                  seen.params = {request.params.begin(), request.params.end()};
                  size_t question = request.target.find('?');
                  if (question != std::string::npos) seen.query = request.target.substr(question + 1);
                  m_seen.push_back(seen);
                  auto answer = m_answers.find(seen.route);
                  response.set_content(answer == m_answers.end() ? "{}" : answer->second, "application/json");
              };
              server.Get("/index.php", handle);
              server.Post("/index.php", handle);
          }) {}

    std::string base() const { return m_server.url("/"); }
    void answer(const std::string& route, const std::string& text) {
        std::lock_guard lock(m_mutex);
        m_answers[route] = text;
    }
    std::vector<SeenRequest> requests(const std::string& route = "") {
        std::lock_guard lock(m_mutex);
        std::vector<SeenRequest> found;
        for (const SeenRequest& seen : m_seen)
            if (route.empty() || seen.route == route) found.push_back(seen);
        return found;
    }
    size_t count(const std::string& route = "") { return requests(route).size(); }

private:
    std::mutex m_mutex;
    std::vector<SeenRequest> m_seen;
    std::map<std::string, std::string> m_answers;
    iotest::TestServer m_server;
};

// The more-games list and screen, recording what the client asked of it.
class FakeMoreGamesApp : public game::IMoreGamesApp {
public:
    FakeMoreGamesApp(std::string key, ClickFunction click) : key(std::move(key)), click(std::move(click)) {}

    void show(rt::DisplayObject&) override {
        ++shows;
        visible = true;
    }
    bool hide() override {
        bool was = visible;
        if (was) game::QuilLora::DISPACHER().dispatchEvent(rt::Event(game::QuilLora::MOREAPPS_DISMISSED));
        visible = false;
        return was;
    }
    void newGamesListFromServer(const rt::Value& list) override { lists.push_back(rt::ValueJson::toJson(list, "")); }

    std::string key;
    ClickFunction click;
    bool visible = false;
    int shows = 0;
    std::vector<nlohmann::json> lists;
};

// The banner's display side, recording the calls (what it was given as JSON, for easy checks).
class FakeBanner : public game::IPromotionBanner {
public:
    void makeBackgrounds(const rt::Value& answer) override { backgrounds.push_back(rt::ValueJson::toJson(answer, "")); }
    void loadBannerImages(const rt::Value& campaign) override {
        iconCampaigns.push_back(rt::ValueJson::toJson(campaign, ""));
    }
    bool built() const override { return isBuilt; }
    void construct(rt::DisplayObjectContainer&, game::BannerParams& params) override {
        isBuilt = true;
        constructed.push_back(rt::ValueJson::toJson(game::QuilLora::dataLoaded(), ""));
        lastParams = params;
    }
    void remove() override {
        isBuilt = false;
        ++removals;
    }
    void iconLoaded(rt::DisplayObject&) override { ++iconsArrived; }

    bool isBuilt = false;
    int removals = 0;
    int iconsArrived = 0;
    std::vector<nlohmann::json> backgrounds, iconCampaigns, constructed;
    game::BannerParams lastParams;
};

// A run with its folders under a temporary folder, the service on loopback, a recording URL opener and doubles of
// the screen and banner in place.
class PublisherTest : public ::testing::Test {
protected:
    static constexpr const char* kKey = game::BuildSettings::PUBLISHER_GAME_KEY;

    PublisherTest() { setUpRun(); }

    // Makes a fresh run over the same folders (a later start of the game on the same device).
    void restartRun() {
        m_run.reset();
        m_screen.reset();
        setUpRun();
    }

    void setConsent(bool iba, std::optional<std::string> id) {
        game::IAdvertisingConsent::setCurrent(std::make_shared<game::FixedAdvertisingConsent>(iba, std::move(id)));
    }

    // init and the first initByEvent, as the shell does once consent is settled.
    void start() {
        game::QuilLora::init(kKey);
        game::QuilLora::initByEvent();
    }

    bool waitFor(const std::function<bool()>& done) { return iotest::runUntil(*m_run, done); }
    bool waitForRequests(const std::string& route, size_t n) {
        return waitFor([&] { return m_service.count(route) >= n; });
    }
    // Starts and waits for the auth answer to be handled.
    void startAnswered() {
        start();
        ASSERT_TRUE(waitFor([] { return game::QuilLora::authGate() == 1; }));
    }

    // The system reports a change of network.
    void networkChange() {
        m_run->update([this] { m_run->app().networkChanged(); });
    }

    // Lets the run go on for a while by the virtual clock, then until every request sent meanwhile has been
    // answered, so that the service has seen all of them.
    void advance(double ms) {
        m_run->advanceTime(ms);
        ASSERT_TRUE(waitFor([] { return game::ServiceRequest::inFlight() == 0; }));
    }

    FakeService m_service;
    iotest::TempFolder m_folder;
    std::unique_ptr<rt::HeadlessRuntime> m_run;
    std::shared_ptr<FakeMoreGamesApp> m_screen;
    std::shared_ptr<FakeBanner> m_banner;
    std::vector<std::string> m_opened;

private:
    void setUpRun() {
        m_run = std::make_unique<rt::HeadlessRuntime>();
        m_run->singleton<rt::Directories>().setRoot(m_folder.path);
        m_run->singleton<game::ServiceEndpoints>().setPublisherBase(m_service.base());
        rt::UrlOpener::current().setOpener([this](const std::string& url) {
            m_opened.push_back(url);
            return true;
        });
        m_banner = std::make_shared<FakeBanner>();
        game::QuilLora::setBanner(m_banner);
        game::QuilLora::setMoreGamesAppFactory(
            [this](const std::string& key, game::IMoreGamesApp::ClickFunction click) {
                m_screen = std::make_shared<FakeMoreGamesApp>(key, std::move(click));
                return m_screen;
            });
    }
};

} // namespace publishertest
