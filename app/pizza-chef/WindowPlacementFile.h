#pragma once

#include "runtime/sdl/SdlWindow.h"

#include <filesystem>
#include <optional>

namespace pizza {

// Where the window was when the game last ended, kept between runs in one small file of the app storage
// ("window-placement": "x y width height" on one line of plain text). The file belongs to the desktop runner, not
// to the game: it survives nothing the game stores and is simply ignored when it is missing or malformed.
class WindowPlacementFile {
public:
    explicit WindowPlacementFile(std::filesystem::path file) : m_file(std::move(file)) {}

    // The file in an app storage folder.
    static WindowPlacementFile in(const std::filesystem::path& appStorage);

    // The stored placement; none when there is no file or it does not hold four whole numbers with a width and a
    // height between 1 and 32767 (whether it fits the screens is the window's to judge).
    std::optional<rt::SdlWindow::Placement> load() const;
    // Replaces the file; false when it cannot be written.
    bool save(const rt::SdlWindow::Placement& placement) const;

    const std::filesystem::path& file() const { return m_file; }

private:
    std::filesystem::path m_file;
};

} // namespace pizza
