#pragma once

#include "runtime/core/Value.h"

#include <functional>
#include <memory>
#include <string>

namespace rt {
class DisplayObject;
}

namespace game {

// The more-games list and screen as the service client drives it. The client makes one at its start through the
// factory the game puts in place (QuilLora::setMoreGamesAppFactory), with the game key and the click function.
class IMoreGamesApp {
public:
    // What the screen calls when the player taps a game: its campaign, its game id and its store address.
    using ClickFunction = std::function<void(int campaignId, int idGame, const std::string& marketUrl)>;
    // Makes the list and screen; it reads its cached list at once (and may set QuilLora::setMoreGamesEnable).
    using Factory = std::function<std::shared_ptr<IMoreGamesApp>(const std::string& key, ClickFunction click)>;

    virtual ~IMoreGamesApp() = default;

    // Opens the screen over the stage of the clip.
    virtual void show(rt::DisplayObject& clip) = 0;
    // Closes the screen; when it was visible, sends QuilLora::MOREAPPS_DISMISSED on QuilLora::DISPACHER() first.
    // Returns whether it was visible.
    virtual bool hide() = 0;
    // Merges a list of the service: an object with "total" and "games".
    virtual void newGamesListFromServer(const rt::Value& list) = 0;
};

} // namespace game
