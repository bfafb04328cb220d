#pragma once

#include "publisher/BannerParams.h"
#include "publisher/IMoreGamesApp.h"
#include "publisher/IPromotionBanner.h"

#include "runtime/core/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
class Event;
class EventDispatcher;
class KeyboardEvent;
} // namespace rt

namespace game {

struct QuilLoraState;

// The game's client of the publisher's cross-promotion service, a static facade whose state lives in the current
// run. It authenticates with the game key (at most once per 6 s, renewed by network changes), chooses the device id
// the player's consent allows, feeds the more-games list and the promotion banner with the service's answers, and
// reports impressions and clicks. Every request is a GET of the service's entry script (Path::url) with its query
// keys in a fixed order, except the banner click, a form POST. Answers arrive between ticks; errors of requests go
// to the quiet log.
class QuilLora {
public:
    // Events on DISPACHER(); they carry no data.
    static constexpr const char* MOREAPPS_CLICKED = "moreAppsClicked";     // a game of the screen was tapped
    static constexpr const char* MOREAPPS_DISMISSED = "moreAppsDismissed"; // the visible screen was closed
    static constexpr const char* BANNER_CLICKED = "bannerClicked";         // a banner icon was tapped
    static constexpr const char* EXTERNAL_LOG = "externalLog";             // a diagnostic line (testEventText)
    // The key listener's priority: ahead of the game's own listeners (the leave screen).
    static constexpr int KEY_PRIORITY = 100;
    static constexpr double AUTH_GATE_MS = 6 * 1000;
    static constexpr double LIST_GATE_MS = 1500;
    static constexpr double BANNER_BUILD_DELAY_MS = 100;

    // Keeps the key and the banner's layout and alignment for initByEvent; sends nothing.
    static void init(const std::string& key, int bannerVersion = 2, int bannerAlign = 0);
    // Starts with what init kept, once; later calls do nothing (the shell calls it every preloader frame).
    static void initByEvent(rt::Event* event = nullptr);
    // The start: makes the more-games list, sends the first auth request, hooks the gates, the network, focus and
    // key notices and the native bridge. Only the first call starts; every call takes the layout and alignment.
    static void initWithData(const std::string& key, int bannerVersion = 2, int bannerAlign = 0);

    // Asks for the list when its gate is open, then opens the more-games screen over the clip's stage and reports
    // the impression, when the screen is enabled.
    static void showMoreGamesApp(rt::DisplayObject& clip);
    // Builds a promotion banner in the clip 100 ms from now (from the waiting campaign, if any), then asks for the
    // next campaign.
    static void show(const std::string& type, double x, double y, double width, double height,
                     const std::shared_ptr<rt::DisplayObjectContainer>& clip, double container_x, double container_y,
                     double container_width, double container_height, double thumb_size = 0);
    // Removes the banner and closes the more-games screen; always false.
    static bool hide();
    // A banner icon's picture arrived.
    static void iconLoadedUpdBanner(rt::DisplayObject& icon);

    // The banner campaign request; nothing before the start.
    static void getCampaign();
    // The screen's click function: MOREAPPS_CLICKED, the store page, the click report.
    static void moreAppSendClick(int campaignId, int idGame, const std::string& marketUrl);
    // Layout-1 banner impression for the shown campaign's games.
    static void impressionBannerV1();
    // Layout-2 banner impression for the shown campaign's game at the index, once per game per build.
    static void impressionBannerV2(int index);
    // A layout-2 build starts: every game may be reported again.
    static void clearBannerImpressions();
    // The banner click report, a form POST; its failure text goes to the debug log.
    static void sendBannerClick(const std::string& gameId, const std::string& campaignId,
                                const std::optional<std::string>& udid, int masterId);

    // Whether the more-games screen may open (the cached list sets it at start, the auth answer sets or clears it).
    static bool moreGamesEnable();
    static void setMoreGamesEnable(bool enable);
    // The last diagnostic line.
    static const std::string& testEventText();
    // The client's event dispatcher.
    static rt::EventDispatcher& DISPACHER();

    // Writes "[QUILLORA] " and the text to the debug log, keeps it in testEventText and sends EXTERNAL_LOG.
    static void debugLog(const std::string& text);
    // The quiet log: request errors and start failures, which are expected offline, are dropped here.
    static void log(std::string_view text);

    // Seams the game fills before the start: the maker of the more-games list and screen, the banner's display.
    static void setMoreGamesAppFactory(IMoreGamesApp::Factory factory);
    static void setBanner(std::shared_ptr<IPromotionBanner> banner);

    // Read-only views of the state, for the banner and the more-games screen.
    static const std::optional<std::string>& udid();
    static int masterId();
    static int bannerVersion();
    static int bannerAlign();
    static bool appDeactivatedNow();
    static bool inited();
    static const std::string& moreGamesAppList();
    // The last auth answer (banner backgrounds read it), the shown and the waiting campaign; null when none.
    static const rt::Value& bannerId();
    static const rt::Value& dataLoaded();
    static const rt::Value& dataNextLoaded();
    // The placement of the last show.
    static const std::optional<BannerParams>& params();
    // The installed-games list as requests carry it: the keys joined by ",", or "null".
    static std::string installedGames();
    // The gates: auth 0 / -1 / 1, list -1 / 0 / 1.
    static int authGate();
    static int listGate();

private:
    static QuilLoraState& state();
    static void hookGateTimers();
    static void subscribeNotices();
    static void getAuthHnd();
    static void getAuth();
    static bool workOutDeviceId();
    static void onAuthAnswer(const std::string& text);
    static void loadListForMoreGamesApp();
    static void getMoreApps();
    static void onListAnswer(const std::string& text);
    static void onCampaignAnswer(const std::string& text);
    static void takeWaitingCampaign(const rt::Value& campaign);
    static void buildBanner();
    static void makeMoreGamesAppList(const rt::Value& games);
    static void moreAppSendImpressions();
    static bool closeMoreGames();
    static void onKeyDown(rt::KeyboardEvent& event);
    static std::string deviceIdText();
};

} // namespace game
