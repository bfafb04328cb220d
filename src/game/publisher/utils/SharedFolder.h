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
    // Whether the shared folder of that name under the documents folder can be used: it is made when missing, and
    // the empty probe file is written into it. A folder that is a link to elsewhere counts as not writable, so the
    // private copy is used instead.
    static bool probe(const std::filesystem::path& documents, const char* folderName, const char* probeFile);
};

} // namespace game
