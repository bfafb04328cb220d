/*
 * Talks to the publisher's service: an auth request at the start brings a campaign and the
 * more-games list, later requests renew them, and clicks and impressions are reported. The state
 * is one QuilLoraState per runtime; init() only stores the settings, and initByEvent() or
 * initWithData() sets things going. Two gates hold 0 (may ask), -1 (asked) or 1 (answered) and
 * keep auth and list requests from piling up, with timers to reopen them. A campaign waits in
 * dataNextLoaded until a banner is built, then moves to dataLoaded, where the impression reports
 * read it.
 */
#include "publisher/QuilLora.h"

#include "publisher/IAdvertisingConsent.h"
#include "publisher/QuilLoraState.h"
#include "publisher/extension/Quillora.h"
#include "publisher/utils/Data.h"
#include "publisher/utils/ServiceAddress.h"
#include "publisher/utils/ServiceJson.h"
#include "publisher/utils/ServiceRequest.h"

#include "runtime/core/Trace.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/TimerEvent.h"
#include "runtime/input/NativeApplication.h"
#include "runtime/io/UrlOpener.h"
#include "runtime/run/Runtime.h"
#include "runtime/time/Timeouts.h"

#include <stdexcept>

namespace game {

namespace {

constexpr const char* kNull = "null";
constexpr const char* kDeviceIdKey = "UDID";
constexpr const char* kErrorWrongKey = "Cant't load the QuilLora API. Put a correct game key.";

std::string orNull(const std::optional<std::string>& text) { return text ? *text : kNull; }
// No id is saved as a null value; workOutDeviceId reads that back as a new install.
rt::Value storable(const std::optional<std::string>& id) { return id ? rt::Value(*id) : rt::Value(); }
void toQuietLog(const std::string& text) { QuilLora::log(text); }
void ignoreAnswer(const std::string&) {}

// The id that the current consent allows: the advertising identifier with interest-based advertising, else none.
std::optional<std::string> idFromConsent() {
    const IAdvertisingConsent& consent = IAdvertisingConsent::current();
    return consent.isIBA() ? consent.advertiserId() : std::nullopt;
}

// The vendor unique id of the native bridge; empty where the device lacks the extension.
std::string vendorUniqueId() {
    try {
        return extension::Quillora::service()->uniqueId();
    } catch (const std::exception&) {
        return "";
    }
}

} // namespace

QuilLoraState& QuilLora::state() {
    rt::Runtime* runtime = rt::Runtime::current();
    if (!runtime) throw std::logic_error("QuilLora needs a running runtime");
    return runtime->singleton<QuilLoraState>();
}

// --- start ---

void QuilLora::init(const std::string& key, int bannerVersion, int bannerAlign) {
    state()._initData = QuilLoraState::InitData{key, bannerVersion, bannerAlign};
}

void QuilLora::initByEvent(rt::Event*) {
    QuilLoraState& s = state();
    // Does nothing before init() has stored its settings and nothing again once the client has
    // started, so the event may come repeatedly.
    if (s.inited || !s._initData) return;
    QuilLoraState::InitData data = *s._initData;
    initWithData(data.key, data.bannerVersion, data.bannerAlign);
}

void QuilLora::initWithData(const std::string& key, int bannerVersion, int bannerAlign) {
    QuilLoraState& s = state();
    // These are taken over on every call, also after the start: a second call changes the key and
    // the banner settings and drops the placement, but starts nothing again.
    s.bannerVersion = bannerVersion;
    s.bannerAlign = bannerAlign;
    s.key = key;
    s.placement.reset();
    if (s.inited) return;
    // Set before the factory and the requests run, so a call coming back in from them cannot start
    // the client twice.
    s.inited = true;
    try {
        // A factory that throws leaves moreGamesApp empty. The code that uses it checks for that,
        // and the banner side goes on without the list.
        if (s.moreGamesAppFactory) s.moreGamesApp = s.moreGamesAppFactory(key, &QuilLora::moreAppSendClick);
    } catch (const std::exception& error) {
        log(error.what());
    }
    // The timers must exist before getAuthHnd, which starts one of them.
    hookGateTimers();
    getAuthHnd();
    rt::Runtime::current()->app().addEventListener(rt::Event::NETWORK_CHANGE, [](rt::Event&) {
        // A network change authenticates again only when the auth gate is open, so changes in
        // quick succession send one request.
        if (!state().key.empty()) getAuthHnd();
        debugLog("[NTWORK EVENT]:");
    });
    try {
        // A device without the native extension carries on; the failure does not stop the start.
        extension::Quillora::init();
    } catch (const std::exception& error) {
        log(error.what());
    }
    // The list gate starts closed because the auth answer normally brings the list too. If none
    // has arrived when the timer fires, the gate opens and showing the screen may ask for it.
    s.moreGameListloaded = -1;
    s.moreGameListloadTimer->start();
    subscribeNotices();
}

void QuilLora::hookGateTimers() {
    QuilLoraState& s = state();
    s.getAuthLoadTimer = rt::make<rt::Timer>(AUTH_GATE_MS, 0);
    // Reopens the gate whether the request was answered or not: the next network change may authenticate again.
    s.getAuthLoadTimer->addEventListener(rt::TimerEvent::TIMER, [](rt::Event&) {
        QuilLoraState& s = state();
        s.getAuthLoadTimer->reset();
        s.getAuthLoaded = 0;
    });
    s.moreGameListloadTimer = rt::make<rt::Timer>(LIST_GATE_MS, 0);
    s.moreGameListloadTimer->addEventListener(rt::TimerEvent::TIMER, [](rt::Event&) {
        QuilLoraState& s = state();
        s.moreGameListloadTimer->reset();
        // A received list keeps its gate at 1 for the rest of the run, unlike the auth gate, which
        // goes back to 0 every time.
        if (s.moreGameListloaded != 1) s.moreGameListloaded = 0;
    });
}

void QuilLora::subscribeNotices() {
    rt::Runtime& runtime = *rt::Runtime::current();
    runtime.app().addEventListener(
        rt::Event::DEACTIVATE, [](rt::Event&) { state().appDeactivatedNow = true; }, false, KEY_PRIORITY);
    runtime.app().addEventListener(
        rt::Event::ACTIVATE, [](rt::Event&) { state().appDeactivatedNow = false; }, false, KEY_PRIORITY);
    runtime.stage().addEventListener(
        rt::KeyboardEvent::KEY_DOWN,
        [](rt::Event& event) {
            if (auto* key = dynamic_cast<rt::KeyboardEvent*>(&event)) onKeyDown(*key);
        },
        false, KEY_PRIORITY);
}

void QuilLora::onKeyDown(rt::KeyboardEvent& event) {
    bool back = event.keyCode == rt::Keyboard::BACK;
    // Both BACK and MENU close the more-games screen, but only BACK has its default action
    // prevented.
    if (!back && event.keyCode != rt::Keyboard::MENU) return;
    // The system's back action (leaving the app) never runs; the leave screen offers it instead.
    if (back) event.preventDefault();
    // A key that closed the screen is used up: the leave screen must not open on it too.
    if (closeMoreGames()) event.stopImmediatePropagation();
}

// --- auth ---

void QuilLora::getAuthHnd() {
    QuilLoraState& s = state();
    if (s.getAuthLoaded != 0) return;
    // Closed before the request goes out. If the request fails, nothing but the timer opens it
    // again.
    s.getAuthLoaded = -1;
    s.getAuthLoadTimer->start();
    // Runs before the check below because it works out s.udid. Without an id no store of installed
    // games is made.
    getAuth();
    // Made after the first request, so that request always carries "null" for the installed games.
    if (s.udid && !s.udid->empty() && !s.storageInstalledGames)
        s.storageInstalledGames = std::make_unique<StorageInstalledGames>(s.key);
}

void QuilLora::getAuth() {
    QuilLoraState& s = state();
    if (s.getAuthLoaded == 1) return;
    // Must come before the address is built: the "udid" and "installed_games" values both depend
    // on the id this call puts into the state.
    bool install = workOutDeviceId();
    s.start = true;
    ServiceAddress address("getAuth/index");
    address.add("key", s.key)
        .add("install", install ? "true" : "false")
        .add("udid", deviceIdText())
        .add("instantiate", s.start ? "true" : "false")
        .add("installed_games", installedGames());
    ServiceRequest::get(address.text(), &QuilLora::onAuthAnswer, toQuietLog);
}

bool QuilLora::workOutDeviceId() {
    std::optional<rt::Value> stored = Data::load(kDeviceIdKey);
    // A stored null counts as no id: a player without consent is a new install on every run.
    bool install = !stored || stored->isNone();
    std::optional<std::string> id;
    if (install) {
        const IAdvertisingConsent& consent = IAdvertisingConsent::current();
        id = idFromConsent();
        Data::save(kDeviceIdKey, storable(id));
        debugLog("advertiser id : " + orNull(consent.advertiserId()));
        debugLog(std::string("is Iba returns : ") + (consent.isIBA() ? "true" : "false"));
        debugLog("unique id : " + vendorUniqueId());
        debugLog("udid now : " + orNull(id));
    } else {
        id = stored->toText();
    }
    // Consent may have changed since the id was stored: the current consent decides what may be reported.
    std::optional<std::string> allowed = idFromConsent();
    // Example: "abc" is stored and consent is then withdrawn. allowed is none, null replaces "abc"
    // and no id is reported, yet this run still returns false for install; the next run reads the
    // null and returns true.
    if (allowed != id) Data::save(kDeviceIdKey, storable(allowed));
    state().udid = allowed;
    return install;
}

void QuilLora::onAuthAnswer(const std::string& text) {
    QuilLoraState& s = state();
    // A second answer is dropped while the gate stands at 1. One that comes after the timer has
    // reopened the gate is still taken.
    if (s.getAuthLoaded == 1) return;
    // Set before the text is parsed, so an unusable answer also holds further auth requests back
    // until the timer fires.
    s.getAuthLoaded = 1;
    debugLog(" [++++++++ANSWER  FROM  SERVER]:getAuth: ");
    std::optional<rt::Value> answer = ServiceJson::parseObject(text);
    if (!answer) {
        log("getAuth: the answer is not a JSON object");
        return;
    }
    s.banner_id = *answer;
    s.master_id = ServiceJson::whole(ServiceJson::member(*answer, "master_id"));
    // Thrown before anything below is applied: after a refusal the campaign, the list and the
    // banner settings stay as they were, while banner_id and master_id are already replaced.
    if (!ServiceJson::flag(ServiceJson::member(*answer, "success"))) throw std::runtime_error(kErrorWrongKey);

    if (s.banner) s.banner->makeBackgrounds(*answer);
    takeWaitingCampaign(ServiceJson::member(*answer, "banners"));
    // The auth answer counts as the list request, so loadListForMoreGamesApp does not ask for it
    // again.
    s.moreGameListloaded = 1;
    const rt::Value& moreapps = ServiceJson::member(*answer, "moreapps");
    if (s.moreGamesApp) s.moreGamesApp->newGamesListFromServer(moreapps);
    // The service's answer overrides the enable flag set from the cached list. With no games the
    // screen is closed as well, should the player have opened it from the cache.
    if (ServiceJson::whole(ServiceJson::member(moreapps, "total")) <= 0) {
        s.moreGamesEnable = false;
        closeMoreGames();
    } else {
        s.moreGamesEnable = true;
        makeMoreGamesAppList(ServiceJson::member(moreapps, "games"));
    }
    // A value of 0 keeps the current setting, so the service changes the layout or alignment only
    // when it names one.
    if (int version = ServiceJson::whole(ServiceJson::member(*answer, "banner_version"))) s.bannerVersion = version;
    if (int align = ServiceJson::whole(ServiceJson::member(*answer, "banner_align"))) s.bannerAlign = align;
}

// --- more-games list ---

void QuilLora::showMoreGamesApp(rt::DisplayObject& clip) {
    // Asked for first, even if the screen cannot be shown now. The answer comes later and is
    // merged into the list, so the screen opens with the games already known.
    loadListForMoreGamesApp();
    QuilLoraState& s = state();
    if (!s.moreGamesEnable || !s.moreGamesApp) return;
    s.moreGamesApp->show(clip);
    // Sent each time the screen is opened and covers the whole list of moreGamesAppList, not just
    // the games in view.
    moreAppSendImpressions();
}

void QuilLora::loadListForMoreGamesApp() {
    QuilLoraState& s = state();
    // Asks only at 0: neither while a request is under way nor after a list was received.
    if (s.moreGameListloaded != 0) return;
    s.moreGameListloaded = -1;
    s.moreGameListloadTimer->start();
    getMoreApps();
}

void QuilLora::getMoreApps() {
    ServiceAddress address("campaign/viewMoreapps");
    address.add("key", state().key).add("installed_games", installedGames());
    ServiceRequest::get(address.text(), &QuilLora::onListAnswer, toQuietLog);
}

void QuilLora::onListAnswer(const std::string& text) {
    QuilLoraState& s = state();
    // Received is final, also for an answer that turns out unusable: the list is not asked for again this run.
    s.moreGameListloaded = 1;
    std::optional<rt::Value> answer = ServiceJson::parseObject(text);
    // An answer without "games" throws before the stored list or the screen is touched.
    if (!answer || !ServiceJson::has(*answer, "games")) throw std::runtime_error("QuilLora.getMoreApps: " + text);
    makeMoreGamesAppList(ServiceJson::member(*answer, "games"));
    if (s.moreGamesApp) s.moreGamesApp->newGamesListFromServer(*answer);
}

// Builds the text for the impression report: games 345 of campaign 12 and 8 of campaign 7 give
// "12_345,7_8". An empty list clears the text of the previous one.
void QuilLora::makeMoreGamesAppList(const rt::Value& games) {
    std::string list;
    for (const rt::Value& game : ServiceJson::items(games)) {
        if (!list.empty()) list += ',';
        list += std::to_string(ServiceJson::whole(ServiceJson::member(game, "campaign_id"))) + "_" +
                std::to_string(ServiceJson::whole(ServiceJson::member(game, "id_game")));
    }
    state().moreGamesAppList = list;
}

// True only when the screen was open, which is how onKeyDown knows the key has been used.
bool QuilLora::closeMoreGames() {
    QuilLoraState& s = state();
    return s.moreGamesApp && s.moreGamesApp->hide();
}

// --- banner ---

void QuilLora::show(const std::string& type, double x, double y, double width, double height,
                    const std::shared_ptr<rt::DisplayObjectContainer>& clip, double container_x, double container_y,
                    double container_width, double container_height, double thumb_size) {
    QuilLoraState& s = state();
    // The old banner goes before the new placement is stored; hide() also closes the more-games
    // screen.
    if (s.banner && s.banner->built()) hide();
    s.root = clip;
    s.placement = BannerParams{
        type, x, y, width, height, container_x, container_y, container_width, container_height, thumb_size};
    // The callback reads the state when it fires. If show() is called again within the delay, both
    // callbacks use the latest clip and placement.
    rt::setTimeout(
        [] {
            buildBanner();
            // Fetched now for the next show: each banner shows the campaign asked for after the previous one.
            getCampaign();
        },
        BANNER_BUILD_DELAY_MS);
}

void QuilLora::buildBanner() {
    QuilLoraState& s = state();
    const rt::Value::List& games = ServiceJson::items(ServiceJson::member(s.dataNextLoaded, "games"));
    // With no campaign waiting no banner appears, but the caller still asks for one, so a later
    // show can succeed.
    if (games.empty()) return;
    // Moved before construct runs, because the banner reads its games from dataLoaded. The
    // campaign is used up even when the clip is gone by now and nothing is built.
    s.dataLoaded = s.dataNextLoaded;
    s.dataNextLoaded = rt::Value();
    // The clip is held weakly: a container released during the delay is not kept alive for the
    // banner.
    auto root = s.root.lock();
    if (s.banner && root && s.placement) s.banner->construct(*root, *s.placement);
}

bool QuilLora::hide() {
    QuilLoraState& s = state();
    closeMoreGames();
    // Only the shown campaign is dropped; the waiting one stays for the next show. Impression
    // reports find no games after this.
    s.dataLoaded = rt::Value();
    if (s.banner) s.banner->remove();
    // The result is false in every case and says nothing about whether a banner was there.
    return false;
}

void QuilLora::iconLoadedUpdBanner(rt::DisplayObject& icon) {
    if (auto& banner = state().banner) banner->iconLoaded(icon);
}

void QuilLora::getCampaign() {
    QuilLoraState& s = state();
    // Before the start there is no key to ask with.
    if (!s.inited) return;
    ServiceAddress address("campaign/view");
    address.add("key", s.key).add("installed_games", installedGames());
    ServiceRequest::get(address.text(), &QuilLora::onCampaignAnswer, toQuietLog);
}

void QuilLora::onCampaignAnswer(const std::string& text) {
    std::optional<rt::Value> answer = ServiceJson::parseObject(text);
    if (!answer || !ServiceJson::has(*answer, "games")) throw std::runtime_error("QuilLora.getCampaign: " + text);
    takeWaitingCampaign(*answer);
}

void QuilLora::takeWaitingCampaign(const rt::Value& campaign) {
    QuilLoraState& s = state();
    // Anything that is no object empties the waiting place, so an auth answer without banners
    // discards a campaign that was still waiting.
    s.dataNextLoaded = campaign.isMap() ? campaign : rt::Value();
    if (s.banner && campaign.isMap()) s.banner->loadBannerImages(campaign);
}

// --- reports ---

void QuilLora::moreAppSendClick(int campaignId, int idGame, const std::string& marketUrl) {
    // Listeners hear of the click before the store address is opened.
    DISPACHER().dispatchEvent(rt::Event(MOREAPPS_CLICKED));
    rt::navigateToURL(marketUrl);
    ServiceAddress address("sendData/moreappsClick");
    address.add("id_campaign", campaignId)
        .add("game_id", idGame)
        .add("master_id", state().master_id)
        .add("device_id", deviceIdText());
    ServiceRequest::get(address.text(), ignoreAnswer, toQuietLog);
}

void QuilLora::moreAppSendImpressions() {
    QuilLoraState& s = state();
    ServiceAddress address("sendData/moreappsImpression");
    address.add("id_campaigns", s.moreGamesAppList).add("master_id", s.master_id).add("device_id", deviceIdText());
    ServiceRequest::get(address.text(), ignoreAnswer, toQuietLog);
}

// Reports the shown campaign in one request, as pairs joined by commas. The count is bounded by
// both numbers: total 2 with three games reports the first two, and total 5 with three games
// reports three.
void QuilLora::impressionBannerV1() {
    QuilLoraState& s = state();
    const rt::Value::List& games = ServiceJson::items(ServiceJson::member(s.dataLoaded, "games"));
    int total = ServiceJson::whole(ServiceJson::member(s.dataLoaded, "total"));
    std::string pairs;
    for (int i = 0; i < total && i < int(games.size()); ++i) {
        if (!pairs.empty()) pairs += ',';
        pairs += std::to_string(ServiceJson::whole(ServiceJson::member(games[i], "campaign_id"))) + "_" +
                 std::to_string(ServiceJson::whole(ServiceJson::member(games[i], "game_id")));
    }
    ServiceAddress address("sendData/impression");
    address.add("id_campaigns", pairs).add("master_id", s.master_id).add("device_id", deviceIdText());
    ServiceRequest::get(
        address.text(), [](const std::string& text) { log("Impression: " + text); }, toQuietLog);
}

void QuilLora::impressionBannerV2(int index) {
    QuilLoraState& s = state();
    const rt::Value::List& games = ServiceJson::items(ServiceJson::member(s.dataLoaded, "games"));
    // Guards against an index from a banner whose campaign has since been dropped, as hide()
    // empties dataLoaded.
    if (index < 0 || index >= int(games.size())) return;
    int campaignId = ServiceJson::whole(ServiceJson::member(games[index], "campaign_id"));
    int gameId = ServiceJson::whole(ServiceJson::member(games[index], "game_id"));
    std::string pair = std::to_string(campaignId) + "_" + std::to_string(gameId);
    // Each pair is reported once until clearBannerImpressions() is called. It is noted before the
    // request goes out, so a failed report is not repeated.
    if (!s.bannerAlreadySendedImpressions.insert(pair).second) return;
    ServiceAddress address("sendData/impression");
    address.add("id_campaign", campaignId)
        .add("master_id", s.master_id)
        .add("device_id", deviceIdText())
        .add("game_id", gameId);
    debugLog("\t\t[banner Impression GAME_ID]:" + pair);
    debugLog("\t\t[banner Impression url]:" + address.text());
    ServiceRequest::get(address.text(), ignoreAnswer, toQuietLog);
}

// Lets impressionBannerV2 report every game again.
void QuilLora::clearBannerImpressions() { state().bannerAlreadySendedImpressions.clear(); }

// The id and the master id come from the caller, not from the current state. A missing id is sent
// as the word "null", and the campaign text is turned into a 32-bit whole number first.
void QuilLora::sendBannerClick(const std::string& gameId, const std::string& campaignId,
                               const std::optional<std::string>& udid, int masterId) {
    int creative = rt::Value::numberToInt32(rt::Value::textToNumber(campaignId));
    rt::UrlEncoding::Pairs form = {{"id_game", gameId},
                                   {"device_id", orNull(udid)},
                                   {"creative_id", std::to_string(creative)},
                                   {"master_id", std::to_string(masterId)}};
    // The one report sent as a POST form, and the one whose errors are traced; the others hand
    // theirs to log().
    ServiceRequest::post(ServiceAddress("sendData/click").text(), std::move(form), ignoreAnswer,
                         [](const std::string& error) { rt::trace(error); });
}

// --- diagnostics ---

void QuilLora::debugLog(const std::string& text) {
    QuilLoraState& s = state();
    rt::trace("[QUILLORA] " + text);
    // The event carries no text, so it must be stored before the dispatch for listeners to read
    // through testEventText().
    s.testEventText = text;
    s.DISPACHER->dispatchEvent(rt::Event(EXTERNAL_LOG));
}

// Drops its text: failures passed here, such as those caught during the start, leave no output.
// Use debugLog for what should be seen.
void QuilLora::log(std::string_view) {}

// --- state views and seams ---

bool QuilLora::moreGamesEnable() { return state().moreGamesEnable; }
void QuilLora::setMoreGamesEnable(bool enable) { state().moreGamesEnable = enable; }
const std::string& QuilLora::testEventText() { return state().testEventText; }
rt::EventDispatcher& QuilLora::DISPACHER() { return *state().DISPACHER; }
// Must be called before the client starts, since initWithData calls the factory once and never
// again.
void QuilLora::setMoreGamesAppFactory(IMoreGamesApp::Factory factory) {
    state().moreGamesAppFactory = std::move(factory);
}
// A banner put in place after the auth answer misses makeBackgrounds and the campaign loaded with
// it, so it belongs in place before the start.
void QuilLora::setBanner(std::shared_ptr<IPromotionBanner> banner) { state().banner = std::move(banner); }
const std::optional<std::string>& QuilLora::udid() { return state().udid; }
int QuilLora::masterId() { return state().master_id; }
int QuilLora::bannerVersion() { return state().bannerVersion; }
int QuilLora::bannerAlign() { return state().bannerAlign; }
bool QuilLora::appDeactivatedNow() { return state().appDeactivatedNow; }
bool QuilLora::inited() { return state().inited; }
const std::string& QuilLora::moreGamesAppList() { return state().moreGamesAppList; }
const rt::Value& QuilLora::bannerId() { return state().banner_id; }
const rt::Value& QuilLora::dataLoaded() { return state().dataLoaded; }
const rt::Value& QuilLora::dataNextLoaded() { return state().dataNextLoaded; }
const std::optional<BannerParams>& QuilLora::params() { return state().placement; }
int QuilLora::authGate() { return state().getAuthLoaded; }
int QuilLora::listGate() { return state().moreGameListloaded; }

std::string QuilLora::installedGames() {
    QuilLoraState& s = state();
    // The id is checked each time: if consent is withdrawn and a later auth request clears the id,
    // "null" is sent again although the store still exists.
    if (!s.udid || s.udid->empty() || !s.storageInstalledGames) return kNull;
    return s.storageInstalledGames->istalledGames();
}

std::string QuilLora::deviceIdText() { return orNull(state().udid); }

} // namespace game
