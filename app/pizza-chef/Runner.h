#pragma once

#include "RunnerOptions.h"

#include "runtime/sdl/SdlWindow.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace rt {
class CairoRenderer;
class Library;
class Runtime;
} // namespace rt

namespace game {
class AutoPlayer;
}

namespace pizza {

class WindowPlacementFile;

// Starts the game as the options ask: loads the art library, puts its root symbol on the stage and runs the stage
// in a window, headless on a virtual clock, or headless on the real clock; writes the last frame when asked.
class Runner {
public:
    // The game's name on the desktop: its app storage folder and the window system's name for its window (the
    // desktop entry's StartupWMClass).
    static constexpr const char* kAppName = "pizza-chef";
    // The window's title.
    static constexpr const char* kTitle = "Pizza Chef";

    explicit Runner(RunnerOptions options);
    ~Runner();

    // Runs to the end and gives the process's exit code (1 when the art or its root symbol cannot be loaded, or the
    // window cannot open).
    int run();
    // For a process about to end: the art library (tens of thousands of small objects) is left for the system to
    // take back with the process, which is faster than freeing it piece by piece. It stays reachable from a static,
    // so leak checkers do not count it; the runner must not be used after.
    void leaveArtToTheSystem();

    // The start-up steps of every mode, public for the end-to-end tests that run the game in their own loop.
    // Applies the flags that set up a runtime: trace echo, folders (the app storage named kAppName), service
    // addresses, the desktop extensions.
    void configure(rt::Runtime& runtime) const;
    // Loads the library (--assets, else the installed one, else the source tree's: InstallLayout) and puts a new
    // instance of its root symbol on the stage; false (with a message on standard error) when that fails.
    bool showRoot(rt::Runtime& runtime);
    // Holds a headless frame back while the network or the picture worker is busy, up to one frame's worth of wall
    // time.
    static void paceNetwork(rt::Runtime& runtime);

private:
    int runWindow();
    int runHeadless();
    int runRealtime();
    // The window's title, name, icon, full-screen start and last placement.
    rt::SdlWindow::Options windowOptions(const WindowPlacementFile& placementFile) const;
    // The art library's folder: --assets, else the installed or the source tree's; none (with a message listing
    // where it looked) when there is none.
    std::optional<std::filesystem::path> findAssets() const;
    // Writes the gallery of every screen in every language (--gallery).
    int runGallery();
    // Loads the library (from findAssets) and binds the game's classes to it; false (with a message on standard
    // error) when it fails.
    bool loadLibrary();
    // Gives the device the language of --lang, when it was given.
    void setDeviceLanguage(rt::Runtime& runtime) const;
    // Puts the desktop stand-ins of the device's native extensions in place (ads, device capabilities, rating,
    // the publisher's plugin, the advertising id) for the runtime being configured.
    void installDesktopExtensions() const;
    // Writes the renderer's last frame when a screenshot was asked for; false when that failed.
    bool writeScreenshot(rt::Runtime& runtime, rt::CairoRenderer& renderer) const;
    int exitCode(rt::Runtime& runtime, bool screenshotWritten) const;
    // The autoplay bot when asked for, attached to the runtime; its pictures come from the renderer.
    std::unique_ptr<game::AutoPlayer> startAutoplay(rt::Runtime& runtime, rt::CairoRenderer& renderer) const;

    RunnerOptions m_options;
    // Outlives every runtime the runner makes, since their display objects come from it.
    std::unique_ptr<rt::Library> m_library;
    std::filesystem::path m_assets; // where the library was loaded from
};

} // namespace pizza
