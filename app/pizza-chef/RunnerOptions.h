#pragma once

#include "sim/AdNetworkOptions.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pizza {

// What the desktop runner was asked to do, read from its command line. Every flag is for development: a plain
// start opens the window and plays.
struct RunnerOptions {
    enum class Mode {
        Window,   // a window on the real clock (the default)
        Headless, // no window, on a virtual clock, as fast as the machine allows
        Realtime, // no window, paced by the real clock at the stage's frame rate
    };

    // The outcome of reading a command line (below).
    struct Parsed;

    Mode mode = Mode::Window;
    // The window starts in full screen.
    bool fullScreen = false;
    // End after this many frame ticks (the headless mode needs it; with a window it ends a scripted run).
    std::optional<uint64_t> frames;
    // Without a window: pictures (the screenshot, the bot's shots) at this multiple of the stage's size.
    double scale = 1;
    // Write the last frame as a PNG file here at the end.
    std::optional<std::filesystem::path> screenshot;
    // Every debug trace line to standard error.
    bool trace = false;
    // No audio device.
    bool mute = false;
    // App storage, documents and home under this folder (app/, documents/, home/).
    std::optional<std::filesystem::path> storage;
    // Base address of both online services, ending in "/".
    std::optional<std::string> services;
    // The art library's folder (default: the installed one beside the program, else the source tree's).
    std::optional<std::filesystem::path> assets;
    // A bot plays every step through pointer input on the art.
    bool autoplay = false;
    // With the bot: write DIR/step-NN.png when each step first waits for the player.
    std::optional<std::filesystem::path> shots;
    // The desktop ad network: fill, load delay, or no ad extension at all.
    sim::AdNetworkOptions ads;
    // The device's language (a two-letter code, lower case) and region (upper case, may be empty), from --lang; by
    // default a window follows the desktop's preferred language and a run without one the LANG variable.
    std::optional<std::string> language;
    std::string region;
    // Write the pictures of every screen with the game's own words in every language here, then end.
    std::optional<std::filesystem::path> gallery;
    // The desktop advertising id: the player's limit-ad-tracking choice, or no extension at all.
    bool limitAdTracking = false;
    bool noAdId = false;

    // Reads the arguments after the program name. Strict: unknown flags, missing or malformed values, repeated
    // flags and stray words are errors.
    static Parsed parse(const std::vector<std::string>& args);
    // The help text listing every flag.
    static std::string usage();
};

struct RunnerOptions::Parsed {
    enum class Outcome { Run, Help, Error };
    Outcome outcome = Outcome::Run;
    // Filled when the outcome is Run.
    RunnerOptions options;
    // Why the command line was refused, when the outcome is Error.
    std::string error;
};

} // namespace pizza
