#pragma once

#include <string>

// The consent popups the sample consent service sends: the player's age (year wheel, number keys or a grid of
// ages), a grown-up's sum for players under 13, then the choice about ads with a link to the privacy panel. Every
// element kind the game knows appears at least once, so one run through them exercises the whole popup engine.
class SamplePopups {
public:
    // The popup description, in the game's description format.
    static const std::string& description();
};
