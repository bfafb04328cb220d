// The publisher service's answers as the client reads them: the auth answer (flags, ids, the banner campaign and the
// more-games list), the list answer and the campaign answer. Any text either is no answer or reads to games whose
// cached form reads back to the same game, so a record written to the shared cache never turns into another one.

#include "FuzzCheck.h"

#include "publisher/GameInfo.h"
#include "publisher/utils/ServiceJson.h"

#include "runtime/io/ValueJson.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using game::ServiceJson;

void requireSameGame(const game::GameInfo& a, const game::GameInfo& b) {
    fuzz::require(a.campaign_id == b.campaign_id && a.id_game == b.id_game, "cached ids read back");
    fuzz::require(a.title == b.title && a.icon_url == b.icon_url && a.icon_last_update == b.icon_last_update &&
                      a.market_url == b.market_url,
                  "cached texts read back");
    fuzz::require(a.featured == b.featured && a.priority == b.priority, "cached numbers read back");
    fuzz::requireEqual(a.key(), b.key(), "the cached game has the same key");
}

// A "games" list as the more-games screen and the banner read it.
void readGames(const rt::Value& list) {
    ServiceJson::whole(ServiceJson::member(list, "total"));
    for (const rt::Value& entry : ServiceJson::items(ServiceJson::member(list, "games"))) {
        game::GameInfo info = game::GameInfo::fromServer(entry);
        // Through the text of "info.jsn", as the cache writes and reads it.
        auto stored = ServiceJson::parseObject(rt::ValueJson::write(info.toValue(), "info.jsn"));
        fuzz::require(stored.has_value(), "the cached form reads as an object");
        game::GameInfo cached = game::GameInfo::fromCache(*stored);
        requireSameGame(info, cached);
        fuzz::require(cached.icon_loaded, "the cached form marks the icon as loaded");
        // The banner's fields.
        ServiceJson::whole(ServiceJson::member(entry, "game_id"));
        ServiceJson::text(ServiceJson::member(entry, "icon"));
        ServiceJson::text(ServiceJson::member(entry, "name"));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rt::Runtime runtime;
    auto answer = ServiceJson::parseObject(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!answer) return 0;
    fuzz::require(answer->isMap(), "an answer is an object");
    ServiceJson::flag(ServiceJson::member(*answer, "success"));
    ServiceJson::whole(ServiceJson::member(*answer, "master_id"));
    ServiceJson::whole(ServiceJson::member(*answer, "banner_version"));
    ServiceJson::whole(ServiceJson::member(*answer, "banner_align"));
    ServiceJson::text(ServiceJson::member(*answer, "image_h"));
    ServiceJson::text(ServiceJson::member(*answer, "image_v"));
    readGames(ServiceJson::member(*answer, "banners"));
    readGames(ServiceJson::member(*answer, "moreapps"));
    readGames(*answer); // a list or campaign answer
    return 0;
}
