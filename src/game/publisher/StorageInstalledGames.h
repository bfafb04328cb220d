#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace game {

// The game keys of the publisher's games that have run on this device, shared between those games. The list is
// kept in four copies: a file in the app storage, the same file in the user's documents and home folders (only
// when the documents folder is writable, so that the publisher's other games see it), and the local store of the
// same name. Creating the store merges every copy and adds this game's key; no error leaves it.
//
// The shared copies are written by other programs: they are read with a size bound, split defensively, and never
// decide a path.
class StorageInstalledGames {
public:
    // Folder name of the file copies, and name of the local store.
    static constexpr const char* DIRECTORY = "quillorainstalledList";
    static constexpr const char* FILE_NAME = "installedGames.str";
    // The empty file whose creation proves the documents folder writable; left in place.
    static constexpr const char* PROBE_FILE = "support.tss";
    // The local store's property holding the list.
    static constexpr const char* LIST_PROPERTY = "list";
    // The folders of the file copies.
    static constexpr int DIR_APP = 0;
    static constexpr int DIR_DOC = 1;
    static constexpr int DIR_USER = 2;

    // Probes the documents folder, merges the copies (app file, documents file, home file, local store) and adds
    // the key, writing every copy when the key is new.
    explicit StorageInstalledGames(const std::string& gameKey);

    // The keys joined by ",", in list order.
    std::string istalledGames() const;
    // The keys in list order.
    const std::vector<std::string>& keys() const { return m_istalledGames; }
    // Whether the documents folder proved writable.
    bool externalWrite() const { return m_externalWrite; }

private:
    void load();
    void merge(std::string_view text);
    void add(const std::string& key);
    void save();
    // The file of a copy; none for the shared copies while the documents folder is not writable.
    std::optional<std::filesystem::path> fileOf(int dir) const;
    std::optional<std::string> readFile(int dir) const;
    bool writeFile(int dir, const std::string& text) const;

    bool m_externalWrite = false;
    std::vector<std::string> m_istalledGames;
    std::unordered_set<std::string> m_known;
    // Bytes of the joined list, which must stay within what a length prefix counts.
    std::size_t m_joinedBytes = 0;
    std::size_t m_mergeBudget = 0;
};

} // namespace game
