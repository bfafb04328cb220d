#pragma once

#include <string>

// The privacy text the sample consent service serves: an HTML page written for Pizza Chef, long enough (over 3,000
// characters) for the game's privacy panel to show and keep it.
class SamplePrivacyText {
public:
    // The whole page.
    static const std::string& html();
};
