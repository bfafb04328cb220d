#include "runtime/io/UrlOpener.h"

#include "runtime/core/RunLoop.h"
#include "runtime/core/Trace.h"
#include "runtime/io/UrlScheme.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include <stdexcept>
#include <thread>

extern char** environ;

namespace rt {

UrlOpener::UrlOpener() : m_opener(&UrlOpener::openWithDesktop) {}

UrlOpener& UrlOpener::current() {
    RunLoop* runtime = RunLoop::current();
    if (!runtime) throw std::logic_error("UrlOpener: no runtime is running");
    return runtime->singleton<UrlOpener>();
}

bool UrlOpener::isAllowed(std::string_view url) {
    auto scheme = UrlScheme::of(url);
    if (!scheme) return false;
    if (*scheme == "http" || *scheme == "https") return UrlScheme::isWeb(url);
    return *scheme == "market" || *scheme == "itms-apps" || *scheme == "itms-appss";
}

bool UrlOpener::open(const std::string& url) {
    if (!isAllowed(url)) {
        // The address itself is not logged: it may carry identifiers.
        auto scheme = UrlScheme::of(url);
        trace("navigateToURL: refused an address " +
              (scheme ? "with scheme \"" + *scheme + "\"" : std::string("without a valid scheme")));
        return false;
    }
    if (!m_opener || !m_opener(url)) {
        trace("navigateToURL: the platform could not open the address");
        return false;
    }
    return true;
}

bool UrlOpener::openWithDesktop(const std::string& url) {
    posix_spawn_file_actions_t files;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&files);
    posix_spawnattr_init(&attributes);
    // No input from the game's terminal, and a session of its own so the game's signals do not reach it.
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int error = posix_spawnp(&pid, "xdg-open", &files, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) return false;
    // Reaped in the background so that it leaves no zombie; the game does not wait for the browser.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool navigateToURL(const std::string& url) { return UrlOpener::current().open(url); }

} // namespace rt
