#pragma once

#include <string>

namespace game {

class ConsentTable;
class PlatformPrivacy;

// The addresses of the consent service's requests. The base is the run's override (ServiceEndpoints, the
// runner's --services) when there is one, else the build's setting; it is an http(s) address ending in "/".
class ConsentService {
public:
    // Report keys that never leave the device.
    static constexpr const char* kUnreportedKey = "int_from_menu";

    static std::string base();
    // The popup description for this application and platform: "consent.php?&application_id=…&os=…", both codes
    // inserted as they are (PlatformPrivacy only admits plain ones).
    static std::string descriptionUrl(const PlatformPrivacy& platform);
    // The report of the table: "consent.php?" then key=value& for each entry but int_from_menu, in the table's
    // order, with the last character dropped; keys and value texts are percent-encoded.
    static std::string reportUrl(const ConsentTable& table);
    // The EU-zone check.
    static std::string euCheckUrl();
};

} // namespace game
