/*
 * Turns a platform identity into a checked code, identifier and mobile flag, then logs them; the
 * constructor does all the work.
 */
#include "privacy/PlatformPrivacy.h"

#include "privacy/PlatformIdentity.h"
#include "runtime/core/Trace.h"
#include "runtime/run/Runtime.h"

#include <algorithm>

namespace game {

namespace {

// Plain ASCII ranges, so the locale plays no part and bytes above 127 are refused.
bool isAlnum(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

} // namespace

PlatformPrivacy::PlatformPrivacy() : PlatformPrivacy(rt::Runtime::current()->singleton<PlatformIdentity>()) {}

PlatformPrivacy::PlatformPrivacy(const PlatformIdentity& identity) {
    // A shorter text gives a shorter code without throwing; "AB" then fails the size check and
    // becomes "UNK".
    std::string code = identity.versionText.substr(0, 3);
    m_platformOS = isPlainCode(code) ? code : "UNK";
    // A refused identifier leaves "none" and is logged as STANDALONE.
    if (identity.applicationId && isPlainIdentifier(*identity.applicationId)) {
        m_applicationID = *identity.applicationId;
        m_installedApp = true;
    }
    // Tested on the checked code, so "UNK" counts as mobile.
    m_mobile = m_platformOS != "WIN" && m_platformOS != "MAC" && m_platformOS != "LNX";
    rt::trace(std::string("[Platform]   ") + (m_installedApp ? kInstalledKind : kStandaloneKind) + ", " +
              (m_mobile ? "MOBILE" : "DESKTOP") + ", " + m_platformOS + ", APP_ID:" + m_applicationID);
}

bool PlatformPrivacy::isPlainCode(const std::string& text) {
    return text.size() == 3 && std::all_of(text.begin(), text.end(), isAlnum);
}

bool PlatformPrivacy::isPlainIdentifier(const std::string& text) {
    auto plain = [](char c) { return isAlnum(c) || c == '.' || c == '_' || c == '-'; };
    return !text.empty() && text.size() <= 128 && std::all_of(text.begin(), text.end(), plain);
}

} // namespace game
