#pragma once

#include "publisher/GameInfo.h"
#include "publisher/IMoreGamesApp.h"
#include "publisher/MoreGamesCache.h"
#include "runtime/core/Value.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace rt {
class EventDispatcher;
class ImageLoader;
} // namespace rt

namespace game {

class View;

// The more-games list and its screen. It keeps the list and the games' icons on disk (MoreGamesCache), so the
// screen is filled at start before the service answers; merges every list the service sends; and downloads
// missing or outdated icons in the background, one game at a time per attempt, with pauses that grow after each
// failure so that an unreachable server is not polled every frame.
class MoreGamesApp : public IMoreGamesApp {
public:
    static constexpr const char* DIRECTORY = MoreGamesCache::DIRECTORY;
    // The frame unit of the download pauses.
    static constexpr int ICON_LOADER_DELAY = 30;
    // The box icons are kept in, in pixels: the screen shows them at about 190 px, so a larger picture from the
    // service is scaled down to it as it is decoded, and "ico.ibm" holds the kept picture.
    static constexpr int ICON_PIXELS = 192;

    // The factory the game hands to QuilLora::setMoreGamesAppFactory.
    static Factory factory();

    // Makes the screen, probes the documents folder, reads the cache and starts the icon loader's frame tick.
    MoreGamesApp(const std::string& key, ClickFunction click);
    ~MoreGamesApp() override;

    void show(rt::DisplayObject& clip) override;
    bool hide() override;
    void newGamesListFromServer(const rt::Value& list) override;

    // The game at that place of the display order, or none.
    std::shared_ptr<GameInfo> getGameInfo(int index) const;
    // The display order (game keys).
    const std::vector<std::string>& viewList() const { return _viewList; }
    // The games waiting for an icon download, in queue order.
    const std::vector<std::shared_ptr<GameInfo>>& iconQueue() const { return _iconLoaderNeedArr; }
    // The screen.
    View& view() { return *_view; }
    // The cache on disk.
    const MoreGamesCache& cache() const { return m_cache; }

    // Whether the new icon version is newer than the stored one, digit by digit (non-digits and positions past
    // the stored text read as 0; a missing text counts as empty).
    static bool isNewVersion(const std::optional<std::string>& newVersion, const std::optional<std::string>& stored);

private:
    // A decode or download under way and the game it is for.
    struct Loading {
        std::shared_ptr<rt::ImageLoader> loader;
        std::shared_ptr<GameInfo> game;
        bool download = false;
    };

    void readCache();
    void loadIconFromDisk(const std::shared_ptr<GameInfo>& game);
    void toIconLoaderNeedArr(const std::shared_ptr<GameInfo>& game);
    void ef();
    void startDownload(const std::shared_ptr<GameInfo>& game);
    // The record of the game's loader, made (with its listeners) when there is none.
    Loading& loadingFor(const std::shared_ptr<GameInfo>& game);
    void onLoaded(rt::ImageLoader* loader);
    void onFailed(rt::ImageLoader* loader);
    void onDecoded(Loading loading, bool ok);
    void onDownloaded(Loading loading);
    // Drops the record; the loader itself is let go after the event it is sending.
    void forget(rt::ImageLoader* loader);
    void dropFromQueue(const std::shared_ptr<GameInfo>& game);
    void redraw();

    std::string _quilloraID;
    MoreGamesCache m_cache;
    bool _externalWrite = false;
    std::unique_ptr<View> _view;
    std::map<std::string, std::shared_ptr<GameInfo>> _dicList;
    std::vector<std::string> _viewList;
    std::vector<std::shared_ptr<GameInfo>> _iconLoaderNeedArr;
    // The games of _iconLoaderNeedArr, so that queueing stays linear for lists of many games.
    std::unordered_set<const GameInfo*> m_queued;
    std::map<rt::ImageLoader*, Loading> _iconLoaderLoadingNowDic;
    // Receives the frame tick of the icon loader.
    std::shared_ptr<rt::EventDispatcher> m_ticker;
};

} // namespace game
