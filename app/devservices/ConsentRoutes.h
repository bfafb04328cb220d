#pragma once

#include <nlohmann/json.hpp>

#include <mutex>
#include <string>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

// The consent service: "consent.php" (with application_id, the popup description; otherwise a report of the
// player's consent values, which it keeps), "cookie.privacy.php" (the EU-zone answer) and "privacy.mobile.html"
// (the privacy text). "devservices/consent-reports" lists the reports kept so far, oldest first, for tests and
// for a look by hand.
class ConsentRoutes {
public:
    // base is the services' own address ("http://127.0.0.1:PORT/"), the target of the EU answer's link.
    ConsentRoutes(std::string base, bool euZone);

    // Answers the request when it is one of this service's; false leaves it to others.
    bool answer(const httplib::Request& request, httplib::Response& response);

private:
    void answerConsent(const httplib::Request& request, httplib::Response& response);
    nlohmann::json euAnswer() const;

    std::string m_base;
    bool m_euZone;
    std::mutex m_mutex;
    nlohmann::json m_reports = nlohmann::json::array();
};
