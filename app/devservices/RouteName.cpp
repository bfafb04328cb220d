/*
 * Maps a request to the short name used by the fault switches and the script dispatch. The names
 * in known must match what of returns, or a fault set for one would never be played.
 */
#include "RouteName.h"

#include <httplib.h>

#include <algorithm>

std::string RouteName::of(const httplib::Request& request) {
    if (request.path == "/index.php") {
        std::string route = request.get_param_value("r");
        // The client addresses the auth route as "getAuth/index"; the switches call it "getAuth".
        const std::string suffix = "/index";
        // "getAuth/index" has 13 characters and loses 6, leaving "getAuth"; a route that is just
        // "/index" stays as it is.
        if (route.size() > suffix.size() && route.ends_with(suffix)) route.resize(route.size() - suffix.size());
        return route;
    }
    if (request.path.starts_with("/images/uploads/")) return "images/uploads";
    // The empty case is kept apart because substr(1) on an empty string throws.
    return request.path.empty() ? request.path : request.path.substr(1);
}

const std::vector<std::string>& RouteName::known() {
    static const std::vector<std::string> names = {
        "consent.php",           "cookie.privacy.php", "privacy.mobile.html",    "getAuth",
        "campaign/viewMoreapps", "campaign/view",      "sendData/moreappsClick", "sendData/moreappsImpression",
        "sendData/impression",   "sendData/click",     "images/uploads"};
    return names;
}

bool RouteName::isKnown(const std::string& name) {
    const auto& names = known();
    return std::find(names.begin(), names.end(), name) != names.end();
}
