#pragma once

#include "runtime/events/EventDispatcher.h"

#include <memory>
#include <string>

namespace rt {

// The native rating extension of the device: it counts the app's launches and the game's significant events,
// decides when the player may be asked for a rating, shows its own rating dialog (or the system's in-app review
// flow) and opens the app's store page. The mobile bridges implement it over the platform; the desktop build puts
// a stand-in in place. One per run: the back end installs it with setCurrent, and a run without one has no rating.
//
// Calls answer at once; the player's answers to the dialog arrive later as plain Event notices on the extension,
// always between ticks, never inside the call that showed the dialog.
class RatingExtension : public EventDispatcher {
public:
    // Which store installed the app, as the platform reports it.
    enum class Store {
        // The platform's main store of Android apps.
        AndroidMain,
        // A second, vendor-run store of Android apps.
        AndroidVendor,
        // The one store of iOS apps.
        Ios,
        // The platform could not tell.
        Undetermined,
        // A store the list above does not name (a side-loaded package, a third store).
        Other,
    };

    // Notices: the player chose to rate, to be asked later, never to be asked; the rating dialog is showing.
    static constexpr const char* USER_DID_RATE = "ratingUserDidRate";
    static constexpr const char* USER_DECLINED_TO_RATE = "ratingUserDeclinedToRate";
    static constexpr const char* USER_WILL_NEVER_RATE = "ratingUserWillNeverRate";
    static constexpr const char* DIALOG_DISPLAYED = "ratingDialogDisplayed";

    // Puts the run's extension in place (none: the device has no rating extension).
    static void setCurrent(std::shared_ptr<RatingExtension> extension);
    // The run's extension, or null.
    static RatingExtension* current();

    // Whether the extension works on this device at all.
    virtual bool isSupported() const = 0;
    // The store that installed the app.
    virtual Store installerStore() const = 0;

    // The store id of the app for the Android or the iOS implementation (empty: not known yet).
    virtual void setAndroidApplicationId(const std::string& applicationId) = 0;
    virtual void setIosApplicationId(const std::string& applicationId) = 0;
    // Asks the platform for the app's store id when none was set.
    virtual void lookUpApplicationId() = 0;
    // Whether the extension shows its dialog by itself as soon as a launch or event meets the conditions.
    virtual void setAutoPrompt(bool enabled) = 0;

    // --- conditions (a negative number switches that condition off) ---
    virtual void setLaunchesUntilPrompt(int launches) = 0;
    virtual void setDaysUntilPrompt(int days) = 0;
    // Days to wait after the player chose "later" before asking again.
    virtual void setTimeBeforeReminding(int days) = 0;
    virtual void setSignificantEventsUntilPrompt(int events) = 0;

    // --- the dialog's texts ---
    virtual void setDialogTitle(const std::string& title) = 0;
    virtual void setDialogMessage(const std::string& message) = 0;
    virtual void setRateButtonLabel(const std::string& label) = 0;
    virtual void setLaterButtonLabel(const std::string& label) = 0;
    virtual void setNeverButtonLabel(const std::string& label) = 0;

    // Whether every condition is met, so the player may be asked now.
    virtual bool areConditionsMet() const = 0;
    // Counts one significant event of the game.
    virtual void logSignificantEvent() = 0;
    // Counts one launch of the app (a start or a return to the foreground).
    virtual void logAppLaunch() = 0;

    // Whether the system's in-app review flow exists on this device, and asks for it (the flow tells the app
    // nothing about what the player did).
    virtual bool isInAppReviewSupported() const = 0;
    virtual void requestInAppReview() = 0;
    // Shows the extension's own rating dialog; DIALOG_DISPLAYED and later one of the choices follow.
    virtual void showRatingDialog() = 0;
    // Opens the app's page in its store for rating.
    virtual void openStoreForRating() = 0;
    // Forgets the counted launches and events and every choice of the player.
    virtual void reset() = 0;

    std::string typeName() const override { return "RatingExtension"; }
};

} // namespace rt
