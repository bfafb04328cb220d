#pragma once

#include <string>
#include <vector>

namespace httplib {
struct Request;
}

// The name by which the fault switches pick a request: the route of the publisher's entry script ("getAuth",
// "campaign/view"…), "images/uploads" for pictures, else the path without its leading "/" ("consent.php").
class RouteName {
public:
    // The route of a request.
    static std::string of(const httplib::Request& request);
    // Every route the services answer.
    static const std::vector<std::string>& known();
    static bool isKnown(const std::string& name);
};
