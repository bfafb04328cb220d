#include "runtime/io/LocalStoreRegistry.h"

#include "runtime/core/RunLoop.h"
#include "runtime/io/Directories.h"
#include "runtime/io/LocalStore.h"

namespace rt {

std::shared_ptr<LocalStore> LocalStoreRegistry::get(const std::string& name) {
    auto& store = m_stores[name];
    if (!store) {
        // Only a checked name reaches a path (LocalStore::getLocal checks it).
        auto folder = RunLoop::current()->singleton<Directories>().appStorage() / "stores";
        store = std::make_shared<LocalStore>(name, folder / (name + ".json"));
    }
    return store;
}

} // namespace rt
