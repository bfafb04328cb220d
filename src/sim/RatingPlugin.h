#pragma once

#include "runtime/native/RatingExtension.h"
#include "sim/RatingDialog.h"

#include <functional>
#include <memory>
#include <string>

namespace rt {
class LocalStore;
class Value;
} // namespace rt

namespace sim {

// The desktop stand-in of the native rating extension. It keeps what a published rating extension keeps on the
// device (launches, significant events, the day of first use, the player's last choice and the version rated) in
// a local store, so the counts carry over from run to run, and decides the conditions the same way: the player
// may be asked once enough launches and events have been counted, enough days have passed since the first use
// and since a "later", and the player has neither declined for good nor rated this version. Each run's start
// counts as a launch (made on a device where the extension is supported). Its dialog is a display object put on
// top of the stage; the player's choice is reported between ticks, and "rate" opens the app's store page through
// the URL opener.
class RatingPlugin : public rt::RatingExtension {
public:
    // Milliseconds since 1970 on the device's calendar.
    using Calendar = std::function<double()>;

    struct Settings {
        // Whether "isSupported" answers true.
        bool supported = true;
        // The store that "installed" the app.
        Store store = Store::Other;
        // The store id that a look-up finds for this app.
        std::string deviceApplicationId = "com.pizzachef.game";
        // The version a rating is recorded for.
        std::string appVersion = "1.0";
        // Whether the system's in-app review flow exists (it shows the same dialog but tells the game nothing).
        bool inAppReviewSupported = false;
        // The local store the counts are kept in.
        std::string storeName = "ratingExtension";
        // The device's calendar; the system clock when empty.
        Calendar calendar;
    };

    static constexpr double DAY_MS = 24.0 * 60 * 60 * 1000;

    explicit RatingPlugin(Settings settings);
    RatingPlugin();
    ~RatingPlugin() override;

    // Makes a plugin (with the default settings, or these) the current run's rating extension and gives it.
    static std::shared_ptr<RatingPlugin> install();
    static std::shared_ptr<RatingPlugin> install(Settings settings);

    bool isSupported() const override { return m_settings.supported; }
    Store installerStore() const override { return m_settings.store; }
    void setAndroidApplicationId(const std::string& applicationId) override;
    void setIosApplicationId(const std::string& applicationId) override;
    void lookUpApplicationId() override;
    void setAutoPrompt(bool enabled) override { m_autoPrompt = enabled; }
    void setLaunchesUntilPrompt(int launches) override { m_launchesUntilPrompt = launches; }
    void setDaysUntilPrompt(int days) override { m_daysUntilPrompt = days; }
    void setTimeBeforeReminding(int days) override { m_timeBeforeReminding = days; }
    void setSignificantEventsUntilPrompt(int events) override { m_eventsUntilPrompt = events; }
    void setDialogTitle(const std::string& title) override { m_texts.title = title; }
    void setDialogMessage(const std::string& message) override { m_texts.message = message; }
    void setRateButtonLabel(const std::string& label) override { m_texts.rate = label; }
    void setLaterButtonLabel(const std::string& label) override { m_texts.later = label; }
    void setNeverButtonLabel(const std::string& label) override { m_texts.never = label; }
    bool areConditionsMet() const override;
    void logSignificantEvent() override;
    void logAppLaunch() override;
    bool isInAppReviewSupported() const override { return m_settings.inAppReviewSupported; }
    void requestInAppReview() override;
    void showRatingDialog() override;
    void openStoreForRating() override;
    void reset() override;

    // What is counted and recorded so far.
    int launches() const;
    int significantEvents() const;
    bool declinedForever() const;
    bool ratedCurrentVersion() const;
    // The application id in use and whether the iOS implementation was chosen (the Android one otherwise).
    const std::string& applicationId() const { return m_applicationId; }
    bool usesIosImplementation() const { return m_ios; }
    // The address "rate" opens: the store scheme of the chosen implementation with the application id.
    std::string storePageUrl() const;
    // The dialog on the stage, or null.
    RatingDialog* dialog() const { return m_dialog.get(); }

    std::string typeName() const override { return "RatingPlugin"; }

private:
    enum class Mode { Dialog, Review };

    double now() const;
    double number(const char* key) const;
    void record(const char* key, rt::Value value);
    void openDialog(Mode mode);
    void closeDialog();
    void onChoice(RatingDialog::Choice choice, Mode mode);
    void promptIfDue();
    void postNotice(const char* type);

    Settings m_settings;
    std::shared_ptr<rt::LocalStore> m_store;
    std::shared_ptr<RatingDialog> m_dialog;
    RatingDialog::Texts m_texts;
    std::string m_applicationId;
    bool m_ios = false;
    bool m_autoPrompt = true;
    int m_launchesUntilPrompt = -1;
    int m_daysUntilPrompt = -1;
    int m_timeBeforeReminding = -1;
    int m_eventsUntilPrompt = -1;
};

} // namespace sim
