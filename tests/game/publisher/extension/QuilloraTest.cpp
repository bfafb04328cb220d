/*
 * Checks the bridge between the game and a native extension, with a simulated plugin playing the
 * native side. A run has one shared bridge working over one extension context: calls go down
 * through the context, and native notices come back as status events that the bridge turns into
 * typed events for its listeners. The plugin must be installed before the bridge is first
 * requested. After a dispose, the next request builds a new bridge with a new context.
 */
#include "publisher/extension/Quillora.h"

#include "publisher/extension/events/ErrorEvent.h"
#include "publisher/extension/events/PackageManagerEvent.h"
#include "sim/PublisherPlugin.h"

#include "runtime/events/StatusEvent.h"
#include "runtime/headless/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <stdexcept>

using game::extension::ErrorEvent;
using game::extension::PackageManagerEvent;
using game::extension::Quillora;

namespace {

class QuilloraTest : public ::testing::Test {
protected:
    // Contexts created later are recorded in m_contexts, which lets a case act as the native side.
    // The package list is set here and replaces one passed in the settings.
    void installDevice(sim::PublisherPlugin::Settings settings = {}) {
        settings.installedPackages = {"com.quillora.one", "com.quillora.two"};
        sim::PublisherPlugin::install(settings, &m_contexts);
    }
    // Gives the exception's message, or an empty text when nothing was thrown, so comparing with
    // an error constant also fails if the call succeeds.
    std::string failureOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const std::exception& error) {
            return error.what();
        }
        return "";
    }

    rt::HeadlessRuntime m_run;
    std::vector<std::shared_ptr<sim::PublisherPlugin>> m_contexts;
};

TEST_F(QuilloraTest, OneBridgePerRunOverOneContext) {
    installDevice();
    auto first = Quillora::service();
    EXPECT_EQ(Quillora::service(), first);
    // Once the bridge exists, init neither replaces it nor opens a second context.
    Quillora::init("ignored");
    EXPECT_EQ(Quillora::service(), first);
    EXPECT_EQ(m_contexts.size(), 1u);
    EXPECT_EQ(first->extensionId(), "com.quillora.Plugin");
    EXPECT_EQ(failureOf([] { Quillora direct; }), Quillora::ERROR_SINGLETON);
}

TEST_F(QuilloraTest, WithoutTheExtensionTheBridgeCannotBeMade) {
    EXPECT_EQ(failureOf([] { Quillora::service(); }), Quillora::ERROR_CREATION);
    EXPECT_EQ(failureOf([] { Quillora::init(); }), Quillora::ERROR_CREATION);
    // A failed creation leaves no guard behind.
    EXPECT_EQ(failureOf([] { Quillora direct; }), Quillora::ERROR_SINGLETON);
}

TEST_F(QuilloraTest, NativeAnswersAndTheirFallbacks) {
    struct Case {
        bool callsFail;
        bool supported;
        const char* nativeVersion;
        const char* implementation;
        const char* uniqueId;
    };
    const Case cases[] = {
        {false, true, "2.5", "desktop", "vendor-7"},
        {true, false, "0", "unknown", ""},
    };
    for (const Case& c : cases) {
        // The bridge is kept per run, so each row needs its own; otherwise the second row would be
        // answered by the bridge of the first.
        rt::HeadlessRuntime run;
        sim::PublisherPlugin::Settings settings;
        settings.callsFail = c.callsFail;
        settings.version = "2.5";
        settings.vendorId = "vendor-7";
        sim::PublisherPlugin::install(settings);
        EXPECT_EQ(Quillora::isSupported(), c.supported);
        auto bridge = Quillora::service();
        // The bridge's own version does not depend on native calls and is the same in both rows,
        // whereas nativeVersion falls back from 2.5 to 0 when calls fail.
        EXPECT_EQ(bridge->version(), "1.0.119");
        EXPECT_EQ(bridge->nativeVersion(), c.nativeVersion);
        EXPECT_EQ(bridge->implementation(), c.implementation);
        EXPECT_EQ(bridge->uniqueId(), c.uniqueId);
        // The vendor id is not used as a substitute: asking for the advertising kind gives an
        // empty text even in the row where vendor-7 is available.
        EXPECT_EQ(bridge->uniqueId("advertising"), "");
    }
}

TEST_F(QuilloraTest, NoticesReachListenersAsEventsBetweenTicks) {
    installDevice();
    auto bridge = Quillora::service();
    std::vector<std::string> seen;
    bridge->addEventListener(ErrorEvent::ERROR,
                             [&](rt::Event& e) { seen.push_back("error " + static_cast<ErrorEvent&>(e).text); });
    // Listening for errors is not passed on to the native side, while listening for package
    // removals is.
    EXPECT_FALSE(m_contexts[0]->listensNative(ErrorEvent::ERROR));
    bridge->addEventListener(PackageManagerEvent::PACKAGE_REMOVED, [&](rt::Event& e) {
        seen.push_back("removed " + static_cast<PackageManagerEvent&>(e).packageName.value_or("<none>"));
    });
    EXPECT_TRUE(m_contexts[0]->listensNative(PackageManagerEvent::PACKAGE_REMOVED));

    EXPECT_TRUE(m_contexts[0]->removePackage("com.quillora.two"));
    m_contexts[0]->reportError("no storage");
    // Notices raised by the plugin wait for the next frame, then arrive in the order they were
    // raised.
    EXPECT_TRUE(seen.empty());
    m_run.advanceFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"removed com.quillora.two", "error no storage"}));
    EXPECT_EQ(m_contexts[0]->installedPackages(), (std::vector<std::string>{"com.quillora.one"}));

    // Notices the bridge cannot read, or does not know, are passed over.
    seen.clear();
    rt::StatusEvent notJson(rt::StatusEvent::STATUS, PackageManagerEvent::PACKAGE_REMOVED, "{broken");
    // Dispatching on the context itself reaches the bridge at once, so no frame is advanced here.
    m_contexts[0]->dispatchEvent(notJson);
    rt::StatusEvent unnamed(rt::StatusEvent::STATUS, PackageManagerEvent::PACKAGE_REMOVED, R"({"other":1})");
    m_contexts[0]->dispatchEvent(unnamed);
    rt::StatusEvent unknown(rt::StatusEvent::STATUS, "battery:low", "5");
    m_contexts[0]->dispatchEvent(unknown);
    EXPECT_EQ(seen, (std::vector<std::string>{"removed <none>"}));
}

TEST_F(QuilloraTest, DisposeEndsTheContextAndTheNextServiceStartsAfresh) {
    installDevice();
    auto first = Quillora::service();
    int errors = 0;
    first->addEventListener(ErrorEvent::ERROR, [&](rt::Event&) { ++errors; });
    first->dispose();
    EXPECT_TRUE(m_contexts[0]->disposed());
    EXPECT_EQ(first->extensionId(), "");
    // A notice that comes in on the old context after dispose must no longer reach the listener.
    m_contexts[0]->dispatchEvent(rt::StatusEvent(rt::StatusEvent::STATUS, "extension:error", "late"));
    EXPECT_EQ(errors, 0);

    auto second = Quillora::service();
    // The first bridge is still held here, so the new one cannot reuse its address and the
    // pointers differ only if a second object was made.
    EXPECT_NE(second, first);
    ASSERT_EQ(m_contexts.size(), 2u);
    EXPECT_FALSE(m_contexts[1]->disposed());
}

TEST(PackageManagerEvent, CopyKeepsTypeNameAndFlags) {
    PackageManagerEvent event(PackageManagerEvent::PACKAGE_REMOVED, true, true, "com.example.gone");
    auto copy = event.clone();
    // The clone comes back as a base pointer; the cast shows that the copy kept its own type,
    // without which the package name would be lost.
    auto* typed = dynamic_cast<PackageManagerEvent*>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->type(), "packagemanager:packageremoved");
    EXPECT_EQ(typed->packageName, "com.example.gone");
    EXPECT_TRUE(typed->bubbles());
    EXPECT_TRUE(typed->cancelable());
    EXPECT_FALSE(PackageManagerEvent(PackageManagerEvent::PACKAGE_REMOVED).packageName.has_value());
}

} // namespace
