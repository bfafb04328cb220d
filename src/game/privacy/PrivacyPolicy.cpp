#include "privacy/PrivacyPolicy.h"

#include "privacy/elements/QuilElements.h"

#include "privacy/ConsentService.h"
#include "privacy/CtrlEU.h"
#include "privacy/IPrivacyBottomBar.h"
#include "privacy/IPrivacyPanel.h"
#include "privacy/PlatformPrivacy.h"
#include "privacy/PopupElementFactory.h"

#include "runtime/core/Trace.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/IOErrorEvent.h"
#include "runtime/io/UrlLoader.h"
#include "runtime/io/ValueJson.h"
#include "runtime/run/Runtime.h"

#include <algorithm>

namespace game {

namespace {

// A value that is not set does not count as one.
bool readsOne(const rt::Value& value) { return !value.isNone() && value.toNumber() == 1; }

} // namespace

PrivacyPolicy& PrivacyPolicy::INS() { return rt::Runtime::current()->singleton<PrivacyPolicy>(); }

PrivacyPolicy::PrivacyPolicy() : m_platform(std::make_unique<PlatformPrivacy>()) {
    auto factory = std::make_shared<PopupElementFactory>();
    QuilElements::registerAll(*factory);
    m_factory = std::move(factory);
}

PrivacyPolicy::~PrivacyPolicy() {
    if (m_descriptionLoader) m_descriptionLoader->close();
    if (m_euLoader) m_euLoader->close();
    for (const auto& report : m_reports)
        report->close();
}

// --- start ---

void PrivacyPolicy::init(rt::DisplayObjectContainer& root, int stageWidth, int stageHeight) {
    m_root = root.self<rt::DisplayObjectContainer>();
    if (!m_ctrl) m_ctrl = CtrlEU::make(m_factory, *this, DEBUG_POPUP_ALWAYS_ASK_AGE != 1);
    root.addChild(m_ctrl);
    const double scale = stageHeight / 768.0;
    m_ctrl->setScaleX(scale);
    m_ctrl->setScaleY(scale);
    m_ctrl->setX(stageWidth / 2.0);
    m_ctrl->setY(stageHeight / 2.0);
    m_ctrl->setAspectStageWH(static_cast<double>(stageWidth) / stageHeight);

    // Each start applies one description of its own; a request of an earlier start no longer counts.
    m_applied.reset();
    dropDescriptionRequest();
    endWait();
    if (readsOne(getGlobalValue("int_agree"))) {
        loadPopupSettings();
        return;
    }
    m_settledAtStart = !getGlobalValue("int_agree").isNone();
    m_tableBefore.reset();
    m_leavesAtStart = m_ctrl->leaveCount();
    requestDescription();
    m_waitTicks = 0;
    addEventListener(rt::Event::ENTER_FRAME, rt::Listener::of(this, &PrivacyPolicy::onWaitTick));
}

void PrivacyPolicy::loadPopupSettings() {
    rt::trace("[ccccccccccccccccccccc LOADPOPUPSETTINGS]:");
    applyDescription(m_ctrl->defaultSettingsData());
    // Set after the parse, so this value has the last word over a scale the description gives.
    m_ctrl->setConsentButtonScaleX(getGlobalValue("int_btn_consent").toNumber());
}

void PrivacyPolicy::applyDescription(const std::string& description) {
    // Recorded before the parse: if parsing starts the controller again, init clears m_applied,
    // and setting it afterwards would undo that.
    m_applied = description;
    m_ctrl->parse(description);
}

// --- the description request and its wait ---

void PrivacyPolicy::requestDescription() {
    // Kept as a member because the error handler names the address in its trace.
    m_descriptionUrl = ConsentService::descriptionUrl(*m_platform);
    rt::UrlRequest request;
    request.url = m_descriptionUrl;
    request.maxAnswerBytes = kMaxDescriptionBytes;
    m_descriptionLoader = rt::make<rt::UrlLoader>();
    m_descriptionLoader->addEventListener(rt::Event::COMPLETE,
                                          rt::Listener::of(this, &PrivacyPolicy::onDescriptionLoaded));
    m_descriptionLoader->addEventListener(rt::IOErrorEvent::IO_ERROR,
                                          rt::Listener::of(this, &PrivacyPolicy::onDescriptionError));
    m_descriptionLoader->load(request);
}

void PrivacyPolicy::onDescriptionLoaded(rt::Event&) {
    if (m_applied || !m_descriptionLoader) return;
    // NOTE: the hook and the parse may start this controller again (a new request); only this one is dropped.
    std::shared_ptr<rt::UrlLoader> loader = m_descriptionLoader;
    const std::string description = loader->data();
    if (auto arrived = severStringLoaded) arrived();
    // An empty answer changes nothing and does not count as applied: the wait ends with the fallback.
    if (description.empty()) {
        m_ctrl->parse(description);
    } else {
        m_tableBefore = m_ctrl->dicVal();
        applyDescription(description);
    }
    if (m_descriptionLoader == loader) m_descriptionLoader.reset();
}

void PrivacyPolicy::onDescriptionError(rt::IOErrorEvent& event) {
    rt::trace("\t!!!!\tERROR [PrivacyPolice] loadPopupData: " + requestText(m_descriptionUrl, event.text));
    dropDescriptionRequest();
    // The fallback applies at once instead of after the full wait; the next tick sees m_applied
    // and ends the waiting.
    loadDefaultGlobVar();
    // The fallback text carries int_callback=0, which would hold back a checked report, so the
    // check is switched off.
    if (getGlobalValue("int_agree").isNone()) makeCallbackToServer(false);
}

void PrivacyPolicy::onWaitTick(rt::Event&) {
    ++m_waitTicks;
    if (m_applied && startSettled()) {
        endWait();
    } else if (m_waitTicks > POPUP_REQUST_DELAY) {
        dropDescriptionRequest();
        endWait();
        if (m_applied)
            leaveDeadEnd();
        else
            loadDefaultGlobVar();
    }
}

// The start has done its part once the popups handed back to the game, or show something the player can press, or
// (consent settled in an earlier start) show nothing at all: the game already goes on with the stored answers.
bool PrivacyPolicy::startSettled() const {
    if (m_ctrl->leaveCount() > m_leavesAtStart || m_ctrl->playerCanAct()) return true;
    return m_settledAtStart && !m_ctrl->ticking();
}

// An answer that settles without leaving (a portal's login page, bytes of no format, popups without a button, a
// goto to nowhere, geometry that puts everything off the screen): what it did to the table is undone, and the
// start ends as a failed request would, in the fallback or in the stored answers, with the popups gone.
void PrivacyPolicy::leaveDeadEnd() {
    rt::trace("[PrivacyPolicy] the description leads nowhere the player can act: it is undone");
    if (m_tableBefore) m_ctrl->restoreTable(*m_tableBefore);
    m_tableBefore.reset();
    m_applied.reset();
    const bool popupShown = m_ctrl->ticking();
    loadDefaultGlobVar();
    if (popupShown && m_ctrl->ticking()) m_ctrl->gotoPopup("game");
}

void PrivacyPolicy::endWait() {
    removeEventListener(rt::Event::ENTER_FRAME, rt::Listener::of(this, &PrivacyPolicy::onWaitTick));
}

void PrivacyPolicy::dropDescriptionRequest() {
    if (!m_descriptionLoader) return;
    m_descriptionLoader->close();
    m_descriptionLoader.reset();
}

// The fallback's defaults stand in only for answers nobody has given: a table settled in an earlier start (an
// adult's refusal, a child's tags, an age) is kept as it is, and the game goes on with it.
void PrivacyPolicy::loadDefaultGlobVar() {
    if (!getGlobalValue("int_agree").isNone()) {
        rt::trace("[PrivacyPolicy] no description from the service: the settled answers stay");
        m_applied = m_ctrl->defaultSettingsData();
        m_ctrl->setConsentButtonScaleX(getGlobalValue("int_btn_consent").toNumber());
        return;
    }
    rt::trace("[PrivacyPolicy] loadDefaultGlobVar()");
    applyDescription(FALLBACK_DESCRIPTION);
    m_ctrl->setConsentButtonScaleX(getGlobalValue("int_agree").toNumber());
}

// --- the value table ---

rt::Value PrivacyPolicy::getGlobalValue(const std::string& key) const {
    return m_ctrl ? m_ctrl->getVal(key) : rt::Value();
}

void PrivacyPolicy::setGlobalValue(const std::string& key, const rt::Value& value) {
    if (m_ctrl) m_ctrl->setVal(key, value);
}

rt::MovieClip* PrivacyPolicy::btnMainPrivacy() const { return m_ctrl ? m_ctrl->btnMainPrivacy().get() : nullptr; }

rt::MovieClip* PrivacyPolicy::btnMainConsent() const { return m_ctrl ? m_ctrl->btnMainConsent().get() : nullptr; }

// --- the report ---

void PrivacyPolicy::allFormsClosed() {
    // A copy: the host may replace its hook while it runs.
    if (auto closed = allFormsClosedFun) closed();
}

void PrivacyPolicy::makeCallbackToServer(bool check) {
    if (!m_ctrl) return;
    // Without this flag set to 1 there is nothing due. The listener below sets it to 0 after a
    // successful report and saves the table.
    if (check && !readsOne(getGlobalValue("int_callback"))) return;
    rt::UrlRequest request;
    request.url = ConsentService::reportUrl(m_ctrl->dicVal());
    auto loader = rt::make<rt::UrlLoader>();
    // The listeners capture a bare pointer as a key; capturing the shared pointer would make the
    // loader own itself through its listeners.
    rt::UrlLoader* key = loader.get();
    loader->addEventListener(rt::Event::COMPLETE, [this, key](rt::Event&) {
        forgetReport(key);
        setGlobalValue("int_callback", rt::Value(0));
        m_ctrl->save();
    });
    // A failed report changes nothing, so it stays due and is made again at the next settling.
    loader->addEventListener(rt::IOErrorEvent::IO_ERROR, [this, key](rt::Event&) { forgetReport(key); });
    // Stored before load, so forgetReport finds the entry even if the answer comes during that
    // call.
    m_reports.push_back(loader);
    loader->load(request);
}

void PrivacyPolicy::forgetReport(const rt::UrlLoader* loader) {
    // The loader holds itself while it delivers, so it may be let go from its own listener.
    std::erase_if(m_reports, [&](const auto& report) { return report.get() == loader; });
}

// --- the EU check and the bottom bar ---

void PrivacyPolicy::EUzone(rt::DisplayObjectContainer& root, int barHeight) {
    m_euRoot = root.self<rt::DisplayObjectContainer>();
    show_EUbar = true;
    if (barHeight != 0) m_barHeight = barHeight;
    if (auto* clip = dynamic_cast<rt::MovieClip*>(&root)) {
        m_euHost = clip->self<rt::MovieClip>();
        m_euHostFrame = clip->currentFrame();
    }
    m_euUrl = ConsentService::euCheckUrl();
    rt::UrlRequest request;
    request.url = m_euUrl;
    if (m_euLoader) m_euLoader->close();
    m_euLoader = rt::make<rt::UrlLoader>();
    m_euLoader->addEventListener(rt::Event::COMPLETE, rt::Listener::of(this, &PrivacyPolicy::onEUzoneLoaded));
    m_euLoader->addEventListener(rt::IOErrorEvent::IO_ERROR, rt::Listener::of(this, &PrivacyPolicy::onEUzoneError));
    m_euLoader->load(request);
}

// The finished loader stays in m_euLoader, so the pointer alone does not tell whether an answer is
// due.
bool PrivacyPolicy::euCheckPending() const { return m_euLoader && m_euLoader->loading(); }

void PrivacyPolicy::onEUzoneLoaded(rt::Event&) {
    const std::string answer = m_euLoader->data();
    auto agreed = PrivacyFiles::read(PrivacyFiles::AGREE_FILE);
    // saveAgree stores "1", which ends the check here. DEBUG passes this test and the one on
    // "ans", but an answer that is no JSON map still stops below.
    if (rt::Value(agreed.value_or("")).toInt32() != 0 && !DEBUG) return;
    auto json = rt::ValueJson::read(answer);
    if (!json || !json->isMap()) return;
    const rt::Value::Map& fields = json->asMap();
    auto field = [&](const char* name) {
        // A field the answer lacks becomes an unset value instead of failing the whole check.
        auto it = fields.find(name);
        return it == fields.end() ? rt::Value() : it->second;
    };
    if (!field("ans").toBool() && !DEBUG) return;
    // The root is held weakly, so a host that is gone by the time of the answer simply gets no
    // bar.
    auto root = m_euRoot.lock();
    if (!show_EUbar || !m_bar || !root) return;
    m_bar->show(*root, m_barHeight, field("text_msg"), field("learn_more_msg"), field("learn_more_link"),
                field("okay_button_msg"));
}

void PrivacyPolicy::onEUzoneError(rt::IOErrorEvent& event) {
    m_euLoader->close();
    rt::trace("[errorPrivacyEUzone]:" + requestText(m_euUrl, event.text));
}

void PrivacyPolicy::hideBar() {
    // Cleared even when no bar is set, because an EU check may still be in flight.
    show_EUbar = false;
    if (m_bar) m_bar->hide();
}

// A failed write is only traced, so the next EU check may show the bar again.
void PrivacyPolicy::saveAgree() { PrivacyFiles::write(PrivacyFiles::AGREE_FILE, "1"); }

// --- the privacy panel ---

void PrivacyPolicy::show(rt::DisplayObjectContainer& container) {
    if (m_panel) m_panel->show(container);
}

void PrivacyPolicy::hide() {
    if (m_panel) m_panel->hide();
}

void PrivacyPolicy::disposeScrolling() {
    if (m_panel) m_panel->disposeScrolling();
}

void PrivacyPolicy::disposeLoading() {
    if (m_panel) m_panel->disposeLoading();
}

std::string PrivacyPolicy::requestText(const std::string& url, const std::string& failure) {
    return "GET " + url + " (" + failure + ")";
}

} // namespace game
