/*
 * Answers the publisher's entry script and its pictures by path. Script requests are told apart by
 * the name RouteName gives them and get JSON built by SampleData; picture requests look up
 * ready-made PNG bytes in SampleImages. The only state that changes between requests is the
 * campaign counter.
 */
#include "PublisherRoutes.h"

#include "RouteName.h"

#include <httplib.h>

namespace {
constexpr const char* kJson = "application/json";
constexpr const char* kUploads = "/images/uploads/";
} // namespace

// m_images reads the catalogue while it is built, so m_data has to stay declared before it in the
// class.
PublisherRoutes::PublisherRoutes(std::string base, bool emptyList, int iconPixels)
    : m_base(std::move(base)), m_emptyList(emptyList), m_images(m_data, iconPixels) {}

bool PublisherRoutes::answer(const httplib::Request& request, httplib::Response& response) {
    if (request.path == "/index.php")
        answerScript(RouteName::of(request), response);
    else if (request.path.starts_with(kUploads))
        answerPicture(request.path.substr(std::string(kUploads).size()), response);
    else
        return false;
    return true;
}

// The auth answer carries campaign 0, which is why the counter starts at 1 and the first separate
// campaign request continues from there.
void PublisherRoutes::answerScript(const std::string& route, httplib::Response& response) {
    nlohmann::json answer;
    if (route == "getAuth")
        answer = m_data.authAnswer(m_base, m_emptyList);
    else if (route == "campaign/viewMoreapps")
        answer = m_data.moreApps(m_base, m_emptyList);
    else if (route == "campaign/view")
        answer = m_data.campaign(m_campaigns++);
    // The game ignores the reports' answers; they say what a real service would.
    else if (route.starts_with("sendData/") && RouteName::isKnown(route))
        answer = {{"success", true}};
    else {
        // An unknown route still counts as answered, so the client gets this JSON body and not the
        // server's general 404 text.
        response.status = 404;
        answer = {{"success", false}, {"error", "no route '" + route + "'"}};
    }
    response.set_content(answer.dump(), kJson);
}

void PublisherRoutes::answerPicture(const std::string& name, httplib::Response& response) const {
    if (auto png = m_images.find(name)) {
        response.set_content(*png, "image/png");
        return;
    }
    response.status = 404;
    response.set_content("no picture '" + name + "'", "text/plain");
}
