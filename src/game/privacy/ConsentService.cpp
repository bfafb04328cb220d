/*
 * Builds the request addresses of the consent service as text and sends nothing itself. Each
 * address starts from base(), which is read anew on every call and needs a current Runtime.
 */
#include "privacy/ConsentService.h"

#include "BuildSettings.h"

#include "privacy/ConsentTable.h"
#include "privacy/PlatformPrivacy.h"

#include "ServiceEndpoints.h"
#include "runtime/io/UrlEncoding.h"
#include "runtime/run/Runtime.h"

namespace game {

std::string ConsentService::base() {
    const auto& override = rt::Runtime::current()->singleton<game::ServiceEndpoints>().consentBase();
    return override ? *override : std::string(BuildSettings::CONSENT_BASE_URL);
}

std::string ConsentService::descriptionUrl(const PlatformPrivacy& platform) {
    return base() + "consent.php?" + "&application_id=" + platform.applicationID() + "&os=" + platform.platformOS();
}

std::string ConsentService::reportUrl(const ConsentTable& table) {
    std::string url = base() + "consent.php?";
    for (const auto& [key, value] : table.entries()) {
        // Skipped before anything is appended, so no stray "&" is left behind.
        if (key == kUnreportedKey) continue;
        // Every pair ends with "&", so exactly one character is left over after the loop; with no
        // pairs the result ends in "consent.php".
        url += rt::UrlEncoding::encodeValue(key) + "=" + rt::UrlEncoding::encodeValue(value.toText()) + "&";
    }
    // Drops the final "&", or the "?" when nothing was reported.
    url.pop_back();
    return url;
}

std::string ConsentService::euCheckUrl() { return base() + "cookie.privacy.php"; }

} // namespace game
