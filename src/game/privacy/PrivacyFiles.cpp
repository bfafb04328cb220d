/*
 * Keeps each text as one file under a single folder of the app storage. Reading and writing both
 * go through pathOf, so they agree on the place, and a failure reaches the caller as a result.
 */
#include "privacy/PrivacyFiles.h"

#include "runtime/core/Trace.h"
#include "runtime/io/Directories.h"
#include "runtime/io/Files.h"
#include "runtime/run/Runtime.h"

namespace game {

std::filesystem::path PrivacyFiles::pathOf(const std::string& file) {
    return rt::Runtime::current()->singleton<rt::Directories>().appStorage() / DIRECTORY / file;
}

std::optional<std::string> PrivacyFiles::read(const std::string& file) {
    std::filesystem::path path = pathOf(file);
    if (!rt::Files::exists(path)) return std::string();
    auto text = rt::Files::readText(path);
    if (!text) return std::nullopt;
    return text.value();
}

bool PrivacyFiles::write(const std::string& file, const std::string& text) {
    std::filesystem::path path = pathOf(file);
    rt::IoResult<void> written = rt::Files::createDirectories(path.parent_path());
    // Runs only when the folder could be made, so the trace below names the first failure.
    if (written) written = rt::Files::writeText(path, text);
    if (!written) rt::trace("[PrivacyPolicy] cannot write " + file + ": " + written.error());
    return written.ok();
}

} // namespace game
