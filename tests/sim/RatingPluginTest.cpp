/*
 * Checks when the player is asked to rate the game, what each answer leads to and what is kept
 * from one run to the next. A test builds a RatingRun on a DeviceFolder, sets the limits with
 * configure, then logs launches and events, moves the calendar or taps the dialog. The folder is
 * declared before the run because the run keeps its stores there. Notices are delivered as frames
 * advance, so a NoticeLog shows an answer only after advanceFrames, while the dialog and the
 * conditions can be read at once.
 */
#include "sim/RatingRun.h"

#include "runtime/events/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using sim::RatingDialog;
using sim::RatingPlugin;
using sim::test::DeviceFolder;
using sim::test::RatingRun;

namespace {

// The notices the plugin has delivered so far, by type.
struct NoticeLog {
    // The listeners hold this pointer, so a log has to stay where it was built, neither copied nor
    // moved, for as long as the plugin may deliver notices.
    explicit NoticeLog(RatingPlugin& plugin) {
        for (const char* type : {RatingPlugin::USER_DID_RATE, RatingPlugin::USER_DECLINED_TO_RATE,
                                 RatingPlugin::USER_WILL_NEVER_RATE, RatingPlugin::DIALOG_DISPLAYED})
            plugin.addEventListener(type, [this](rt::Event& e) { types.push_back(e.type()); });
    }
    std::vector<std::string> types;
};

// Automatic prompting goes off first, so launches logged later cannot open the dialog by
// themselves. A limit of -1 switches its condition off; a limit of 0 is met from the start.
void configure(RatingPlugin& plugin, int launches, int events, int days, int remindDays = 1) {
    plugin.setAutoPrompt(false);
    plugin.setLaunchesUntilPrompt(launches);
    plugin.setSignificantEventsUntilPrompt(events);
    plugin.setDaysUntilPrompt(days);
    plugin.setTimeBeforeReminding(remindDays);
}

void setTexts(RatingPlugin& plugin) {
    plugin.setDialogTitle("Like it?");
    plugin.setDialogMessage("Tell the others");
    plugin.setRateButtonLabel("Yes");
    plugin.setLaterButtonLabel("Later");
    plugin.setNeverButtonLabel("Never");
}

} // namespace

// The run's own start is the first launch; every activation after it (the game logs those) is one more.
TEST(RatingPluginTest, ConditionsWaitForLaunchesEventsAndDays) {
    struct Case {
        const char* what;
        int launchesUntil, eventsUntil, daysUntil;
        int launchesLogged, events;
        double daysPassed;
        bool met;
    };
    // The start counts as launch one: with 3 launches needed and 1 logged the total is 2 and falls
    // short, with 2 needed the same total is enough. The day limit is inclusive, so 2.9 days miss
    // a limit of 3 and exactly 3 days reach it.
    const std::vector<Case> cases = {
        {"only the start counted", 2, 1, -1, 0, 0, 0, false},
        {"launches short by one", 3, 1, -1, 1, 3, 0, false},
        {"events short by one", 2, 2, -1, 5, 1, 0, false},
        {"both counts reached", 2, 1, -1, 1, 1, 0, true},
        {"counts reached, too early", 2, 1, 3, 1, 1, 2.9, false},
        {"counts reached, days passed", 2, 1, 3, 1, 1, 3, true},
        {"every condition switched off", -1, -1, -1, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        // Each case gets its own folder, since counts stored by an earlier case would otherwise be
        // added to this one's.
        DeviceFolder device;
        RatingRun run(device);
        EXPECT_EQ(run.plugin->launches(), 1) << c.what;
        configure(*run.plugin, c.launchesUntil, c.eventsUntil, c.daysUntil);
        for (int i = 0; i < c.launchesLogged; ++i)
            run.plugin->logAppLaunch();
        for (int i = 0; i < c.events; ++i)
            run.plugin->logSignificantEvent();
        run.passDays(c.daysPassed);
        EXPECT_EQ(run.plugin->areConditionsMet(), c.met) << c.what;
    }
}

// The player's answer arrives as a notice after the tap's own delivery; it closes the dialog and decides when the
// player may be asked again.
TEST(RatingPluginTest, EachChoiceIsReportedBetweenTicksAndDecidesTheNextAsk) {
    struct Case {
        const char* button;
        const char* notice;
        std::vector<std::string> opened;
        bool metAfterADay;
    };
    const std::vector<Case> cases = {
        {RatingDialog::RATE_BUTTON, RatingPlugin::USER_DID_RATE, {"market://details?id=com.pizzachef.game"}, false},
        {RatingDialog::LATER_BUTTON, RatingPlugin::USER_DECLINED_TO_RATE, {}, true},
        {RatingDialog::NEVER_BUTTON, RatingPlugin::USER_WILL_NEVER_RATE, {}, false},
    };
    for (const Case& c : cases) {
        DeviceFolder device;
        RatingRun run(device);
        NoticeLog notices(*run.plugin);
        // With limits of 0, 0 and -1 the counts never hold the prompt back, so the checks of
        // areConditionsMet below depend on the player's answer alone. The last 1 is the number of
        // days to wait after "later".
        configure(*run.plugin, 0, 0, -1, 1);
        run.plugin->setAndroidApplicationId("");
        run.plugin->lookUpApplicationId();
        run.plugin->showRatingDialog();
        EXPECT_TRUE(notices.types.empty()) << "nothing inside the showing call";
        run.runtime.advanceFrames(1);
        EXPECT_EQ(notices.types, std::vector<std::string>{RatingPlugin::DIALOG_DISPLAYED});

        run.tap(c.button);
        EXPECT_EQ(run.plugin->dialog(), nullptr) << c.button;
        // Still only the display notice: the tap has already closed the dialog, but the answer's
        // notice waits for the next frame.
        EXPECT_EQ(notices.types.size(), 1u) << c.button;
        run.runtime.advanceFrames(1);
        EXPECT_EQ(notices.types.back(), c.notice);
        EXPECT_EQ(run.opened, c.opened) << c.button;
        // Right after the tap all three answers block another prompt. One day later the wait after
        // "later" is over, as it equals the reminder time of 1 day, while a rating and a "never"
        // go on blocking.
        EXPECT_FALSE(run.plugin->areConditionsMet()) << c.button;
        run.passDays(1);
        EXPECT_EQ(run.plugin->areConditionsMet(), c.metAfterADay) << c.button;
    }
}

// A second run on the same device sees the first run's counts and choices; a rating counts for one version only,
// and a reset forgets everything.
TEST(RatingPluginTest, CountsAndChoicesOutliveTheRun) {
    DeviceFolder device;
    {
        RatingRun first(device);
        configure(*first.plugin, 2, 1, -1);
        first.plugin->logAppLaunch();
        first.plugin->logSignificantEvent();
        first.plugin->showRatingDialog();
        first.tap(RatingDialog::RATE_BUTTON);
    }
    {
        RatingRun again(device);
        configure(*again.plugin, 2, 1, -1);
        EXPECT_EQ(again.plugin->launches(), 3) << "two of the first run, and this run's start";
        EXPECT_EQ(again.plugin->significantEvents(), 1);
        EXPECT_TRUE(again.plugin->ratedCurrentVersion());
        // The stored counts, 3 launches and 1 event, satisfy the limits of 2 and 1, so it is the
        // rating that holds the prompt back here.
        EXPECT_FALSE(again.plugin->areConditionsMet());
    }
    {
        RatingPlugin::Settings update;
        update.appVersion = "1.1";
        RatingRun updated(device, update);
        configure(*updated.plugin, 2, 1, -1);
        // The rating was given under another version, so it no longer blocks, and the counts
        // carried over from the earlier runs still meet the limits. After the reset below, 0
        // launches fall short of 2.
        EXPECT_TRUE(updated.plugin->areConditionsMet());
        updated.plugin->reset();
        EXPECT_EQ(updated.plugin->launches(), 0);
        EXPECT_FALSE(updated.plugin->areConditionsMet());
    }
}

TEST(RatingPluginTest, DialogShowsItsTextsOnTopWithBigButtonsInsideTheStage) {
    DeviceFolder device;
    RatingRun run(device);
    setTexts(*run.plugin);
    // Another child goes on the stage first, so that finding the dialog at the last index shows it
    // was placed on top.
    run.runtime.update([&] { run.runtime.stage().addChild(rt::make<rt::Sprite>()); });
    run.plugin->showRatingDialog();
    rt::Stage& stage = run.runtime.stage();
    EXPECT_EQ(stage.getChildAt(stage.numChildren() - 1), run.plugin->dialog());
    EXPECT_EQ(run.dialogText(RatingDialog::TITLE), "Like it?");
    EXPECT_EQ(run.dialogText(RatingDialog::MESSAGE), "Tell the others");
    const std::vector<std::pair<const char*, const char*>> buttons = {{RatingDialog::RATE_BUTTON, "Yes"},
                                                                      {RatingDialog::LATER_BUTTON, "Later"},
                                                                      {RatingDialog::NEVER_BUTTON, "Never"}};
    for (const auto& [name, label] : buttons) {
        EXPECT_EQ(run.dialogText(name), label);
        // Bounds are taken in stage coordinates, so they can be compared directly with the stage's
        // width and height.
        rt::Rectangle box = run.dialogPart(name).getBounds(&stage);
        EXPECT_GE(box.width, 64) << name;
        EXPECT_GE(box.height, 64) << name;
        EXPECT_GE(box.left(), 24) << name;
        EXPECT_LE(box.right(), stage.stageWidth() - 24) << name;
        EXPECT_GE(box.top(), 24) << name;
        EXPECT_LE(box.bottom(), stage.stageHeight() - 24) << name;
    }
    // A second request while it is up shows no second dialog.
    RatingDialog* shown = run.plugin->dialog();
    run.plugin->showRatingDialog();
    EXPECT_EQ(run.plugin->dialog(), shown);
    EXPECT_EQ(stage.numChildren(), 2);
}

// Automatic prompting shows the dialog on the launch that meets the conditions; the system's review flow shows it
// too but tells the app nothing, and a device without the flow shows nothing.
TEST(RatingPluginTest, AutoPromptAndReviewFlow) {
    {
        DeviceFolder device;
        RatingRun run(device);
        configure(*run.plugin, 3, 0, -1);
        // This has to follow configure, which turns prompting off. The start is launch 1, the
        // first logged launch makes 2 and shows nothing, and the second reaches the limit of 3 and
        // opens the dialog.
        run.plugin->setAutoPrompt(true);
        run.plugin->logAppLaunch();
        EXPECT_EQ(run.plugin->dialog(), nullptr);
        run.plugin->logAppLaunch();
        EXPECT_NE(run.plugin->dialog(), nullptr);
    }
    for (bool supported : {false, true}) {
        DeviceFolder device;
        RatingPlugin::Settings settings;
        settings.inAppReviewSupported = supported;
        RatingRun run(device, settings);
        NoticeLog notices(*run.plugin);
        run.plugin->requestInAppReview();
        ASSERT_EQ(run.plugin->dialog() != nullptr, supported);
        if (supported) run.tap(RatingDialog::NEVER_BUTTON);
        // An ordinary answer is reported within one frame, so an empty log after two shows that
        // nothing was sent. The "never" tapped in the review flow is remembered all the same.
        run.runtime.advanceFrames(2);
        EXPECT_TRUE(notices.types.empty());
        EXPECT_EQ(run.plugin->declinedForever(), supported);
    }
}
