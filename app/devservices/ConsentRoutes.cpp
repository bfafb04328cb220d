#include "ConsentRoutes.h"

#include "SamplePopups.h"
#include "SamplePrivacyText.h"

#include <httplib.h>

#include <algorithm>

namespace {
constexpr const char* kText = "text/plain; charset=utf-8";
constexpr const char* kJson = "application/json";

// The query's [key, value] pairs in the order sent, which is the consent table's own order (the server's parameter
// map would sort them by key).
nlohmann::json orderedQuery(const std::string& target) {
    nlohmann::json pairs = nlohmann::json::array();
    size_t mark = target.find('?');
    if (mark == std::string::npos) return pairs;
    std::string query = target.substr(mark + 1);
    size_t start = 0;
    while (start <= query.size()) {
        size_t end = std::min(query.find('&', start), query.size());
        std::string field = query.substr(start, end - start);
        size_t equals = field.find('=');
        std::string key = httplib::detail::decode_url(field.substr(0, equals), true);
        std::string value =
            equals == std::string::npos ? "" : httplib::detail::decode_url(field.substr(equals + 1), true);
        if (!key.empty()) pairs.push_back({key, value});
        start = end + 1;
    }
    return pairs;
}
} // namespace

ConsentRoutes::ConsentRoutes(std::string base, bool euZone) : m_base(std::move(base)), m_euZone(euZone) {}

bool ConsentRoutes::answer(const httplib::Request& request, httplib::Response& response) {
    if (request.path == "/consent.php") {
        answerConsent(request, response);
    } else if (request.path == "/cookie.privacy.php") {
        response.set_content(euAnswer().dump(), kJson);
    } else if (request.path == "/privacy.mobile.html") {
        response.set_content(SamplePrivacyText::html(), "text/html; charset=utf-8");
    } else if (request.path == "/devservices/consent-reports") {
        std::lock_guard lock(m_mutex);
        // A report's values are whatever the client sent; bytes that are not UTF-8 show as U+FFFD rather than
        // making every later listing fail.
        response.set_content(m_reports.dump(2, ' ', false, nlohmann::json::error_handler_t::replace), kJson);
    } else {
        return false;
    }
    return true;
}

void ConsentRoutes::answerConsent(const httplib::Request& request, httplib::Response& response) {
    // The description request names the application; a report carries the table's keys instead.
    if (request.has_param("application_id")) {
        response.set_content(SamplePopups::description(), kText);
        return;
    }
    nlohmann::json report = orderedQuery(request.target);
    {
        std::lock_guard lock(m_mutex);
        m_reports.push_back(report);
    }
    // The client does not read the answer's content; a short word helps whoever watches the traffic.
    response.set_content("OK", kText);
}

nlohmann::json ConsentRoutes::euAnswer() const {
    return {{"ans", m_euZone},
            {"text_msg",
             "We use cookies and similar tools to run Pizza Chef and to show ads. Learn More to know your options."},
            {"learn_more_msg", "Learn More"},
            {"learn_more_link", m_base + "privacy.mobile.html"},
            {"okay_button_msg", "Okay"}};
}
