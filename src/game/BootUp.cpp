/*
 * Creates the one consent gate of the running app and takes it from the advertising identifier to
 * a settled consent. init() publishes the gate and requests the identifier; its arrival schedules
 * the consent engine for a later frame tick. The engine then either finds a stored answer, which
 * settles at once, or calls back when its forms close. Both paths end in onFormsClosed(), which
 * works out the personalised-ads state and dispatches CONSENT_ACQUIRE. The consent values
 * themselves stay in PrivacyPolicy, and the getters read them from there on each call.
 */
#include "BootUp.h"

#include "AdId.h"
#include "privacy/BtnConfig.h"
#include "privacy/PrivacyBottomBar.h"
#include "privacy/PrivacyPanel.h"
#include "privacy/PrivacyPolicy.h"

#include "runtime/core/Trace.h"
#include "runtime/events/Event.h"
#include "runtime/run/Runtime.h"

#include <stdexcept>

namespace game {

namespace {
struct BootUpSlot {
    std::shared_ptr<BootUp> instance;
    // True only while init() is constructing the gate; the constructor throws otherwise, so a
    // second gate cannot be made directly.
    bool making = false;
};

BootUpSlot& slot() { return rt::Runtime::current()->singleton<BootUpSlot>(); }

// An unset value counts as false, just like a stored 0; a stored 1 gives true.
bool setAndNotZero(const rt::Value& value) { return !value.isNone() && value.toNumber() != 0; }

// The keys of the value dump, in the order written.
constexpr const char* kDumpedKeys[] = {"int_iba",         "int_age",           "str_country",        "int_agree",
                                       "int_coppa",       "int_coppa_eu",      "int_parental_check", "int_callback",
                                       "int_btn_consent", "str_content_rating"};
} // namespace

BootUp::BootUp() {
    if (!slot().making) throw std::logic_error("Instantiate with init() first");
}

BootUp::~BootUp() {
    AdId::events().removeEventListener(AdId::IDFA_RECEIVED, rt::Listener::of(this, &BootUp::onIdReceived));
}

BootUp& BootUp::init() {
    BootUpSlot& s = slot();
    // Repeated calls return the existing gate without subscribing or requesting the identifier
    // again.
    if (s.instance) return *s.instance;
    s.making = true;
    try {
        s.instance = rt::make<BootUp>();
    } catch (...) {
        // Clearing the flag here keeps the constructor guarded after a failure and lets a later
        // init() try again.
        s.making = false;
        throw;
    }
    s.making = false;
    BootUp& gate = *s.instance;
    // This pointer shares ownership with the slot's instance, so the gate lives until both have
    // let go of it.
    IAdvertisingConsent::setCurrent(std::shared_ptr<const IAdvertisingConsent>(s.instance, &gate));
    // Subscribing comes before AdId::init() so that an answer sent during that call is not missed.
    AdId::events().addEventListener(AdId::IDFA_RECEIVED, rt::Listener::of(&gate, &BootUp::onIdReceived));
    AdId::init();
    return gate;
}

BootUp& BootUp::instance() {
    BootUp* gate = find();
    if (!gate) throw std::logic_error("Call init method first");
    return *gate;
}

// Gives null, without throwing, both before init() and while the constructor is still running,
// since the slot is filled only afterwards.
BootUp* BootUp::find() {
    BootUpSlot* s = rt::Runtime::current()->findSingleton<BootUpSlot>();
    return s ? s->instance.get() : nullptr;
}

bool BootUp::isCoppa() const { return setAndNotZero(PrivacyPolicy::INS().getGlobalValue("int_coppa")); }

bool BootUp::isCoppaEU() const { return setAndNotZero(PrivacyPolicy::INS().getGlobalValue("int_coppa_eu")); }

std::string BootUp::getContentRating() const {
    rt::Value rating = PrivacyPolicy::INS().getGlobalValue("str_content_rating");
    // An unset rating becomes empty text, so callers cannot tell it from a stored empty one.
    return rating.isNone() ? std::string() : rating.toText();
}

void BootUp::addConfigBtn(rt::DisplayObjectContainer& clip) {
    if (auto button = BtnConfig::make()) clip.addChild(button);
}

// --- start ---

void BootUp::onIdReceived(rt::Event&) {
    const AdId& adId = AdId::instance();
    rt::trace("advertiserId: " + adId.id().value_or("null"));
    rt::trace(std::string("trackingEnabled: ") + (adId.trackingEnabled() ? "true" : "false"));
    m_advertiserId = adId.id();
    // The engine starts on the next frame tick, also when the answer came while AdId was still being made.
    addEventListener(rt::Event::ENTER_FRAME, rt::Listener::of(this, &BootUp::onStartTick));
}

void BootUp::onStartTick(rt::Event&) {
    // ENTER_FRAME repeats, so the listener is removed first to start the engine once per received
    // identifier.
    removeEventListener(rt::Event::ENTER_FRAME, rt::Listener::of(this, &BootUp::onStartTick));
    startConsent();
}

void BootUp::startConsent() {
    rt::trace("initRoot");
    PrivacyPolicy& policy = PrivacyPolicy::INS();
    // The policy keeps these callbacks, so they hold the gate weakly: they neither extend its life
    // nor run on it once it is gone.
    std::weak_ptr<rt::Object> weak = weak_from_this();
    policy.severStringLoaded = [this, weak] {
        if (weak.lock()) onDescriptionArrived();
    };
    policy.allFormsClosedFun = [this, weak] {
        if (weak.lock()) onFormsClosed();
    };
    policy.btnConfigMagnetCorner = true;
    policy.popupSize = 1.19;
    policy.btnConfigSize = 0.75;
    policy.btnConfigBorder = -12;
    // The panel and bar are kept and reused if the start runs again.
    if (!m_panel) m_panel = PrivacyPanel::make();
    if (!m_bar) m_bar = rt::make<PrivacyBottomBar>();
    policy.setPanel(m_panel);
    policy.setBottomBar(m_bar);
    if (auto* root = parent())
        policy.init(*root, STAGE_WIDTH, STAGE_HEIGHT);
    else
        rt::trace("[BootUp] no root to start the consent engine on");
    policy.show_EUbar = false;
    rt::Value agreed = policy.getGlobalValue("int_agree");
    rt::trace("\t\t\t[int_agree]:" + agreed.toText());
    // Any stored answer settles consent now, even a 0; only an unset one waits for the forms to
    // close.
    if (!agreed.isNone()) onFormsClosed();
    dumpValues();
}

// --- settling ---

void BootUp::onFormsClosed() {
    PrivacyPolicy& policy = PrivacyPolicy::INS();
    if (m_bootStarted) {
        if (rt::MovieClip* bar = preloaderClip()) {
            bar->setVisible(true);
            bar->gotoAndStop(1);
        }
    }
    // Cleared so that a later closing of the forms does not rewind the preloader bar again.
    m_bootStarted = false;
    rt::trace("checking value of iba before check : " + policy.getGlobalValue("int_iba").toText());
    if (AdId::instance().trackingEnabled()) {
        rt::trace("force int_iba to 0 values because trackingEnable is false in BootUp");
        policy.setGlobalValue("int_iba", rt::Value(0));
    }
    rt::Value iba = policy.getGlobalValue("int_iba");
    // Only exactly 1 counts here, unlike the COPPA getters, which accept any non-zero number.
    m_isIBA = !iba.isNone() && iba.toNumber() == 1;
    policy.makeCallbackToServer(true);
    // Listeners run inside dispatchEvent(), so m_isIBA has to be settled before this point.
    rt::Event acquired(CONSENT_ACQUIRE);
    dispatchEvent(acquired);
    m_isInit = true;
    rt::trace(" +++[CONSENT_ACQUIRE]:!!!!");
    dumpValues();
}

void BootUp::onDescriptionArrived() {
    rt::trace(" -------[SEVER_STRING_LOADED]:!!!!");
    // The preloader would cover the popups.
    if (rt::MovieClip* bar = preloaderClip()) bar->setVisible(false);
}

// Null when the gate is not on a parent or the parent has no such clip, so callers must check.
rt::MovieClip* BootUp::preloaderClip() const {
    auto* root = parent();
    return root ? root->getChildByNameAs<rt::MovieClip>("bar_content") : nullptr;
}

void BootUp::dumpValues() {
    PrivacyPolicy& policy = PrivacyPolicy::INS();
    rt::trace("======================================================");
    for (const char* key : kDumpedKeys)
        rt::trace(std::string(key) + ": " + policy.getGlobalValue(key).toText());
}

} // namespace game
