#pragma once

#include "runtime/events/EventDispatcher.h"

#include <memory>
#include <string>

namespace rt {
class PublisherExtension;
class StatusEvent;
} // namespace rt

namespace game::extension {

// The service client's bridge to the publisher's native extension: one per run, over one native context. It gives
// the device's vendor unique id and passes on the native side's notices (ErrorEvent, PackageManagerEvent). Not the
// root banner clip game::Quillora, which shares the name.
class Quillora : public rt::EventDispatcher {
public:
    static constexpr const char* EXT_CONTEXT_ID = "com.quillora.Plugin";
    static constexpr const char* VERSION = "1.0.119";
    static constexpr const char* VERSION_DEFAULT = "0";
    static constexpr const char* IMPLEMENTATION_DEFAULT = "unknown";
    static constexpr const char* VENDOR = "vendor";
    static constexpr const char* ERROR_CREATION = "The native extension context could not be created";
    static constexpr const char* ERROR_SINGLETON =
        "The singleton has already been created. Use Quillora.service to access the functionality";

    // Only service() and init() make the bridge: a direct construction throws ERROR_SINGLETON, and one without the
    // native extension on the device throws ERROR_CREATION.
    Quillora();
    ~Quillora() override;

    // The run's bridge, made on first use (throws as the constructor does when it cannot be made).
    static std::shared_ptr<Quillora> service();
    // Makes the bridge when it does not exist; the key is not used.
    static void init(const std::string& key = "");
    // Makes the bridge when needed and asks the native side whether it works on this device.
    static bool isSupported();

    // The bridge's own version, VERSION.
    std::string version() const { return VERSION; }
    // The native side's version, or VERSION_DEFAULT when the call fails.
    std::string nativeVersion();
    // The native implementation's name, or IMPLEMENTATION_DEFAULT when the call fails.
    std::string implementation();
    // The device's unique id of the type; empty when the native side gives none.
    std::string uniqueId(const std::string& type = VENDOR);
    // The context id once the context exists, else empty.
    const std::string& extensionId() const { return m_extensionId; }

    // Registers a listener as any dispatcher does; for PackageManagerEvent::PACKAGE_REMOVED it also asks the
    // native side to report removals (a failure of that call is ignored). Call it on the bridge itself: through an
    // rt::EventDispatcher reference the native side is not asked.
    void addEventListener(const std::string& type, rt::Listener listener, bool useCapture = false, int priority = 0,
                          bool weak = false);
    // Unhooks the notices, ends the native context and forgets it and the bridge; the next service() makes both anew.
    void dispose();

    std::string typeName() const override { return "Quillora"; }

private:
    void onStatus(rt::StatusEvent& notice);
    void unhook();

    std::shared_ptr<rt::PublisherExtension> m_context;
    std::string m_extensionId;
};

} // namespace game::extension
