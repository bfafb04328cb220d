/*
 * Finds out whether a folder under documents can be used, by creating it and writing an empty
 * probe file.
 */
#include "publisher/utils/SharedFolder.h"

#include "runtime/io/Files.h"

namespace game {

namespace fs = std::filesystem;

bool SharedFolder::leadsThroughLink(const fs::path& base, const fs::path& file) {
    const fs::path relative = file.lexically_normal().lexically_relative(base.lexically_normal());
    // From base /a/docs, the file /a/docs/../x becomes "../x", outside the base, and counts as a
    // link.
    if (relative.empty() || *relative.begin() == "..") return true;
    fs::path walked = base;
    for (const fs::path& part : relative) {
        walked /= part;
        std::error_code error;
        fs::file_status status = fs::symlink_status(walked, error);
        // A part that does not exist yet is made as a folder or file of our own.
        if (status.type() == fs::file_type::not_found) return false;
        // A missing part may set error too, so it is handled before this test.
        if (error || fs::is_symlink(status)) return true;
    }
    return false;
}

bool SharedFolder::probe(const fs::path& documents, const char* folderName, const char* probeFile) {
    const fs::path folder = documents / folderName;
    // Checked before creation, so no folder is made through a link.
    if (leadsThroughLink(documents, folder / probeFile)) return false;
    if (!rt::Files::createDirectories(folder)) return false;
    return rt::Files::writeBytes(folder / probeFile, {}).ok();
}

} // namespace game
