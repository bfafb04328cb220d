/*
 * Turns the program's folder and the compiled-in paths into places to look for the art and the
 * icon. Both lookups try the installed place first and then the build tree's, and check the disk
 * anew on each call.
 */
#include "InstallLayout.h"

#include <system_error>

namespace fs = std::filesystem;

// Set by app/pizza-chef/CMakeLists.txt from the install rules and the build tree.
#ifndef PIZZA_INSTALLED_ASSETS
#define PIZZA_INSTALLED_ASSETS "../share/pizza-chef"
#endif
#ifndef PIZZA_INSTALLED_ICON
#define PIZZA_INSTALLED_ICON "../share/icons/hicolor/64x64/apps/pizza-chef.png"
#endif
#ifndef PIZZA_SOURCE_ASSETS
#define PIZZA_SOURCE_ASSETS "assets"
#endif
#ifndef PIZZA_BUILD_ICON
#define PIZZA_BUILD_ICON ""
#endif

namespace pizza {

namespace {
// A missing or unreadable path counts as no file instead of throwing.
bool isFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}
} // namespace

InstallLayout InstallLayout::ofThisProgram() {
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    // Without /proc the installed folders cannot be found; the build tree's still can.
    fs::path dir = error ? fs::path() : program.parent_path();
    return InstallLayout(dir, PIZZA_SOURCE_ASSETS, PIZZA_BUILD_ICON);
}

InstallLayout::InstallLayout(fs::path programDir, fs::path sourceAssets, fs::path buildIcon)
    : m_programDir(std::move(programDir)), m_sourceAssets(std::move(sourceAssets)), m_buildIcon(std::move(buildIcon)) {}

std::vector<fs::path> InstallLayout::assetCandidates() const {
    std::vector<fs::path> candidates;
    // With the default setting, /usr/bin becomes /usr/share/pizza-chef: the ".." is resolved in
    // the text of the path, without following links.
    if (!m_programDir.empty()) candidates.push_back((m_programDir / PIZZA_INSTALLED_ASSETS).lexically_normal());
    candidates.push_back(m_sourceAssets);
    return candidates;
}

std::optional<fs::path> InstallLayout::assets() const {
    // A folder without library.json is passed over, even if it exists.
    for (const fs::path& dir : assetCandidates())
        if (isFile(dir / "library.json")) return dir;
    return std::nullopt;
}

std::optional<fs::path> InstallLayout::windowIcon() const {
    if (!m_programDir.empty()) {
        fs::path installed = (m_programDir / PIZZA_INSTALLED_ICON).lexically_normal();
        if (isFile(installed)) return installed;
    }
    // An unset build icon is skipped, and the caller then gets no icon.
    if (!m_buildIcon.empty() && isFile(m_buildIcon)) return m_buildIcon;
    return std::nullopt;
}

} // namespace pizza
