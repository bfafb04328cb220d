/*
 * Keeps a window's position and size as one line of text. save writes the four numbers in the
 * order load reads them, and load yields a placement only when the whole text passes its checks.
 */
#include "WindowPlacementFile.h"

#include "runtime/io/Files.h"

#include <sstream>

namespace pizza {

namespace {
// Bounds the size and, with either sign, the position: x = -200 is accepted, a width of 0 is not.
constexpr int kLargest = 32767;
// A plain line is a few dozen bytes; anything much longer is not this file.
constexpr std::size_t kMaxBytes = 256;
} // namespace

WindowPlacementFile WindowPlacementFile::in(const std::filesystem::path& appStorage) {
    return WindowPlacementFile(appStorage / "window-placement");
}

std::optional<rt::SdlWindow::Placement> WindowPlacementFile::load() const {
    auto bytes = rt::Files::readBytes(m_file, kMaxBytes);
    if (!bytes) return std::nullopt;
    std::istringstream in(std::string(bytes.value().begin(), bytes.value().end()));
    rt::SdlWindow::Placement p;
    std::string rest;
    // The second read must fail: "10 20 800 600" passes, a fifth word does not. The final newline
    // is skipped as white space.
    if (!(in >> p.x >> p.y >> p.width >> p.height) || (in >> rest)) return std::nullopt;
    if (p.width < 1 || p.height < 1 || p.width > kLargest || p.height > kLargest) return std::nullopt;
    if (p.x < -kLargest || p.x > kLargest || p.y < -kLargest || p.y > kLargest) return std::nullopt;
    return p;
}

bool WindowPlacementFile::save(const rt::SdlWindow::Placement& p) const {
    std::string line = std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.width) + " " +
                       std::to_string(p.height) + "\n";
    // The folder must exist before the file can be written.
    if (!rt::Files::createDirectories(m_file.parent_path())) return false;
    return rt::Files::writeBytes(m_file, std::span(reinterpret_cast<const uint8_t*>(line.data()), line.size())).ok();
}

} // namespace pizza
