#pragma once

#include <string>
#include <vector>

namespace rt {

// The options of one ad request to the ad network, built afresh for every load. The ad network reads each field
// as the request builder of the native ad extension would: the most mature content an ad may carry, the two
// child-protection tags, whether the ads may be personalised, and the devices that get test ads.
struct AdRequest {
    // The maximum ad content rating ("G", "PG", "T", "MA"); empty leaves the network's default.
    std::string maxAdContentRating;
    // Treat the user as under the age of consent (European rules).
    bool tagForUnderAgeOfConsent = false;
    // Treat the request as directed at children.
    bool tagForChildDirectedTreatment = false;
    // Ask for ads that are not based on the user's interests (the user has not allowed interest-based ads).
    bool nonPersonalizedAds = false;
    // Device identifiers that receive test ads, in the order they were added.
    std::vector<std::string> testDevices;
};

} // namespace rt
