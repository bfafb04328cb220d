/*
 * Walks one publisher plugin through installs, removals and disposal, and checks which removals
 * reach a status listener. Notices arrive as frames advance, so each check of the collected list
 * follows an advanceFrames call.
 */
#include "sim/PublisherPlugin.h"

#include "runtime/events/StatusEvent.h"
#include "runtime/headless/HeadlessRuntime.h"

#include <gtest/gtest.h>

namespace {

TEST(PublisherPlugin, ReportsRemovalsOnlyWhenAskedAndNeverAfterDispose) {
    rt::HeadlessRuntime run;
    sim::PublisherPlugin::Settings settings;
    settings.installedPackages = {"a.one", "a.two", "a.three"};
    auto plugin = rt::make<sim::PublisherPlugin>(settings);
    std::vector<std::string> notices;
    plugin->addEventListener(rt::StatusEvent::STATUS, [&](rt::Event& e) {
        auto& notice = static_cast<rt::StatusEvent&>(e);
        notices.push_back(notice.code + " " + notice.level);
    });

    EXPECT_TRUE(plugin->removePackage("a.one")); // nobody asked for removals yet
    EXPECT_FALSE(plugin->removePackage("a.missing"));
    ASSERT_TRUE(plugin->listenNative(rt::PublisherExtension::STATUS_PACKAGE_REMOVED));
    // The second install of the same name adds no entry, so a.four stands once in the list checked
    // below.
    plugin->installPackage("a.four");
    plugin->installPackage("a.four");
    EXPECT_TRUE(plugin->removePackage("a.two"));
    run.advanceFrames(1);
    // The whole list is compared, so this also shows that the removal of a.one, made before the
    // request, is not reported afterwards.
    EXPECT_EQ(notices, (std::vector<std::string>{R"(packagemanager:packageremoved {"packageName":"a.two"})"}));
    EXPECT_EQ(plugin->installedPackages(), (std::vector<std::string>{"a.three", "a.four"}));

    // A notice still on its way when the context ends is not delivered.
    plugin->removePackage("a.three");
    plugin->dispose();
    plugin->reportError("late");
    run.advanceFrames(1);
    EXPECT_EQ(notices.size(), 1u);
}

} // namespace
