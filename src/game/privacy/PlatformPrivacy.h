#pragma once

#include <string>

namespace game {

struct PlatformIdentity;

// Tells the consent controller which platform it runs on and under which application identifier, for its
// request to the consent service. Both go into that request's address as they are, so only plain codes are
// taken: a platform code must be three letters or digits (else "UNK"), an identifier 1-128 of letters, digits,
// ".", "_" and "-" (else "none").
class PlatformPrivacy {
public:
    // The run's platform (its PlatformIdentity); writes the "[Platform]" log line.
    PlatformPrivacy();
    // The given platform (tests and bridges that do not keep one in the runtime).
    explicit PlatformPrivacy(const PlatformIdentity& identity);

    // The platform code: the first three characters of the platform's version text ("WIN", "MAC", "LNX", "AND", "IOS").
    const std::string& platformOS() const { return m_platformOS; }
    // The identifier the application is installed under; "none" without the platform's facility for it.
    const std::string& applicationID() const { return m_applicationID; }
    // True when the platform code is none of the desktop ones.
    bool mobile() const { return m_mobile; }

    // The runtime-kind codes of the log line: with and without the installed-application facility.
    static constexpr const char* kInstalledKind = "INSTALLED";
    static constexpr const char* kStandaloneKind = "STANDALONE";

private:
    static bool isPlainCode(const std::string& text);
    static bool isPlainIdentifier(const std::string& text);

    std::string m_platformOS;
    std::string m_applicationID = "none";
    bool m_mobile = false;
    bool m_installedApp = false;
};

} // namespace game
