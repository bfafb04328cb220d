#pragma once

#include "runtime/core/Object.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace rt {
class Event;
class RatingExtension;
} // namespace rt

namespace game {

// The rate-the-app prompt. It configures the device's rating extension with the prompt's texts and conditions,
// counts the game's significant events through it, and shows the extension's rating dialog (or the system's in-app
// review flow) when the game shell asks at the start of a play. The extension keeps the launch and event counts
// and decides whether the conditions are met; this class only configures it and asks. Made once by the root,
// where ads are supported; a device without a working extension gets an unconfigured prompt whose calls do nothing.
class RateBoxExample : public rt::Object {
public:
    // The constructor's arguments, in their order, with their defaults.
    struct Options {
        // The store id of the app, handed to the extension; none lets the extension find it.
        std::optional<std::string> applicationId;
        std::string title = "RATE US";
        std::string message = "Rate and/or Comment this game if you like it!";
        std::string rateLabel = "Rate Now";
        std::string laterLabel = "Not Now";
        std::string neverLabel = "Don't ask again";
        int launchesUntilPrompt = 2;
        int significantEventsUntilPrompt = 1;
        int daysUntilPrompt = -1;
        int timeBeforeReminding = 1;
    };

    // The game's own dictionary for the prompt's texts: the text of a key, or none. A game that ships one puts it in
    // place before the prompt is made; this game's root puts its localization there, so the prompt speaks the
    // player's language.
    using TextLookup = std::function<std::optional<std::string>(const std::string& key)>;

    static constexpr const char* LOG_PREFIX = "[RateBox] ";
    // The keys of the five texts in the game's dictionary, in the order of the texts.
    static constexpr const char* IDS_TR_RATE_US = "IDS_TR_RATE_US";
    static constexpr const char* IDS_TR_RATE_AND_COMMENT = "IDS_TR_RATE_AND_COMMENT";
    static constexpr const char* IDS_TR_RATE_NOW = "IDS_TR_RATE_NOW";
    static constexpr const char* IDS_TR_NOT_NOW = "IDS_TR_NOT_NOW";
    static constexpr const char* IDS_TR_DO_NOT_ASK_AGAIN = "IDS_TR_DO_NOT_ASK_AGAIN";

private:
    struct Key {
        explicit Key() = default;
    };

public:
    // Makes the prompt and configures the run's rating extension with it: with the defaults, or with options.
    static std::shared_ptr<RateBoxExample> create();
    static std::shared_ptr<RateBoxExample> create(Options options);
    // Use create(); the key keeps the unsubscribed form out of other hands.
    RateBoxExample(Key, Options options);

    // The configured prompt of the current run, or null (none made, or the device has no working extension).
    static RateBoxExample* ins();
    // Puts the game's dictionary for the prompt's texts in place for the current run (empty: none), with the code of
    // its language ("TR"), whose rules the first letters are upper-cased by.
    static void setGameLocalization(TextLookup lookup, std::string language = "");

    // The texts as configured.
    const std::string& Title() const { return m_title; }
    const std::string& Message() const { return m_message; }
    const std::string& LabelRate() const { return m_labelRate; }
    const std::string& AskMeLater() const { return m_askMeLater; }
    const std::string& NeverAskAgain() const { return m_neverAskAgain; }
    // Whether the extension was configured (it exists and works on this device).
    bool configured() const { return m_extension != nullptr; }

    // Whether the extension reports its conditions met.
    bool areRatingConditionsMet() const;
    // Always false: whether the player rated is the extension's to decide through its conditions.
    bool didRateCurrentVersion() const { return false; }
    // Shows the system's in-app review flow where there is one, else the extension's rating dialog.
    void showRatingDialog();
    // Records one significant event with the extension.
    void incrementEventCounter();
    // Opens the app's store page for rating.
    void ratingToStore();
    // Resets the extension's counters.
    void resetRateBox();
    // Switches the extension's automatic prompting.
    void setAutoPrompt(bool enabled = true);
    // Does nothing: the store page always opens outside the app.
    void enableInlineStoreView() {}

    std::string typeName() const override { return "RateBoxExample"; }

private:
    void configure(const Options& options);
    void chooseTexts(const Options& options);
    void setApplicationId(const std::optional<std::string>& applicationId);
    void subscribe();

    void onActivate(rt::Event& event);
    void onUserDidRate(rt::Event& event);
    void onUserDeclined(rt::Event& event);
    void onUserWillNeverRate(rt::Event& event);
    void onDialogDisplayed(rt::Event& event);

    static void log(const std::string& text);

    std::shared_ptr<rt::RatingExtension> m_extension;
    std::string m_title;
    std::string m_message;
    std::string m_labelRate;
    std::string m_askMeLater;
    std::string m_neverAskAgain;
};

} // namespace game
