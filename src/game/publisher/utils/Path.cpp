#include "publisher/utils/Path.h"

#include "BuildSettings.h"

#include "ServiceEndpoints.h"
#include "runtime/io/UrlEncoding.h"
#include "runtime/run/Runtime.h"

namespace game {

std::string Path::base() {
    if (rt::Runtime* runtime = rt::Runtime::current())
        if (const auto& override = runtime->singleton<game::ServiceEndpoints>().publisherBase()) return *override;
    return BuildSettings::PUBLISHER_BASE_URL;
}

std::string Path::url() { return base() + "index.php?r="; }

std::string Path::icon(const std::string& fileName) {
    // The name comes from the service's answer: encoded, it can only name a file of the upload folder, except the
    // names of the folder itself and its parent, which encoding leaves as they are and web clients resolve.
    if (fileName.empty() || fileName == "." || fileName == "..") return "";
    return base() + "images/uploads/" + rt::UrlEncoding::encodeValue(fileName);
}

} // namespace game
