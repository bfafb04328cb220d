#pragma once

#include "runtime/core/Value.h"

#include <memory>
#include <optional>
#include <string>

namespace rt {
class BitmapData;
}

namespace game {

// One game of the more-games list: what the service sent for it, its icon and the icon loader's bookkeeping.
struct GameInfo {
    std::shared_ptr<rt::BitmapData> icon_bmp; // the decoded icon, or none
    bool icon_loaded = false;                 // the icon is on disk (or being decoded) or was downloaded
    int icon_load_try = 0;                    // download attempts made
    int icon_load_timer = 0;                  // frames left before the next download attempt
    int campaign_id = 0;
    int id_game = 0;
    std::optional<std::string> title;            // shown in the list
    std::optional<std::string> icon_url;         // full address of the icon picture
    std::optional<std::string> icon_last_update; // icon version, compared digit by digit
    std::optional<std::string> market_url;       // store address opened on a tap
    int featured = 0;                            // not 0 shows the "new" badge
    int priority = 0;                            // kept; plays no part in ordering

    // An entry of the service's "games" list (anything that is no object gives an empty game).
    static GameInfo fromServer(const rt::Value& entry);
    // The cached form written by toValue; icon_loaded holds only when it is the value true.
    static GameInfo fromCache(const rt::Value& cached);
    // The cached form ("info.jsn" holds it as JSON): all twelve fields, the bitmap as null and icon_loaded as true.
    rt::Value toValue() const;
    // The game key: campaign id, "_", game id.
    std::string key() const;
};

} // namespace game
