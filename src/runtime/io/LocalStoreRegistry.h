#pragma once

#include <map>
#include <memory>
#include <string>

namespace rt {

class LocalStore;

// The stores opened in this run, one per name, so that every getLocal of a name shares one object. A per-run
// singleton (RunLoop::singleton<LocalStoreRegistry>()); stores are not flushed when the run ends.
class LocalStoreRegistry {
public:
    // The store of a valid name, opened from the app storage folder on first use.
    std::shared_ptr<LocalStore> get(const std::string& name);

private:
    std::map<std::string, std::shared_ptr<LocalStore>> m_stores;
};

} // namespace rt
