/*
 * Merges the stored copies of the installed-games list into one list without duplicates, kept in
 * memory both as an ordered vector and as a set for lookups. The constructor drives everything: it
 * probes the shared folder, loads, and saves only if it had to add this game's key. Reading and
 * writing both get their paths from fileOf, so a copy ruled out there is neither read nor written.
 * A copy that can't be read or decoded counts as absent, and the others still contribute.
 */
#include "publisher/StorageInstalledGames.h"

#include "publisher/utils/SharedFolder.h"

#include "runtime/core/Trace.h"
#include "runtime/io/Directories.h"
#include "runtime/io/Files.h"
#include "runtime/io/LocalStore.h"
#include "runtime/run/Runtime.h"

namespace game {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMinPieceCharacters = 3;

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so "é1" is three bytes but
// two characters and falls below the minimum.
std::size_t codePoints(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

rt::Directories& directories() { return rt::Runtime::current()->singleton<rt::Directories>(); }

} // namespace

StorageInstalledGames::StorageInstalledGames(const std::string& gameKey) {
    // Must run before load(), because fileOf yields the shared paths only once this flag is set.
    m_externalWrite = SharedFolder::probe(directories().documents(), DIRECTORY, PROBE_FILE);
    // Room for this game's key is kept, so that merging full copies never crowds it out of the file.
    std::size_t reserve = gameKey.size() + 1;
    // With a limit of 65535 and a 10-byte key, merging may fill 65524 bytes, leaving 11 for the
    // key and its comma. The comparison keeps the unsigned subtraction from wrapping on an
    // oversized key.
    m_mergeBudget = rt::Files::kMaxTextBytes > reserve ? rt::Files::kMaxTextBytes - reserve : 0;
    load();
    if (m_known.count(gameKey)) return;
    // The reserved room is released just for this add.
    m_mergeBudget = rt::Files::kMaxTextBytes;
    add(gameKey);
    save();
}

std::string StorageInstalledGames::istalledGames() const {
    std::string joined;
    joined.reserve(m_joinedBytes);
    for (const std::string& key : m_istalledGames) {
        if (!joined.empty()) joined += ',';
        joined += key;
    }
    return joined;
}

void StorageInstalledGames::load() {
    m_istalledGames.clear();
    m_known.clear();
    m_joinedBytes = 0;
    // The reading order shapes the list: a key keeps the position given by the first copy that
    // holds it.
    for (int dir : {DIR_APP, DIR_DOC, DIR_USER})
        if (auto text = readFile(dir)) merge(*text);
    const rt::Value::Map& stored = rt::LocalStore::getLocal(DIRECTORY)->data();
    auto it = stored.find(LIST_PROPERTY);
    if (it != stored.end() && it->second.isText()) merge(it->second.asText());
}

void StorageInstalledGames::merge(std::string_view text) {
    if (text.empty()) return;
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        std::size_t comma = text.find(',', start);
        pieces.push_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // Pieces are taken from the last to the first; short ones (left by a stray ",") are dropped.
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece)
        if (codePoints(*piece) >= kMinPieceCharacters && !m_known.count(std::string(*piece))) add(std::string(*piece));
}

void StorageInstalledGames::add(const std::string& key) {
    // Counts a comma for every key but the first: "abc" then "defg" gives 3 + 1 + 4 = 8, the
    // length of "abc,defg".
    std::size_t joined = m_joinedBytes + (m_istalledGames.empty() ? 0 : 1) + key.size();
    // A key that doesn't fit is dropped silently, yet a shorter one after it may still be taken.
    if (joined > m_mergeBudget) return;
    m_istalledGames.push_back(key);
    m_known.insert(key);
    m_joinedBytes = joined;
}

void StorageInstalledGames::save() {
    std::string text = istalledGames();
    for (int dir : {DIR_APP, DIR_DOC, DIR_USER})
        if (fileOf(dir) && !writeFile(dir, text))
            rt::trace("[QuilLora] ERROR in StorageInstalledGames function saveStringFile");
    auto store = rt::LocalStore::getLocal(DIRECTORY);
    store->data()[LIST_PROPERTY] = text;
    store->flush();
}

std::optional<fs::path> StorageInstalledGames::fileOf(int dir) const {
    std::optional<fs::path> base;
    if (dir == DIR_APP) base = directories().appStorage();
    if (dir == DIR_DOC && m_externalWrite) base = directories().documents();
    if (dir == DIR_USER && m_externalWrite) base = directories().home();
    if (!base) return std::nullopt;
    fs::path file = *base / DIRECTORY / FILE_NAME;
    // Another program may have put a link in place of the shared folder or the file: that copy is skipped.
    if (SharedFolder::leadsThroughLink(*base, file)) return std::nullopt;
    return file;
}

std::optional<std::string> StorageInstalledGames::readFile(int dir) const {
    std::optional<fs::path> file = fileOf(dir);
    if (!file || !rt::Files::exists(*file)) return std::nullopt;
    // A well-formed copy is its prefix and at most 65535 bytes; anything larger is not such a copy.
    auto bytes = rt::Files::readBytes(*file, 2 + rt::Files::kMaxTextBytes);
    if (!bytes) return std::nullopt;
    auto text = rt::Files::decodeText(bytes.value());
    if (!text) return std::nullopt;
    return text.value();
}

bool StorageInstalledGames::writeFile(int dir, const std::string& text) const {
    std::optional<fs::path> file = fileOf(dir);
    if (!file || !rt::Files::createDirectories(file->parent_path())) return false;
    return rt::Files::writeText(*file, text).ok();
}

} // namespace game
