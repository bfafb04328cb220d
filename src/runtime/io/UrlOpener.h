#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rt {

// Hands addresses to the platform to open (the browser, the app store). Only http, https and the store schemes
// "market", "itms-apps" and "itms-appss" are opened; anything else (file:, javascript:, intent:…) is refused with a
// trace line. The opening itself goes through a replaceable opener: on desktop `xdg-open` started with an argument
// vector (never a shell) and left to run on its own; tests put a recording opener in place so no browser starts.
// A per-run singleton: RunLoop::current()->singleton<UrlOpener>().
class UrlOpener {
public:
    // Opens an allowed address; true when the platform took it.
    using Opener = std::function<bool(const std::string& url)>;

    // Starts with the desktop opener.
    UrlOpener();

    // The current runtime's opener; throws std::logic_error without a runtime.
    static UrlOpener& current();

    // Replaces the opener (tests record instead; mobile back ends call their platform).
    void setOpener(Opener opener) { m_opener = std::move(opener); }
    // Opens the address when its scheme is allowed; false (and a trace line) when it is refused or failed.
    bool open(const std::string& url);

    // Whether the address has an allowed scheme (and no blanks or control characters).
    static bool isAllowed(std::string_view url);
    // Starts `xdg-open url`, detached; false when it could not be started.
    static bool openWithDesktop(const std::string& url);

private:
    Opener m_opener;
};

// Opens the address through the current runtime's UrlOpener.
bool navigateToURL(const std::string& url);

} // namespace rt
