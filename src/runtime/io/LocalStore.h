#pragma once

#include "runtime/core/Value.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace rt {

// A named store of properties that outlives the run: the game's saved settings and progress. Each store is one
// JSON file, Directories::appStorage()/stores/<name>.json, holding the map of properties (ValueJson says how values
// become JSON). Changes stay in memory until flush(), which replaces the file atomically (Files::writeBytes), so a
// crash never leaves a half-written store. A file that does not parse is treated as an empty store and moved aside
// as <name>.corrupt for inspection. Opening a store removes the temporary files that writes cut short by a kill
// left beside it.
class LocalStore {
public:
    // Store files larger than this are treated as unreadable.
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    // The run's store of that name, loaded on first use (one shared object per name and run). Names are 1-64 of
    // [A-Za-z0-9_.-] and not "." or ".."; others throw std::invalid_argument. Throws std::logic_error without a
    // running runtime.
    static std::shared_ptr<LocalStore> getLocal(const std::string& name);
    // Whether a text can name a store.
    static bool isValidName(std::string_view name);

    // Opens the store kept in that file (getLocal chooses the file; tests may open one directly).
    LocalStore(std::string name, std::filesystem::path file);

    const std::string& name() const { return m_name; }
    // The file the store is kept in.
    const std::filesystem::path& file() const { return m_file; }
    // The properties, to read and change; changes reach the disk on flush().
    Value::Map& data() { return m_data; }
    const Value::Map& data() const { return m_data; }

    // Writes the properties to the file. False when that failed (read-only folder, full disk): the old file is
    // kept intact, the properties stay in memory, and a trace line says why.
    bool flush();
    // Empties the store and removes its file.
    void clear();

private:
    void load();
    void removeStaleTemporaries();
    void setAside(const std::string& why);

    std::string m_name;
    std::filesystem::path m_file;
    Value::Map m_data;
};

} // namespace rt
