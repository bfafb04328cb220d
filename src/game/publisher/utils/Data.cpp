/*
 * Reads and writes single values by key in one named local store.
 */
#include "publisher/utils/Data.h"

#include "runtime/io/LocalStore.h"

namespace game {

void Data::save(const std::string& key, const rt::Value& value) {
    auto store = rt::LocalStore::getLocal(STORE_NAME);
    store->data()[key] = value;
    store->flush();
}

std::optional<rt::Value> Data::load(const std::string& key) {
    auto store = rt::LocalStore::getLocal(STORE_NAME);
    // Looking up with find() instead of [] keeps a read from adding an entry for a missing key.
    auto it = store->data().find(key);
    if (it == store->data().end()) return std::nullopt;
    return it->second;
}

} // namespace game
