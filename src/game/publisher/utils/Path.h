#pragma once

#include <string>

namespace game {

// Addresses of the publisher service.
class Path {
public:
    // The service's entry script, "<base>index.php?r=", to which a route and its query keys are appended.
    static std::string url();
    // A picture under the service's upload folder, "<base>images/uploads/<fileName>" (the name percent-encoded);
    // "" for a name that is no file of that folder ("", "." and "..").
    static std::string icon(const std::string& fileName);
    // The service's base address: the run's override, else the build's.
    static std::string base();
};

} // namespace game
