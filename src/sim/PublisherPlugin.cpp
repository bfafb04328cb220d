/*
 * Answers the publisher extension's calls from a Settings value and turns device events into
 * status notices. Each plugin works on its own copy of the settings, which installs and removals
 * change. Notices go through postStatus, which queues them on the current run, so they reach
 * listeners after the call that caused them has returned.
 */
#include "sim/PublisherPlugin.h"

#include "runtime/events/StatusEvent.h"
#include "runtime/io/ValueJson.h"
#include "runtime/run/Runtime.h"

#include <algorithm>

namespace sim {

PublisherPlugin::PublisherPlugin(Settings settings) : m_settings(std::move(settings)) {}

void PublisherPlugin::install(Settings settings, std::vector<std::shared_ptr<PublisherPlugin>>* made) {
    // The maker keeps a copy of the settings, so a package removed from one plugin is still listed
    // in the next one made. It keeps only the address of `made`, so that list must live as long as
    // the maker may be called.
    rt::PublisherExtension::setMaker([settings, made]() -> std::shared_ptr<rt::PublisherExtension> {
        auto plugin = rt::make<PublisherPlugin>(settings);
        if (made) made->push_back(plugin);
        return plugin;
    });
}

// callsFail outweighs supported: with both set the answer is false.
bool PublisherPlugin::isSupported() { return m_settings.supported && !m_settings.callsFail; }

std::optional<std::string> PublisherPlugin::version() {
    if (m_settings.callsFail) return std::nullopt;
    return m_settings.version;
}

std::optional<std::string> PublisherPlugin::implementation() {
    if (m_settings.callsFail) return std::nullopt;
    return m_settings.implementation;
}

std::optional<std::string> PublisherPlugin::deviceUniqueId(const std::string& idType) {
    if (m_settings.callsFail || idType != "vendor") return std::nullopt;
    return m_settings.vendorId;
}

// With callsFail nothing is recorded, so a later removal stays unreported. Asking twice for one
// type counts once.
bool PublisherPlugin::listenNative(const std::string& eventType) {
    if (m_settings.callsFail) return false;
    m_nativeListened.insert(eventType);
    return true;
}

void PublisherPlugin::dispose() { m_disposed = true; }

void PublisherPlugin::installPackage(const std::string& packageName) {
    auto& packages = m_settings.installedPackages;
    // A name already listed is not added again, so removePackage can erase a single entry and be
    // done.
    if (std::find(packages.begin(), packages.end(), packageName) == packages.end()) packages.push_back(packageName);
}

bool PublisherPlugin::removePackage(const std::string& packageName) {
    auto& packages = m_settings.installedPackages;
    auto it = std::find(packages.begin(), packages.end(), packageName);
    if (it == packages.end()) return false;
    packages.erase(it);
    // The package has left the list by now, so a listener that looks at installedPackages() no
    // longer finds it. Without listening the removal still succeeds, silently.
    if (listensNative(STATUS_PACKAGE_REMOVED))
        postStatus(STATUS_PACKAGE_REMOVED,
                   rt::ValueJson::write(rt::Value::Map{{"packageName", packageName}}, "package notice"));
    return true;
}

// Unlike a removal, this is posted whether or not the game listens for the type.
void PublisherPlugin::reportError(const std::string& text) { postStatus(STATUS_ERROR, text); }

void PublisherPlugin::postStatus(std::string code, std::string level) {
    rt::Runtime* runtime = rt::Runtime::current();
    // With no current run there is no queue to post to, and the notice is dropped.
    if (!runtime || m_disposed) return;
    // The notice is delivered later, like the native side's: the plugin may be gone or disposed by then.
    std::weak_ptr<rt::Object> self = weak_from_this();
    // The weak pointer keeps a queued notice from holding the plugin alive; the disposed flag is
    // checked again on delivery because dispose() may come in between.
    runtime->post([self, code = std::move(code), level = std::move(level)] {
        auto plugin = std::static_pointer_cast<PublisherPlugin>(self.lock());
        if (!plugin || plugin->m_disposed) return;
        rt::StatusEvent notice(rt::StatusEvent::STATUS, code, level);
        plugin->dispatchEvent(notice);
    });
}

} // namespace sim
