#pragma once

#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

// The command line of devservices: where it listens, what it records and which faults it plays.
struct DevOptions {
    // Port on 127.0.0.1; 0 lets the system pick a free one.
    int port = 8765;
    // The EU-zone check's answer: true shows the privacy bar to hosts that ask.
    bool euZone = true;
    // File to which every request is appended as one JSON line; none records nothing.
    std::optional<std::string> recordFile;
    // Wait before every answer, in milliseconds.
    int delayMs = 0;
    // Routes (RouteName) answered with HTTP 500.
    std::set<std::string> failRoutes;
    // Routes answered with a body that is no JSON (nor a picture).
    std::set<std::string> garbageRoutes;
    // The more-games list comes back empty (total 0), which disables the game's more-games screen.
    bool emptyList = false;
    // Side of the icons served, in pixels: the sample icon drawn that large (up to 4096, to try oversized pictures).
    int iconPixels = 192;
    // One line per request on standard error.
    bool verbose = false;
    // --help was asked for.
    bool help = false;

    // Reads the arguments (without the program name); gives the options or an error text.
    static std::variant<DevOptions, std::string> parse(const std::vector<std::string>& args);
    // The help text.
    static std::string usage();
};
