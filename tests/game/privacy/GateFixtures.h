#pragma once

// Shared pieces of the consent gate, privacy panel and bar tests: a loopback consent service that serves a popup
// description and a privacy text and counts the requests, and a run of the game on a temporary folder.

#include "PopupFixtures.h"

#include "ServiceEndpoints.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/io/HttpClient.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace game::test {

class GateServer {
public:
    GateServer() : m_server([this](httplib::Server& server) { routes(server); }) {}

    std::string base() const { return m_server.url("/"); }
    void setDescription(std::string text) {
        std::lock_guard lock(m_mutex);
        m_description = std::move(text);
    }
    void setPrivacyText(std::string text, int status = 200) {
        std::lock_guard lock(m_mutex);
        m_privacy = std::move(text);
        m_privacyStatus = status;
    }
    int privacyRequests() const { return m_privacyRequests; }
    int descriptionRequests() const { return m_descriptionRequests; }
    // Waits in real time, without frame ticks, until the server has seen that many privacy text requests.
    bool sawPrivacyRequests(int count) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (m_privacyRequests < count && std::chrono::steady_clock::now() < deadline)
            rt::HttpClient::current().poll(10);
        return m_privacyRequests >= count;
    }

private:
    void routes(httplib::Server& server) {
        server.Get("/consent.php", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(m_mutex);
            if (request.has_param("application_id")) ++m_descriptionRequests;
            response.set_content(request.has_param("application_id") ? m_description : "ok", "text/plain");
        });
        server.Get("/privacy.mobile.html", [this](const httplib::Request&, httplib::Response& response) {
            std::lock_guard lock(m_mutex);
            ++m_privacyRequests;
            response.status = m_privacyStatus;
            response.set_content(m_privacy, "text/html");
        });
    }

    std::mutex m_mutex;
    std::string m_description = "onStart:' goto=game;'";
    std::string m_privacy;
    int m_privacyStatus = 404;
    std::atomic<int> m_privacyRequests{0};
    std::atomic<int> m_descriptionRequests{0};
    iotest::TestServer m_server;
};

// One run of the game: a fresh runtime on the folder and server, with a root clip on the stage.
struct GateRun {
    std::unique_ptr<rt::HeadlessRuntime> runtime = std::make_unique<rt::HeadlessRuntime>();
    std::shared_ptr<rt::MovieClip> root = rt::make<rt::MovieClip>();

    GateRun(const std::filesystem::path& folder, const GateServer& server) {
        storeUnder(*runtime, folder);
        runtime->singleton<game::ServiceEndpoints>().setConsentBase(server.base());
        runtime->stage().addChild(root);
    }
    ~GateRun() {
        root.reset();
        runtime.reset();
    }
    bool runUntil(const std::function<bool()>& done) { return iotest::runUntil(*runtime, done); }
    size_t logCount(const std::string& line) const {
        const auto& lines = runtime->log().lines();
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }
};

} // namespace game::test
