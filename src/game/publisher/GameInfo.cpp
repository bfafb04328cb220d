/*
 * Converts a promoted game's record between service data and GameInfo. fromServer reads the fields
 * the service sends, fromCache adds the icon state to them, and toValue writes a map under the
 * same names.
 */
#include "publisher/GameInfo.h"

#include "publisher/utils/ServiceJson.h"

namespace game {

namespace {

std::optional<std::string> optionalText(const rt::Value& object, const char* name) {
    // A missing member becomes nullopt, which keeps it apart from an empty text.
    if (!ServiceJson::has(object, name)) return std::nullopt;
    return ServiceJson::text(ServiceJson::member(object, name));
}

rt::Value textOrNull(const std::optional<std::string>& text) { return text ? rt::Value(*text) : rt::Value(); }

} // namespace

GameInfo GameInfo::fromServer(const rt::Value& entry) {
    GameInfo info;
    info.campaign_id = ServiceJson::whole(ServiceJson::member(entry, "campaign_id"));
    info.id_game = ServiceJson::whole(ServiceJson::member(entry, "id_game"));
    info.title = optionalText(entry, "title");
    info.icon_url = optionalText(entry, "icon_url");
    info.icon_last_update = optionalText(entry, "icon_last_update");
    info.market_url = optionalText(entry, "market_url");
    info.priority = ServiceJson::whole(ServiceJson::member(entry, "priority"));
    info.featured = ServiceJson::whole(ServiceJson::member(entry, "featured"));
    return info;
}

GameInfo GameInfo::fromCache(const rt::Value& cached) {
    GameInfo info = fromServer(cached);
    const rt::Value& loaded = ServiceJson::member(cached, "icon_loaded");
    // Only a real boolean true counts as loaded; a number or a text does not.
    info.icon_loaded = loaded.isBool() && loaded.asBool();
    return info;
}

rt::Value GameInfo::toValue() const {
    // The icon's pixels are not written, and icon_loaded is written as true whatever the member
    // holds. fromCache does not read back the try and timer values.
    return rt::Value::Map{{"icon_bmp", rt::Value()},
                          {"icon_loaded", true},
                          {"icon_load_try", icon_load_try},
                          {"icon_load_timer", icon_load_timer},
                          {"campaign_id", campaign_id},
                          {"id_game", id_game},
                          {"title", textOrNull(title)},
                          {"icon_url", textOrNull(icon_url)},
                          {"icon_last_update", textOrNull(icon_last_update)},
                          {"market_url", textOrNull(market_url)},
                          {"featured", featured},
                          {"priority", priority}};
}

// The underscore keeps pairs apart: 1 and 23 give "1_23", 12 and 3 give "12_3".
std::string GameInfo::key() const { return std::to_string(campaign_id) + "_" + std::to_string(id_game); }

} // namespace game
