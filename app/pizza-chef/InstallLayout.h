#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace pizza {

// Where the runner finds what it reads besides the player's storage: the art library and the window's icon. An
// installed program finds them beside itself, as the install rules lay them out (PREFIX/bin/pizza-chef reads
// PREFIX/share/pizza-chef and PREFIX/share/icons), so the game works under any prefix and from an unpacked package.
// A program run from its build tree finds no such folders and falls back to the source tree's art and the icon the
// build rendered.
class InstallLayout {
public:
    // The layout of the running program (its folder read from /proc/self/exe).
    static InstallLayout ofThisProgram();
    // The layout of a program lying in `programDir`, with the build tree's fallbacks given explicitly (tests).
    InstallLayout(std::filesystem::path programDir, std::filesystem::path sourceAssets,
                  std::filesystem::path buildIcon);

    // The folders tried for the art library, in order: beside the program, then the source tree's.
    std::vector<std::filesystem::path> assetCandidates() const;
    // The first candidate holding a library (its library.json); none when no candidate does.
    std::optional<std::filesystem::path> assets() const;
    // The PNG icon for the window: the installed one, else the build tree's; none when neither exists.
    std::optional<std::filesystem::path> windowIcon() const;

private:
    std::filesystem::path m_programDir, m_sourceAssets, m_buildIcon;
};

} // namespace pizza
