// The installed-games list that the publisher's games share: the bytes are the app storage copy (a length-prefixed
// text). Whatever it holds, the list has this game's key, no key twice, no key shorter than three characters or
// holding a ",", fits one length-prefixed text, and the next start reads the same keys back.

#include "FuzzCheck.h"
#include "FuzzFolder.h"

#include "publisher/StorageInstalledGames.h"

#include "runtime/io/Directories.h"
#include "runtime/io/Files.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

namespace {

constexpr const char* kGameKey = "5d41402abc4b2a76b9719d911017c592";

const fuzz::Folder& folder() {
    static const fuzz::Folder folder("installed");
    return folder;
}

std::set<std::string> keysOfARun() {
    rt::Runtime runtime;
    runtime.singleton<rt::Directories>().setRoot(folder().path());
    game::StorageInstalledGames games(kGameKey);
    const std::vector<std::string>& keys = games.keys();
    std::set<std::string> distinct(keys.begin(), keys.end());
    fuzz::require(distinct.size() == keys.size(), "no key twice");
    fuzz::require(distinct.count(kGameKey) == 1, "the game's own key is listed");
    fuzz::require(games.istalledGames().size() <= rt::Files::kMaxTextBytes, "the list fits a length-prefixed text");
    for (const std::string& key : keys) {
        fuzz::require(key.find(',') == std::string::npos, "no key holds a \",\"");
        fuzz::require(std::count_if(key.begin(), key.end(), [](char c) { return (c & 0xC0) != 0x80; }) >= 3,
                      "no key is shorter than three characters");
    }
    return distinct;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    folder().empty();
    folder().write(std::string("app/") + game::StorageInstalledGames::DIRECTORY + "/" +
                       game::StorageInstalledGames::FILE_NAME,
                   data, size);
    std::set<std::string> first = keysOfARun();
    fuzz::require(keysOfARun() == first, "the next start reads the same keys");
    return 0;
}
