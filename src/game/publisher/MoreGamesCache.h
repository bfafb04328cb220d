#pragma once

#include "publisher/GameInfo.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The on-disk cache of the more-games list: a folder "quilloramoreApps" in the user's documents folder, shared
// by the publisher's games on the device (or, when the documents folder is not writable, in the app storage).
// It holds the list file of each game, and per listed game a folder campaign id / game id with "info.jsn" and
// "ico.ibm".
//
// The shared folder is written by other programs, so nothing read from it is trusted to name a path: folder
// names are made only from game keys of two whole numbers, every path is resolved under the cache folder and
// refused when it passes through a symbolic link, and every read is bounded.
class MoreGamesCache {
public:
    static constexpr const char* DIRECTORY = "quilloramoreApps";
    static constexpr const char* INFO_FILE = "info.jsn";
    static constexpr const char* ICON_FILE = "ico.ibm";
    // The empty file whose creation proves the documents folder writable; left in place.
    static constexpr const char* PROBE_FILE = "support.tss";
    // The list file of a game is "list_" + its game key + ".jsn".
    static constexpr const char* LIST_PREFIX = "list_";
    static constexpr const char* LIST_SUFFIX = ".jsn";
    // The largest icon file read back; pictures the decoder takes are smaller.
    static constexpr std::size_t kMaxIconBytes = 16u << 20;

    // Probes the documents folder and keeps the list file's name for this game.
    explicit MoreGamesCache(const std::string& gameKey);

    // Whether the documents folder proved writable (the cache is then shared).
    bool externalWrite() const { return m_externalWrite; }
    // The cache folder in use.
    std::filesystem::path folder() const;

    // The game keys of the list file in order, only those of two whole numbers; empty when there is none.
    std::vector<std::string> readList() const;
    // Writes the list file: the keys joined by ",". A failure is passed over.
    void writeList(const std::vector<std::string>& keys) const;
    // The game of a key's "info.jsn"; none when the key is no pair of whole numbers, the file is missing or
    // unreadable, or it describes another game.
    std::optional<GameInfo> readInfo(const std::string& key) const;
    // Writes the game's "info.jsn"; skipped for a game whose ids are not whole numbers.
    void writeInfo(const GameInfo& game) const;
    // The bytes of the game's "ico.ibm"; empty when missing or unreadable.
    std::vector<uint8_t> readIcon(const GameInfo& game) const;
    // Writes the game's "ico.ibm" (PNG bytes).
    void writeIcon(const GameInfo& game, const std::vector<uint8_t>& png) const;

    // Whether the text is a game key of two whole numbers ("12_345").
    static bool isGameKey(const std::string& key);

private:
    // A file of the game's folder; none for a key that is no pair of whole numbers.
    std::optional<std::filesystem::path> gameFile(const std::string& key, const char* name) const;
    // A file of the cache folder; none when the name would lead out of it, through ".." or a symbolic link.
    std::optional<std::filesystem::path> fileOf(const std::string& relative) const;
    std::optional<std::string> readText(const std::filesystem::path& file) const;
    bool prepare(const std::filesystem::path& file) const;

    std::string m_listFile;
    bool m_externalWrite = false;
};

} // namespace game
