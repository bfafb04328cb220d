/*
 * Loads a store's properties from its JSON file into m_data and writes them back on request. The
 * constructor runs the whole load: it sweeps leftover temporary files, reads the file, parses it
 * and checks that the top level is a map. A file that fails to read or parse goes through
 * setAside, and m_data stays empty. After that callers change m_data directly, and the disk sees
 * nothing until flush() or clear().
 */
#include "runtime/io/LocalStore.h"

#include "runtime/core/RunLoop.h"
#include "runtime/core/Trace.h"
#include "runtime/io/Files.h"
#include "runtime/io/LocalStoreRegistry.h"
#include "runtime/io/ValueJson.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <unistd.h>

namespace fs = std::filesystem;

namespace rt {

// Bytes are compared by range, so the locale plays no part and every byte of a non-ASCII letter is
// refused. No slash can pass either, and with "." and ".." refused a name stays a single path
// component.
bool LocalStore::isValidName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name == "." || name == "..") return false;
    for (char c : name) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
                  c == '-';
        if (!ok) return false;
    }
    return true;
}

std::shared_ptr<LocalStore> LocalStore::getLocal(const std::string& name) {
    if (!isValidName(name))
        throw std::invalid_argument("LocalStore: a store name is 1-64 of A-Z a-z 0-9 _ . - (got \"" + name + "\")");
    RunLoop* runtime = RunLoop::current();
    if (!runtime) throw std::logic_error("LocalStore: no runtime is running");
    return runtime->singleton<LocalStoreRegistry>().get(name);
}

// load() reads m_file and m_name, so it runs in the body, after both are set.
LocalStore::LocalStore(std::string name, fs::path file) : m_name(std::move(name)), m_file(std::move(file)) { load(); }

void LocalStore::load() {
    // This comes before the existence check because a first flush that was cut short leaves a
    // temporary file but no store file.
    removeStaleTemporaries();
    // A missing file is the normal first use: the map stays empty and nothing is set aside.
    if (!Files::exists(m_file)) return;
    auto bytes = Files::readBytes(m_file, kMaxFileBytes);
    if (!bytes) {
        setAside(bytes.error());
        return;
    }
    std::string_view text(reinterpret_cast<const char*>(bytes.value().data()), bytes.value().size());
    auto value = ValueJson::read(text);
    // Text such as [1,2] or 3 is valid JSON but has no property names, so it is refused like a
    // broken file.
    if (!value || !value->isMap()) {
        setAside("not a JSON object of properties");
        return;
    }
    m_data = std::move(value->asMap());
}

// A write that was cut short (the process killed between writing its temporary file and renaming it) leaves the
// temporary file beside the store. Those of processes that are gone are removed; a live writer's are left alone.
void LocalStore::removeStaleTemporaries() {
    const std::string prefix = "." + m_file.filename().string() + ".tmp-";
    std::error_code error;
    // With the error code a folder that does not exist yet ends the sweep quietly instead of
    // throwing.
    fs::directory_iterator entries(m_file.parent_path(), error);
    if (error) return;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || !entry.is_regular_file(error)) continue;
        // The pid stands between the prefix and the next '-': ".settings.json.tmp-412-7" gives
        // "412". Without a second '-' the count is huge and substr cuts it at the end of the name.
        const std::string pidText = name.substr(prefix.size(), name.find('-', prefix.size()) - prefix.size());
        char* end = nullptr;
        const long pid = std::strtol(pidText.c_str(), &end, 10);
        // The whole text must be a number, so "12ab" does not count as a pid. Requiring pid > 0
        // also matters for kill(), where 0 and negative values address process groups.
        const bool parsed = !pidText.empty() && end && *end == '\0' && pid > 0;
        // Signal 0 sends nothing and only asks whether the process exists; EPERM means it exists
        // but belongs to another user. A file with this process's own pid counts as a leftover.
        const bool writerAlive = parsed && pid != ::getpid() && (::kill(pid, 0) == 0 || errno == EPERM);
        if (writerAlive) continue;
        fs::remove(entry.path(), error);
        if (!error) trace("LocalStore " + m_name + ": removed the temporary file of an interrupted write, " + name);
    }
}

void LocalStore::setAside(const std::string& why) {
    fs::path aside = m_file;
    // Only the last extension is swapped, so "a.b.json" becomes "a.b.corrupt". The rename replaces
    // an older file of that name, so just the latest unreadable store is kept.
    aside.replace_extension(".corrupt");
    // The unreadable file is kept for inspection; the next flush writes a fresh one in its place.
    if (std::rename(m_file.c_str(), aside.c_str()) != 0)
        trace("LocalStore " + m_name + ": cannot set the unreadable store aside: " + std::strerror(errno));
    trace("LocalStore " + m_name + ": unreadable store (" + why + ") treated as empty, kept as " +
          aside.filename().string());
}

bool LocalStore::flush() {
    // The store name starts the path in trace lines about values left out, as in
    // "settings.items[2]".
    std::string text = ValueJson::write(Value(m_data), m_name);
    auto folder = Files::createDirectories(m_file.parent_path());
    // When the folder cannot be created its error is passed on and no write is tried, so the check
    // below reports both kinds of failure.
    auto written =
        folder ? Files::writeBytes(m_file, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}) : folder;
    if (!written) trace("LocalStore " + m_name + ": flush failed: " + written.error());
    return bool(written);
}

void LocalStore::clear() {
    // Memory is emptied first, so the store reads as empty even when removing the file fails,
    // which is only traced.
    m_data.clear();
    if (auto removed = Files::remove(m_file); !removed) trace("LocalStore " + m_name + ": " + removed.error());
}

} // namespace rt
