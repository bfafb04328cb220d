/*
 * Maps game keys to files below one cache folder and reads and writes the list, the game records
 * and the icons there. Every path is built by fileOf, which refuses names that leave the folder or
 * pass through a link, and gameFile adds the check that the key is two whole numbers. Reads answer
 * with an empty result on any failure, so callers treat a damaged file like a missing one. Writes
 * create the folders they need and only trace a failure.
 */
#include "publisher/MoreGamesCache.h"

#include "publisher/utils/ServiceJson.h"
#include "publisher/utils/SharedFolder.h"

#include "runtime/core/Trace.h"
#include "runtime/io/Directories.h"
#include "runtime/io/Files.h"
#include "runtime/io/ValueJson.h"
#include "runtime/run/Runtime.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// Whole numbers as the client writes them: 1 to 10 digits.
constexpr std::size_t kMaxIdDigits = 10;

rt::Directories& directories() { return rt::Runtime::current()->singleton<rt::Directories>(); }

// Signs, spaces and empty text are refused, so a key with a negative id never names a folder.
bool isWholeNumber(std::string_view text) {
    if (text.empty() || text.size() > kMaxIdDigits) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

} // namespace

// The probe runs once, and its result fixes which folder this object uses for its whole life.
MoreGamesCache::MoreGamesCache(const std::string& gameKey)
    : m_listFile(std::string(LIST_PREFIX) + gameKey + LIST_SUFFIX),
      m_externalWrite(SharedFolder::probe(directories().documents(), DIRECTORY, PROBE_FILE)) {}

fs::path MoreGamesCache::folder() const {
    return (m_externalWrite ? directories().documents() : directories().appStorage()) / DIRECTORY;
}

bool MoreGamesCache::isGameKey(const std::string& key) {
    // Splits at the first underscore; "1_2_3" leaves "2_3" as its second half, which is no whole
    // number, and is refused.
    std::size_t underscore = key.find('_');
    if (underscore == std::string::npos) return false;
    std::string_view view(key);
    return isWholeNumber(view.substr(0, underscore)) && isWholeNumber(view.substr(underscore + 1));
}

std::optional<fs::path> MoreGamesCache::gameFile(const std::string& key, const char* name) const {
    if (!isGameKey(key)) return std::nullopt;
    std::string relative = key;
    // The key "12_345" becomes "12/345", so info.jsn lies at 12/345/info.jsn in the cache folder.
    relative[key.find('_')] = '/';
    return fileOf(relative + "/" + name);
}

std::optional<fs::path> MoreGamesCache::fileOf(const std::string& relative) const {
    const fs::path cache = folder();
    auto file = rt::Files::resolveUnder(cache, relative);
    // The cache folder itself counts: a link in its place would lead every path elsewhere.
    if (!file || SharedFolder::leadsThroughLink(cache.parent_path(), *file)) return std::nullopt;
    return file;
}

std::optional<std::string> MoreGamesCache::readText(const fs::path& file) const {
    if (!rt::Files::exists(file)) return std::nullopt;
    // A well-formed file is its prefix and at most 65535 bytes; anything larger is not one of ours.
    auto bytes = rt::Files::readBytes(file, 2 + rt::Files::kMaxTextBytes);
    if (!bytes) return std::nullopt;
    auto text = rt::Files::decodeText(bytes.value());
    if (!text) return std::nullopt;
    return text.value();
}

// Called only on the writing side; reading never creates folders.
bool MoreGamesCache::prepare(const fs::path& file) const {
    return rt::Files::createDirectories(file.parent_path()).ok();
}

std::vector<std::string> MoreGamesCache::readList() const {
    std::vector<std::string> keys;
    auto file = fileOf(m_listFile);
    std::optional<std::string> text = file ? readText(*file) : std::nullopt;
    if (!text || text->empty()) return keys;
    // "1_2,x,3_4" gives 1_2 and 3_4: pieces that are no game keys, empty ones included, are
    // skipped without ending the read. Repeated keys are kept for the caller to sort out.
    for (std::size_t start = 0;;) {
        std::size_t comma = text->find(',', start);
        // After the last comma the length is npos, which takes the rest of the text.
        std::string key = text->substr(start, comma == std::string::npos ? comma : comma - start);
        if (isGameKey(key)) keys.push_back(key);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return keys;
}

// An empty list still writes the file, replacing the earlier keys; readList then returns nothing.
void MoreGamesCache::writeList(const std::vector<std::string>& keys) const {
    std::string text;
    for (const std::string& key : keys) {
        if (!text.empty()) text += ',';
        text += key;
    }
    auto file = fileOf(m_listFile);
    // The steps run in this order and stop at the first failure, so nothing is written when the
    // path was refused or the folder could not be made.
    if (!file || !prepare(*file) || !rt::Files::writeText(*file, text))
        rt::trace("[QuilLora] ERROR in MoreGamesApp function saveStringFile");
}

std::optional<GameInfo> MoreGamesCache::readInfo(const std::string& key) const {
    auto file = gameFile(key, INFO_FILE);
    std::optional<std::string> text = file ? readText(*file) : std::nullopt;
    if (!text) return std::nullopt;
    auto json = ServiceJson::parseObject(*text);
    if (!json) return std::nullopt;
    GameInfo game = GameInfo::fromCache(*json);
    // Another game's record in this folder would steer later writes elsewhere: it is not this key's game.
    if (game.key() != key) return std::nullopt;
    return game;
}

void MoreGamesCache::writeInfo(const GameInfo& game) const {
    auto file = gameFile(game.key(), INFO_FILE);
    if (!file || !prepare(*file) || !rt::Files::writeText(*file, rt::ValueJson::write(game.toValue(), INFO_FILE)))
        rt::trace("[QuilLora] ERROR in MoreGamesApp function saveStringFile");
}

std::vector<uint8_t> MoreGamesCache::readIcon(const GameInfo& game) const {
    auto file = gameFile(game.key(), ICON_FILE);
    if (!file || !rt::Files::exists(*file)) return {};
    auto bytes = rt::Files::readBytes(*file, kMaxIconBytes);
    // An icon that is too large or unreadable counts as absent, which makes MoreGamesApp download
    // it.
    return bytes ? std::move(bytes.value()) : std::vector<uint8_t>{};
}

void MoreGamesCache::writeIcon(const GameInfo& game, const std::vector<uint8_t>& png) const {
    auto file = gameFile(game.key(), ICON_FILE);
    if (!file || !prepare(*file) || !rt::Files::writeBytes(*file, png))
        rt::trace("[QuilLora] ERROR in MoreGamesApp function saveBitmapFile");
}

} // namespace game
