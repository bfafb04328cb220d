#include "RateBoxExample.h"

#include "localization/LocCase.h"

#include "runtime/core/Trace.h"
#include "runtime/events/Event.h"
#include "runtime/input/NativeApplication.h"
#include "runtime/native/RatingExtension.h"
#include "runtime/run/Runtime.h"

namespace game {

namespace {

// The class-wide state of the prompt, one per run: the configured prompt and the game's own dictionary.
struct RateBoxState {
    std::weak_ptr<RateBoxExample> ins;
    RateBoxExample::TextLookup gameLocalization;
    // The language of that dictionary, whose rules the first letters are upper-cased by.
    std::string language;
};

RateBoxState& state() { return rt::Runtime::current()->singleton<RateBoxState>(); }

} // namespace

std::shared_ptr<RateBoxExample> RateBoxExample::create() { return create(Options{}); }

std::shared_ptr<RateBoxExample> RateBoxExample::create(Options options) {
    // An unconfigured prompt is still returned, never null, but it gets no listeners and ins()
    // does not lead to it.
    auto prompt = rt::make<RateBoxExample>(Key{}, options);
    // The subscriptions and `ins` need the shared object, so they follow the configuration made in the constructor.
    if (prompt->configured()) {
        prompt->subscribe();
        state().ins = prompt;
    }
    return prompt;
}

RateBoxExample::RateBoxExample(Key, Options options) {
    rt::RatingExtension* extension = rt::RatingExtension::current();
    // Leaving here keeps m_extension null and the five texts empty, which is what configured()
    // reports as false.
    if (!extension || !extension->isSupported()) {
        log("RateBox is not supported on this platform (not android or ios!)");
        return;
    }
    // Shares ownership, so the extension lives at least as long as the prompt that calls it.
    m_extension = std::static_pointer_cast<rt::RatingExtension>(extension->shared_from_this());
    configure(options);
}

RateBoxExample* RateBoxExample::ins() {
    rt::Runtime* runtime = rt::Runtime::current();
    // The pointer carries no ownership: it is good only while another holder keeps the prompt.
    // Without a current run the answer is null too.
    return runtime ? runtime->singleton<RateBoxState>().ins.lock().get() : nullptr;
}

void RateBoxExample::setGameLocalization(TextLookup lookup, std::string language) {
    state().gameLocalization = std::move(lookup);
    state().language = std::move(language);
}

void RateBoxExample::configure(const Options& options) {
    // The texts come first because the dialog setters below pass the members that this call fills.
    chooseTexts(options);
    setApplicationId(options.applicationId);
    // With automatic prompting off, the dialog waits for showRatingDialog() unless setAutoPrompt()
    // switches it back on.
    m_extension->setAutoPrompt(false);
    m_extension->lookUpApplicationId();
    m_extension->setLaunchesUntilPrompt(options.launchesUntilPrompt);
    m_extension->setDaysUntilPrompt(options.daysUntilPrompt);
    m_extension->setTimeBeforeReminding(options.timeBeforeReminding);
    m_extension->setSignificantEventsUntilPrompt(options.significantEventsUntilPrompt);
    m_extension->setDialogMessage(m_message);
    m_extension->setDialogTitle(m_title);
    m_extension->setRateButtonLabel(m_labelRate);
    m_extension->setLaterButtonLabel(m_askMeLater);
    m_extension->setNeverButtonLabel(m_neverAskAgain);
}

void RateBoxExample::chooseTexts(const Options& options) {
    const TextLookup& dictionary = state().gameLocalization;
    // Without the game's dictionary the given texts are used as they are; with it, each text comes from the
    // dictionary unless the entry is missing or empty, and starts with a capital either way.
    auto text = [&](const char* key, const std::string& fallback) {
        if (!dictionary) return fallback;
        std::optional<std::string> found = dictionary(key);
        return LocCase::apply(found && !found->empty() ? *found : fallback, LocCase::CASE_UP_FIRST, state().language);
    };
    m_title = text(IDS_TR_RATE_US, options.title);
    m_message = text(IDS_TR_RATE_AND_COMMENT, options.message);
    m_labelRate = text(IDS_TR_RATE_NOW, options.rateLabel);
    m_askMeLater = text(IDS_TR_NOT_NOW, options.laterLabel);
    m_neverAskAgain = text(IDS_TR_DO_NOT_ASK_AGAIN, options.neverLabel);
}

void RateBoxExample::setApplicationId(const std::optional<std::string>& applicationId) {
    // The two Android stores, and any store the extension names beyond the known ones, take the Android
    // implementation; the iOS store, and a store the device could not tell, the iOS one.
    using Store = rt::RatingExtension::Store;
    // An absent id is still handed over, as an empty string.
    const std::string id = applicationId.value_or("");
    // There is no default branch, so a store added to the enumeration needs a case here, or its id
    // is not set at all.
    switch (m_extension->installerStore()) {
    case Store::Ios:
    case Store::Undetermined:
        m_extension->setIosApplicationId(id);
        break;
    case Store::AndroidMain:
    case Store::AndroidVendor:
    case Store::Other:
        m_extension->setAndroidApplicationId(id);
        break;
    }
}

// Needs a configured prompt that is already owned by a shared pointer, so create() calls it and
// the constructor does not.
void RateBoxExample::subscribe() {
    using Ext = rt::RatingExtension;
    rt::Runtime::current()->app().addEventListener(rt::Event::ACTIVATE,
                                                   rt::Listener::of(this, &RateBoxExample::onActivate));
    m_extension->addEventListener(Ext::USER_DID_RATE, rt::Listener::of(this, &RateBoxExample::onUserDidRate));
    m_extension->addEventListener(Ext::USER_DECLINED_TO_RATE, rt::Listener::of(this, &RateBoxExample::onUserDeclined));
    m_extension->addEventListener(Ext::USER_WILL_NEVER_RATE,
                                  rt::Listener::of(this, &RateBoxExample::onUserWillNeverRate));
    m_extension->addEventListener(Ext::DIALOG_DISPLAYED, rt::Listener::of(this, &RateBoxExample::onDialogDisplayed));
}

// An unconfigured prompt answers false, so a caller that asks first never goes on to show a
// dialog.
bool RateBoxExample::areRatingConditionsMet() const { return m_extension && m_extension->areConditionsMet(); }

// The conditions are not checked here: a caller that wants them respected asks
// areRatingConditionsMet() beforehand.
void RateBoxExample::showRatingDialog() {
    if (!m_extension) return;
    log("Showing dialog...");
    if (m_extension->isInAppReviewSupported())
        m_extension->requestInAppReview();
    else
        m_extension->showRatingDialog();
}

void RateBoxExample::incrementEventCounter() {
    if (!m_extension) return;
    m_extension->logSignificantEvent();
    log("incremented event count.");
}

void RateBoxExample::ratingToStore() {
    if (m_extension) m_extension->openStoreForRating();
}

void RateBoxExample::resetRateBox() {
    if (!m_extension) return;
    m_extension->reset();
    log("Reset.");
}

void RateBoxExample::setAutoPrompt(bool enabled) {
    if (m_extension) m_extension->setAutoPrompt(enabled);
}

// Each return of the app to the foreground counts as a launch, not just a cold start. No null
// check is needed, because the listener is added only to a configured prompt.
void RateBoxExample::onActivate(rt::Event&) { m_extension->logAppLaunch(); }

// This and the three handlers below only log; the prompt stores nothing about the player's answer.
void RateBoxExample::onUserDidRate(rt::Event&) { log("User did rate!"); }

void RateBoxExample::onUserDeclined(rt::Event&) { log("user declined to rate."); }

void RateBoxExample::onUserWillNeverRate(rt::Event&) { log("user will never rate!"); }

void RateBoxExample::onDialogDisplayed(rt::Event&) { log("Prompt is showing"); }

void RateBoxExample::log(const std::string& text) { rt::trace(LOG_PREFIX + text); }

} // namespace game
