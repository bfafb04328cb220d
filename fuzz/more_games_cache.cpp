// The more-games cache in the shared documents folder, which other programs write too: the bytes are the list file
// of the game (first byte even) or the "info.jsn" of the game 12_345 (first byte odd), both length-prefixed texts.
// The list gives only game keys of two whole numbers, and an info file gives that game or none.

#include "FuzzCheck.h"
#include "FuzzFolder.h"

#include "publisher/MoreGamesCache.h"

#include "runtime/io/Directories.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr const char* kGameKey = "5d41402abc4b2a76b9719d911017c592";
constexpr const char* kCachedGame = "12_345";

const fuzz::Folder& folder() {
    static const fuzz::Folder folder("moregames");
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    folder().empty();
    rt::Runtime runtime;
    runtime.singleton<rt::Directories>().setRoot(folder().path());
    const bool list = data[0] % 2 == 0;
    const std::string cacheDir = std::string("documents/") + game::MoreGamesCache::DIRECTORY + "/";
    const std::string file =
        list ? std::string(game::MoreGamesCache::LIST_PREFIX) + kGameKey + game::MoreGamesCache::LIST_SUFFIX
             : std::string("12/345/") + game::MoreGamesCache::INFO_FILE;
    folder().write(cacheDir + file, data + 1, size - 1);

    game::MoreGamesCache cache(kGameKey);
    fuzz::require(cache.externalWrite(), "the documents folder of the run is writable");
    if (list) {
        for (const std::string& key : cache.readList())
            fuzz::require(game::MoreGamesCache::isGameKey(key), "the list gives only game keys");
    } else if (auto game = cache.readInfo(kCachedGame)) {
        fuzz::requireEqual(kCachedGame, game->key(), "an info file gives the game of its folder");
        // Writing it back and reading again gives the same game.
        cache.writeInfo(*game);
        auto again = cache.readInfo(kCachedGame);
        fuzz::require(again.has_value(), "a written info file reads back");
        fuzz::require(again->title == game->title && again->icon_url == game->icon_url &&
                          again->market_url == game->market_url && again->featured == game->featured,
                      "a written info file reads back to the same game");
    }
    return 0;
}
