/*
 * Keeps the rating prompt's counters and the player's last choice in a local store and decides
 * from them when the dialog goes up. Calls that count something write to the store first and then
 * test the conditions. The dialog's answer comes back through a callback that takes the dialog
 * down, records the outcome and, outside the review flow, posts an event for listeners. That
 * callback and the posted events hold the plugin weakly, so either may outlive it. Limits and
 * texts live in memory and start from their defaults in each new plugin.
 */
#include "sim/RatingPlugin.h"

#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/io/LocalStore.h"
#include "runtime/io/UrlOpener.h"
#include "runtime/run/Runtime.h"

#include <algorithm>
#include <chrono>

namespace sim {

namespace {
// The keys of the local store.
constexpr const char* LAUNCHES = "launches";
constexpr const char* EVENTS = "events";
constexpr const char* FIRST_USE = "firstUse";
constexpr const char* REMIND_FROM = "remindFrom";
constexpr const char* DECLINED = "declined";
constexpr const char* RATED_VERSION = "ratedVersion";
} // namespace

// The store is opened with the name in m_settings, not in the parameter, which has been moved from
// by then. This relies on m_settings being declared before m_store.
RatingPlugin::RatingPlugin(Settings settings)
    : m_settings(std::move(settings)), m_store(rt::LocalStore::getLocal(m_settings.storeName)) {
    // An unsupported device gets neither a first use nor a launch from its start.
    if (!m_settings.supported) return;
    // The first time the extension runs on this device starts its day count.
    if (!m_store->data().count(FIRST_USE)) record(FIRST_USE, now());
    // The app's start is a launch, as on a phone, where the start brings the activation the game counts launches
    // by; the desktop window starts active and sends none. Nothing is configured yet, so nothing is prompted.
    record(LAUNCHES, launches() + 1);
}

RatingPlugin::RatingPlugin() : RatingPlugin(Settings{}) {}

RatingPlugin::~RatingPlugin() = default;

std::shared_ptr<RatingPlugin> RatingPlugin::install() { return install(Settings{}); }

std::shared_ptr<RatingPlugin> RatingPlugin::install(Settings settings) {
    auto plugin = rt::make<RatingPlugin>(std::move(settings));
    rt::RatingExtension::setCurrent(plugin);
    return plugin;
}

void RatingPlugin::setAndroidApplicationId(const std::string& applicationId) {
    m_applicationId = applicationId;
    m_ios = false;
}

void RatingPlugin::setIosApplicationId(const std::string& applicationId) {
    m_applicationId = applicationId;
    m_ios = true;
}

void RatingPlugin::lookUpApplicationId() {
    // An id set by the game wins over the looked-up one. The platform flag is left alone, so the
    // store scheme stays as last chosen.
    if (m_applicationId.empty()) m_applicationId = m_settings.deviceApplicationId;
}

// A negative limit, the default, switches its condition off, and a count equal to the limit
// passes. With a limit of 3 days the prompt becomes due exactly 259,200,000 ms after the first
// use. Without a recorded "later" the reminder time reads as 0 and holds nothing back.
bool RatingPlugin::areConditionsMet() const {
    if (declinedForever() || ratedCurrentVersion()) return false;
    if (m_launchesUntilPrompt >= 0 && launches() < m_launchesUntilPrompt) return false;
    if (m_eventsUntilPrompt >= 0 && significantEvents() < m_eventsUntilPrompt) return false;
    const double today = now();
    if (m_daysUntilPrompt >= 0 && today - number(FIRST_USE) < m_daysUntilPrompt * DAY_MS) return false;
    return today >= number(REMIND_FROM);
}

void RatingPlugin::logSignificantEvent() {
    // Recorded before the test, so the event being logged counts itself: with a limit of 5 the
    // fifth event can prompt.
    record(EVENTS, significantEvents() + 1);
    promptIfDue();
}

void RatingPlugin::logAppLaunch() {
    record(LAUNCHES, launches() + 1);
    promptIfDue();
}

void RatingPlugin::requestInAppReview() {
    if (!m_settings.inAppReviewSupported) {
        rt::trace("RatingPlugin: no in-app review flow on this device");
        return;
    }
    openDialog(Mode::Review);
}

void RatingPlugin::showRatingDialog() { openDialog(Mode::Dialog); }

void RatingPlugin::openStoreForRating() {
    if (m_applicationId.empty()) {
        rt::trace("RatingPlugin: no application id, no store page to open");
        return;
    }
    rt::navigateToURL(storePageUrl());
}

// The launch and event counts read as 0 afterwards, as the running session is not counted again.
// The limits set by the game stay.
void RatingPlugin::reset() {
    m_store->data().clear();
    record(FIRST_USE, now());
}

int RatingPlugin::launches() const { return static_cast<int>(number(LAUNCHES)); }

int RatingPlugin::significantEvents() const { return static_cast<int>(number(EVENTS)); }

bool RatingPlugin::declinedForever() const {
    auto it = m_store->data().find(DECLINED);
    return it != m_store->data().end() && it->second.toBool();
}

bool RatingPlugin::ratedCurrentVersion() const {
    auto it = m_store->data().find(RATED_VERSION);
    // The match is exact text, so a rating for "1.0" stops blocking once the app version is "1.1".
    // A "never" carries no version and goes on blocking.
    return it != m_store->data().end() && it->second.toText() == m_settings.appVersion;
}

std::string RatingPlugin::storePageUrl() const {
    return (m_ios ? "itms-apps://app/id" : "market://details?id=") + m_applicationId;
}

double RatingPlugin::now() const {
    if (m_settings.calendar) return m_settings.calendar();
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

double RatingPlugin::number(const char* key) const {
    auto it = m_store->data().find(key);
    return it == m_store->data().end() ? 0 : it->second.toNumber();
}

void RatingPlugin::record(const char* key, rt::Value value) {
    m_store->data()[key] = std::move(value);
    m_store->flush();
}

void RatingPlugin::openDialog(Mode mode) {
    rt::Runtime* runtime = rt::Runtime::current();
    // While a dialog is up a further request is dropped, its mode and notice included, so dialogs
    // cannot stack.
    if (!runtime || m_dialog) return;
    rt::Stage& stage = runtime->stage();
    m_dialog = rt::make<RatingDialog>(stage.stageWidth(), stage.stageHeight());
    std::weak_ptr<rt::Object> self = weak_from_this();
    // The mode travels with the callback because no field remembers how the dialog was opened.
    m_dialog->build(m_texts, [self, mode](RatingDialog::Choice choice) {
        if (auto plugin = std::static_pointer_cast<RatingPlugin>(self.lock())) plugin->onChoice(choice, mode);
    });
    stage.addChild(m_dialog);
    // The system's review flow reports nothing to the app.
    if (mode == Mode::Dialog) postNotice(DIALOG_DISPLAYED);
}

void RatingPlugin::closeDialog() {
    if (!m_dialog) return;
    // NOTE: the dialog's own button listener is running; keep it alive until this delivery has ended.
    std::shared_ptr<RatingDialog> closing = std::move(m_dialog);
    if (auto* parent = closing->parent()) parent->removeChild(closing.get());
    if (rt::Runtime* runtime = rt::Runtime::current()) runtime->post([closing] {});
}

void RatingPlugin::onChoice(RatingDialog::Choice choice, Mode mode) {
    closeDialog();
    const bool report = mode == Mode::Dialog;
    switch (choice) {
    case RatingDialog::Choice::Rate:
        // The press itself counts as the rating, in both modes; nothing here learns what the
        // player does afterwards.
        record(RATED_VERSION, m_settings.appVersion);
        // In the review flow the rating happens in place; only the extension's own dialog sends the player away.
        if (report) {
            openStoreForRating();
            postNotice(USER_DID_RATE);
        }
        break;
    case RatingDialog::Choice::Later:
        // The unset value -1 is raised to 0, so the prompt may return at once; 2 days put it off
        // by 172,800,000 ms.
        record(REMIND_FROM, now() + std::max(0, m_timeBeforeReminding) * DAY_MS);
        if (report) postNotice(USER_DECLINED_TO_RATE);
        break;
    case RatingDialog::Choice::Never:
        record(DECLINED, true);
        if (report) postNotice(USER_WILL_NEVER_RATE);
        break;
    }
}

void RatingPlugin::promptIfDue() {
    if (m_autoPrompt && areConditionsMet()) showRatingDialog();
}

void RatingPlugin::postNotice(const char* type) {
    rt::Runtime* runtime = rt::Runtime::current();
    if (!runtime) return;
    // Delivered later, like the native side's notices: the plugin may be gone by then.
    std::weak_ptr<rt::Object> self = weak_from_this();
    // Copied into a string because the task runs after this call and should not depend on the
    // caller's pointer.
    std::string noticeType = type;
    runtime->post([self, noticeType] {
        if (auto plugin = std::static_pointer_cast<RatingPlugin>(self.lock()))
            plugin->dispatchEvent(rt::Event(noticeType));
    });
}

} // namespace sim
