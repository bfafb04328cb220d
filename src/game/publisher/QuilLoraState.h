#pragma once

#include "publisher/BannerParams.h"
#include "publisher/IMoreGamesApp.h"
#include "publisher/IPromotionBanner.h"
#include "publisher/StorageInstalledGames.h"

#include "runtime/core/Value.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/time/Timer.h"

#include <memory>
#include <optional>
#include <set>
#include <string>

namespace rt {
class DisplayObjectContainer;
}

namespace game {

// The class-wide state of the service client, one per run (QuilLora is a static facade over it). It lives from
// first use to the end of the run; nothing resets it.
struct QuilLoraState {
    // What init was given: game key, banner layout and banner alignment.
    struct InitData {
        std::string key;
        int bannerVersion = 2;
        int bannerAlign = 0;
    };

    std::optional<InitData> _initData;
    // The start has run.
    bool inited = false;
    // params: the game key, and the placement of the last banner show.
    std::string key;
    std::optional<BannerParams> placement;

    // Auth gate: 0 may send, -1 sent, 1 answered; reopened by its timer 6 s after each request.
    int getAuthLoaded = 0;
    std::shared_ptr<rt::Timer> getAuthLoadTimer;
    // List gate: -1 closed, 0 may send, 1 list received (final); opened by its timer 1.5 s after a start or request.
    int moreGameListloaded = -1;
    std::shared_ptr<rt::Timer> moreGameListloadTimer;

    // The device id put into requests; none when no id may be reported.
    std::optional<std::string> udid;
    // Id from the auth answer, echoed in every report.
    int master_id = 0;
    // The whole last auth answer.
    rt::Value banner_id;
    bool moreGamesEnable = false;
    // "campaign_id_id_game" of every game of the last list, joined by ",".
    std::string moreGamesAppList;
    std::unique_ptr<StorageInstalledGames> storageInstalledGames;

    IMoreGamesApp::Factory moreGamesAppFactory;
    std::shared_ptr<IMoreGamesApp> moreGamesApp;
    std::shared_ptr<IPromotionBanner> banner;

    int bannerVersion = 2;
    int bannerAlign = 0;
    // The campaign waiting to be shown, and the shown one (null when none).
    rt::Value dataNextLoaded;
    rt::Value dataLoaded;
    std::weak_ptr<rt::DisplayObjectContainer> root;
    // "campaign_id_game_id" of the games the layout-2 impression reported in this build.
    std::set<std::string> bannerAlreadySendedImpressions;

    bool appDeactivatedNow = false;
    std::string testEventText;
    // Set by the first auth request, never cleared.
    bool start = false;

    // The client's events (never displayed).
    std::shared_ptr<rt::EventDispatcher> DISPACHER = rt::make<rt::EventDispatcher>();
};

} // namespace game
