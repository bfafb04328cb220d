#pragma once

#include <filesystem>

namespace game {

// The folders the publisher's games share on a device are written by other programs too. Besides files, one of
// them may plant a symbolic link there, and a path that passes through it would read or write outside the shared
// folder. The service's stores ask here before they use a path.
class SharedFolder {
public:
    // Whether the file, taken below the base folder, passes through a symbolic link (the file itself included).
    // A file that is not below the base counts as leading through one.
    static bool leadsThroughLink(const std::filesystem::path& base, const std::filesystem::path& file);
};

} // namespace game
