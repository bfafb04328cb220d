#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace rt {

// The three folders the app reads and writes: its private storage, the user's documents and the user's home. On
// desktop they come from the XDG variables and $HOME, the private storage being a folder named after the app in the
// user's data folder (the app gives its name with setAppName; until then it is the running program's file name);
// the runner's --storage and tests root them elsewhere. Each is created (with its parents) the first time it is
// asked for. One per runtime: RunLoop::current()->singleton<Directories>().
class Directories {
public:
    // Looks a variable up; none when it is unset or empty.
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;

    // Defaults from the process environment.
    Directories();
    // Defaults from the given environment: app storage $XDG_DATA_HOME/<app name> (else
    // $HOME/.local/share/<app name>), documents $XDG_DOCUMENTS_DIR (else $HOME/Documents), home $HOME (else the
    // working folder).
    explicit Directories(const Environment& environment);

    // Names the app storage's folder in the user's data folder; an app storage set by hand (setAppStorage,
    // setRoot) stays. The name must be one plain folder name (not empty, no "/", not "." or "..");
    // std::invalid_argument otherwise.
    void setAppName(const std::string& name);

    // The app's private storage (stores, caches).
    const std::filesystem::path& appStorage();
    // The user's documents folder (files shared with other apps).
    const std::filesystem::path& documents();
    // The user's home folder.
    const std::filesystem::path& home();

    void setAppStorage(std::filesystem::path dir);
    void setDocuments(std::filesystem::path dir);
    void setHome(std::filesystem::path dir);
    // Puts all three under one folder: root/app, root/documents, root/home.
    void setRoot(const std::filesystem::path& root);

    // The process environment as an Environment.
    static std::optional<std::string> processVariable(const std::string& name);

private:
    struct Folder {
        std::filesystem::path path;
        bool made = false;
    };
    static const std::filesystem::path& ensure(Folder& folder);
    // The running program's file name, for the app storage until the app names itself.
    static std::string programName();

    // The user's data folder, where the app storage is named after the app while not set by hand.
    std::filesystem::path m_dataHome;
    bool m_appStorageSet = false;
    Folder m_appStorage, m_documents, m_home;
};

} // namespace rt
