/*
 * Settles the app's folder paths at construction from an environment lookup and creates a folder
 * only when its getter is called. Setters just store a path and clear its made flag, so the next
 * getter creates the new folder. The data folder is kept so that a later app name can rebuild the
 * storage path, unless the storage was set explicitly.
 */
#include "runtime/io/Directories.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace rt {

std::optional<std::string> Directories::processVariable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

Directories::Directories() : Directories(Environment(&Directories::processVariable)) {}

Directories::Directories(const Environment& environment) {
    std::optional<std::string> home = environment("HOME");
    fs::path homeDir = home ? fs::path(*home) : fs::current_path();
    std::optional<std::string> data = environment("XDG_DATA_HOME");
    std::optional<std::string> documents = environment("XDG_DOCUMENTS_DIR");
    m_home.path = homeDir;
    m_dataHome = data ? fs::path(*data) : homeDir / ".local" / "share";
    m_appStorage.path = m_dataHome / programName();
    m_documents.path = documents ? fs::path(*documents) : homeDir / "Documents";
}

std::string Directories::programName() {
    std::error_code error;
    // On Linux this link points to the running executable; where it cannot be read, the error code
    // is set instead of an exception and the name becomes "app".
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error || program.filename().empty() ? std::string("app") : program.filename().string();
}

void Directories::setAppName(const std::string& name) {
    // Checked even when the name will not be used. A leading "/" would make the path join drop the
    // data folder, and ".." would climb out of it.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos)
        throw std::invalid_argument("not a plain folder name for the app storage: '" + name + "'");
    // Only the path changes; a folder already created under the earlier name stays on disk with
    // its contents.
    if (!m_appStorageSet) m_appStorage = {m_dataHome / name, false};
}

const fs::path& Directories::ensure(Folder& folder) {
    if (!folder.made) {
        // A folder that cannot be made shows up as failing reads and writes at the caller, which reports them.
        std::error_code error;
        fs::create_directories(folder.path, error);
        // Tests the error, not the return value, which is also false for a folder that already
        // exists. After a failure the next call tries again; after a success the disk is not
        // checked again.
        folder.made = !error;
    }
    return folder.path;
}

const fs::path& Directories::appStorage() { return ensure(m_appStorage); }
const fs::path& Directories::documents() { return ensure(m_documents); }
const fs::path& Directories::home() { return ensure(m_home); }

void Directories::setAppStorage(fs::path dir) {
    m_appStorage = {std::move(dir), false};
    m_appStorageSet = true;
}
void Directories::setDocuments(fs::path dir) { m_documents = {std::move(dir), false}; }
void Directories::setHome(fs::path dir) { m_home = {std::move(dir), false}; }

void Directories::setRoot(const fs::path& root) {
    // Goes through the setter so that m_appStorageSet is raised and a later setAppName leaves
    // root/app in place.
    setAppStorage(root / "app");
    setDocuments(root / "documents");
    setHome(root / "home");
}

} // namespace rt
