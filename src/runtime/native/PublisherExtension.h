#pragma once

#include "runtime/events/EventDispatcher.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace rt {

// The publisher's own native extension on the device, context "com.quillora.Plugin", as the game calls it. The
// mobile bridges implement it over the platform (JNI, Objective-C++); the desktop build puts a stand-in in place.
// A call that fails on the native side answers none (or false) instead of throwing.
//
// Status notices of the native side arrive as StatusEvent::STATUS events on the context, between ticks, with a
// code (STATUS_ERROR, STATUS_PACKAGE_REMOVED) and a level text: the error text, or for a removed package a JSON
// object whose member "packageName" names it.
class PublisherExtension : public EventDispatcher {
public:
    // Makes a context of the extension; none when the device lacks the extension.
    using Maker = std::function<std::shared_ptr<PublisherExtension>()>;

    static constexpr const char* CONTEXT_ID = "com.quillora.Plugin";
    // Status codes of the native side.
    static constexpr const char* STATUS_ERROR = "extension:error";
    static constexpr const char* STATUS_PACKAGE_REMOVED = "packagemanager:packageremoved";

    // Installs the maker of the current run's contexts (the platform back end does this at start).
    static void setMaker(Maker maker);
    // A new context from the current run's maker; none without a maker or when the maker could not make one.
    static std::shared_ptr<PublisherExtension> createContext();

    // "isSupported": whether the extension works on this device.
    virtual bool isSupported() = 0;
    // "version": the native side's version text.
    virtual std::optional<std::string> version() = 0;
    // "implementation": the name of the native implementation.
    virtual std::optional<std::string> implementation() = 0;
    // "deviceUniqueId": the device's unique id of the given type ("vendor").
    virtual std::optional<std::string> deviceUniqueId(const std::string& idType) = 0;
    // "addEventListener": from now on the native side reports events of that type as status notices; false when
    // the call failed.
    virtual bool listenNative(const std::string& eventType) = 0;
    // Ends the context; no notice is sent after it.
    virtual void dispose() = 0;

    std::string typeName() const override { return "PublisherExtension"; }
};

} // namespace rt
