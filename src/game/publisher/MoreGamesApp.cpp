/*
 * Fills the more-games list from the disk cache at construction, merges the lists the service
 * sends and fetches missing icons on the frame tick. A new game's icon is first sought on disk;
 * when the file is missing or does not decode, the game joins the download queue that ef() counts
 * down. Every loader at work has a record in _iconLoaderLoadingNowDic, whose download flag tells
 * whether its event ends a decode of the cached file or a download. icon_loaded keeps a game out
 * of the queue, so it is cleared before queueing and set once a download arrives.
 */
#include "publisher/MoreGamesApp.h"

#include "publisher/QuilLora.h"
#include "publisher/View.h"
#include "publisher/utils/ServiceJson.h"

#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/events/IOErrorEvent.h"
#include "runtime/picture/ImageLoader.h"
#include "runtime/run/Runtime.h"

#include <algorithm>
#include <set>

namespace game {

namespace {

int digitAt(const std::string& text, std::size_t index) {
    if (index >= text.size()) return 0;
    char c = text[index];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

} // namespace

IMoreGamesApp::Factory MoreGamesApp::factory() {
    return [](const std::string& key, ClickFunction click) -> std::shared_ptr<IMoreGamesApp> {
        return std::make_shared<MoreGamesApp>(key, std::move(click));
    };
}

// _externalWrite is read from m_cache, so m_cache must stay declared before it in the class:
// members are initialised in declaration order.
MoreGamesApp::MoreGamesApp(const std::string& key, ClickFunction click)
    : _quilloraID(key), m_cache(key), _externalWrite(m_cache.externalWrite()),
      _view(std::make_unique<View>(*this, std::move(click))), m_ticker(rt::make<rt::EventDispatcher>()) {
    readCache();
    m_ticker->addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event&) { ef(); });
}

// Defaulted here, where View is a complete type; the header only declares View, and the unique_ptr
// could not delete it there.
MoreGamesApp::~MoreGamesApp() = default;

void MoreGamesApp::show(rt::DisplayObject& clip) {
    rt::DisplayObjectContainer* stage = clip.stage();
    // A clip that is not on a stage falls back to the runtime's own stage.
    _view->show(stage ? *stage : rt::Runtime::current()->stage());
}

bool MoreGamesApp::hide() {
    bool wasVisible = _view->visible();
    // Dispatched before the view is hidden, so listeners still find the screen visible.
    if (wasVisible) QuilLora::DISPACHER().dispatchEvent(rt::Event(QuilLora::MOREAPPS_DISMISSED));
    _view->setVisible(false);
    return wasVisible;
}

std::shared_ptr<GameInfo> MoreGamesApp::getGameInfo(int index) const {
    if (index < 0 || index >= static_cast<int>(_viewList.size())) return nullptr;
    auto it = _dicList.find(_viewList[index]);
    return it == _dicList.end() ? nullptr : it->second;
}

bool MoreGamesApp::isNewVersion(const std::optional<std::string>& newVersion,
                                const std::optional<std::string>& stored) {
    const std::string fresh = newVersion.value_or("");
    const std::string old = stored.value_or("");
    // The first position that differs decides. "12" against "1" gives 1 = 1, then 2 > 0, so it is
    // newer; "1" against "12" runs out of new digits and is not.
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        int a = digitAt(fresh, i), b = digitAt(old, i);
        if (a != b) return a > b;
    }
    return false;
}

// --- the list ---

void MoreGamesApp::readCache() {
    std::vector<std::string> keys = m_cache.readList();
    // Without a cached list the enable flag keeps its value; the last line of this method sets it
    // only when keys were read.
    if (keys.empty()) return;
    for (const std::string& key : keys) {
        // The list file may repeat a key; the first one wins, so a game is shown once.
        if (_dicList.count(key)) continue;
        std::optional<GameInfo> cached = m_cache.readInfo(key);
        if (!cached) continue;
        auto game = std::make_shared<GameInfo>(std::move(*cached));
        if (game->icon_loaded)
            loadIconFromDisk(game);
        else
            toIconLoaderNeedArr(game);
        _dicList[key] = game;
        _viewList.push_back(key);
    }
    QuilLora::setMoreGamesEnable(!_viewList.empty());
}

void MoreGamesApp::newGamesListFromServer(const rt::Value& list) {
    std::vector<std::string> newKeys;
    bool changed = false;
    const rt::Value::List& games = ServiceJson::items(ServiceJson::member(list, "games"));
    const int total = ServiceJson::whole(ServiceJson::member(list, "total"));
    // The smaller of the two counts is taken: total 5 with 3 entries reads 3, and a total of 0 or
    // less reads none.
    const int count = std::min<int>(total, static_cast<int>(games.size()));
    for (int i = 0; i < count; ++i) {
        auto game = std::make_shared<GameInfo>(GameInfo::fromServer(games[i]));
        const std::string key = game->key();
        newKeys.push_back(key);
        auto stored = _dicList.find(key);
        if (stored == _dicList.end()) {
            changed = true;
            _dicList[key] = game;
            // Set before the disk is tried, because the shared cache may already hold this
            // picture. loadIconFromDisk clears the flag again and queues a download when it does
            // not.
            game->icon_loaded = true;
            loadIconFromDisk(game);
        } else if (isNewVersion(game->icon_last_update, stored->second->icon_last_update) ||
                   game->featured != stored->second->featured) {
            changed = true;
            // The record is replaced as a whole and the disk is not tried, since the file there
            // may be the older picture.
            stored->second = game;
            toIconLoaderNeedArr(game);
        }
    }
    std::set<std::string> sent(newKeys.begin(), newKeys.end());
    // A stored game that the service no longer sends also rewrites the list file. It stays in
    // _dicList and _viewList for this run and is missing from the file at the next start.
    for (const auto& [key, game] : _dicList)
        if (!game || !sent.count(key)) changed = true;
    if (changed) m_cache.writeList(newKeys);
    // A set of the shown keys keeps this linear: an answer may list tens of thousands of games.
    std::unordered_set<std::string> shown(_viewList.begin(), _viewList.end());
    // Known games keep their places and new ones go to the end: [A, B] shown and [C, A] sent gives
    // [A, B, C]. The insert also drops keys repeated within the answer.
    for (const std::string& key : newKeys)
        if (shown.insert(key).second) _viewList.push_back(key);
    redraw();
}

void MoreGamesApp::redraw() { _view->redraw(_viewList); }

// --- icons ---

void MoreGamesApp::loadIconFromDisk(const std::shared_ptr<GameInfo>& game) {
    std::vector<uint8_t> bytes = m_cache.readIcon(*game);
    if (bytes.empty()) {
        game->icon_loaded = false;
        toIconLoaderNeedArr(game);
        return;
    }
    Loading& loading = loadingFor(game);
    loading.download = false;
    // This picture came from the cache and is not written back, so no PNG is needed.
    loading.loader->setEncodePng(false);
    loading.loader->loadBytes(std::move(bytes));
}

void MoreGamesApp::toIconLoaderNeedArr(const std::shared_ptr<GameInfo>& game) {
    if (game->icon_loaded) return;
    // m_queued holds the same games as the queue; a second request for a queued game leaves its
    // timer and attempts alone.
    if (!m_queued.insert(game.get()).second) return;
    _iconLoaderNeedArr.push_back(game);
    // First attempts are spread half a delay apart: 30, 45, 60… frames.
    game->icon_load_timer = static_cast<int>((1 + _iconLoaderNeedArr.size()) * ICON_LOADER_DELAY * 0.5);
}

void MoreGamesApp::ef() {
    // Runs from the back so that erasing an entry does not shift those still to be visited.
    for (std::size_t i = _iconLoaderNeedArr.size(); i-- > 0;) {
        std::shared_ptr<GameInfo> game = _iconLoaderNeedArr[i];
        if (game->icon_loaded) {
            m_queued.erase(game.get());
            _iconLoaderNeedArr.erase(_iconLoaderNeedArr.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (--game->icon_load_timer > 0) continue;
        ++game->icon_load_try;
        // The pause counts from the start of the attempt and grows by 30 frames each time: 30
        // after the first, 60 after the second. Attempts go on until icon_loaded is set.
        game->icon_load_timer = game->icon_load_try * ICON_LOADER_DELAY;
        startDownload(game);
    }
}

void MoreGamesApp::startDownload(const std::shared_ptr<GameInfo>& game) {
    Loading& loading = loadingFor(game);
    // A picture that arrived and waits for its turn on the picture worker is kept: only a stalled download is
    // abandoned, else a long queue of big pictures would start over and over.
    if (loading.download && loading.loader->decoding()) return;
    loading.download = true;
    loading.loader->setEncodePng(true);
    // Loading again abandons an attempt still under way: at most one download per game.
    loading.loader->load(game->icon_url.value_or(""));
}

MoreGamesApp::Loading& MoreGamesApp::loadingFor(const std::shared_ptr<GameInfo>& game) {
    // The record of an earlier failed attempt is found here and its loader used again. References
    // into a std::map stay valid when other records are added.
    for (auto& [loader, loading] : _iconLoaderLoadingNowDic)
        if (loading.game == game) return loading;
    auto loader = rt::make<rt::ImageLoader>();
    rt::ImageLoader* raw = loader.get();
    loader->setFit({ICON_PIXELS, ICON_PIXELS});
    // The listeners capture the raw pointer: a shared one would make the loader own itself through
    // its own listener.
    loader->addEventListener(rt::Event::COMPLETE, [this, raw](rt::Event&) { onLoaded(raw); });
    loader->addEventListener(rt::IOErrorEvent::IO_ERROR, [this, raw](rt::Event&) { onFailed(raw); });
    return _iconLoaderLoadingNowDic[raw] = Loading{loader, game, false};
}

void MoreGamesApp::onLoaded(rt::ImageLoader* loader) {
    auto it = _iconLoaderLoadingNowDic.find(loader);
    if (it == _iconLoaderLoadingNowDic.end()) return;
    // Copied because the handlers below erase the stored record through forget().
    Loading loading = it->second;
    if (loading.download)
        onDownloaded(loading);
    else
        onDecoded(loading, loader->bitmapData() != nullptr);
}

void MoreGamesApp::onFailed(rt::ImageLoader* loader) {
    auto it = _iconLoaderLoadingNowDic.find(loader);
    // A failed download keeps its record and queue place; the next attempt follows the pause.
    if (it == _iconLoaderLoadingNowDic.end() || it->second.download) return;
    onDecoded(it->second, false);
}

void MoreGamesApp::onDecoded(Loading loading, bool ok) {
    forget(loading.loader.get());
    if (ok) {
        loading.game->icon_bmp = loading.loader->bitmapData();
        redraw();
        return;
    }
    // Must be cleared first, or toIconLoaderNeedArr would return without queueing the game.
    loading.game->icon_loaded = false;
    toIconLoaderNeedArr(loading.game);
}

void MoreGamesApp::onDownloaded(Loading loading) {
    forget(loading.loader.get());
    dropFromQueue(loading.game);
    GameInfo& game = *loading.game;
    if (game.icon_loaded) return;
    game.icon_loaded = true;
    // Should the icon file fail to be written, the next start finds no picture for this record and
    // queues the download again.
    m_cache.writeInfo(game);
    game.icon_bmp = loading.loader->bitmapData();
    redraw();
    // The worker encoded the kept picture along with decoding it, so this frame does not.
    if (game.icon_bmp) m_cache.writeIcon(game, loading.loader->encodedPng());
}

void MoreGamesApp::forget(rt::ImageLoader* loader) {
    auto it = _iconLoaderLoadingNowDic.find(loader);
    if (it == _iconLoaderLoadingNowDic.end()) return;
    // The loader is in the middle of sending its event: it is released at the next delivery, not here.
    rt::Runtime::current()->post([keep = it->second.loader] {});
    _iconLoaderLoadingNowDic.erase(it);
}

void MoreGamesApp::dropFromQueue(const std::shared_ptr<GameInfo>& game) {
    // Both containers must change together: a game left in m_queued could not be queued again.
    m_queued.erase(game.get());
    _iconLoaderNeedArr.erase(std::remove(_iconLoaderNeedArr.begin(), _iconLoaderNeedArr.end(), game),
                             _iconLoaderNeedArr.end());
}

} // namespace game
