#include "LeaveUi.h"

#include "AdMobAsV3.h"
#include "GameMain.h"
#include "localization/LocQUILLORA.h"
#include "webgame/utils/ArtChild.h"
#include "webgame/utils/Assets.h"

#include "runtime/core/Trace.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/input/NativeApplication.h"
#include "runtime/library/Library.h"
#include "runtime/run/Runtime.h"

#include <stdexcept>

namespace game {

namespace {

// The promotion banner's placement in the 800 × 480 reference panel, and the shares of its icon area that the
// service's banner art (780 × 300) scales by.
constexpr double BANNER_X = 206, BANNER_Y = 300, BANNER_WIDTH = 386, BANNER_HEIGHT = 148;
constexpr double BANNER_ART_WIDTH = 780, BANNER_ART_HEIGHT = 300;
constexpr double ICONS_X = 20, ICONS_Y = 20, ICONS_WIDTH = 742, ICONS_HEIGHT = 264, THUMB_SIZE = 242;

rt::NativeApplication& app() { return rt::Runtime::current()->app(); }

} // namespace

std::shared_ptr<LeaveUi> LeaveUi::create(rt::Stage& stage, GameMain* host, int width, int height) {
    auto screen = rt::make<LeaveUi>();
    screen->setUp(stage, host, width, height);
    return screen;
}

LeaveUi::LeaveUi() : m_banner(std::make_shared<ILeaveUiBanner>()) {}

LeaveUi::~LeaveUi() = default;

void LeaveUi::setUp(rt::Stage& stage, GameMain* host, int width, int height) {
    m_stage = &stage;
    if (host) {
        m_host = host->weak_from_this();
        m_hostRoot = host;
    }
    rt::Library* library = Assets::library();
    m_skin = library ? library->create(SKIN_SYMBOL) : nullptr;
    if (!m_skin) throw std::logic_error(std::string("art: no symbol ") + SKIN_SYMBOL);
    addChild(m_skin);
    findPanels();
    setSize(width, height);
    _stageWidth = stage.stageWidth();
    _stageHeight = stage.stageHeight();
    subscribe();
    setVisible(false);
}

void LeaveUi::setSize(int width, int height) {
    if (width == 0 && height == 0) {
        width = static_cast<int>(m_stage->stageWidth() * STAGE_SHARE);
        height = width * REFERENCE_HEIGHT / REFERENCE_WIDTH;
    } else if (height == 0) {
        height = width * REFERENCE_HEIGHT / REFERENCE_WIDTH;
    } else if (width == 0) {
        width = REFERENCE_WIDTH * height / REFERENCE_HEIGHT;
    }
    _uiWidth = width;
    _uiHeight = height;
    _widthRatio = static_cast<double>(width) / REFERENCE_WIDTH;
    _heightRatio = static_cast<double>(height) / REFERENCE_HEIGHT;
    // The panels are drawn for the reference size, so scaling by the ratios makes them exactly width × height
    // whatever their outlines add to the drawn bounds.
    for (rt::DisplayObjectContainer* panel : {m_resumeUi, m_leaveUi}) {
        panel->setScaleX(_widthRatio);
        panel->setScaleY(_heightRatio);
    }
}

void LeaveUi::findPanels() {
    auto& skin = dynamic_cast<rt::DisplayObjectContainer&>(*m_skin);
    m_resumeUi = &artChild<rt::DisplayObjectContainer>(skin, "resume_ui");
    m_leaveUi = &artChild<rt::DisplayObjectContainer>(skin, "leave_ui");
}

// The words are fitted to their boxes when the screen first shows, in the language spoken then: the fitting lays
// the text out size after size, which took most of the app's first frame, and many runs never show the screen.
void LeaveUi::writeTexts() {
    if (m_textsWritten) return;
    m_textsWritten = true;
    LocQUILLORA& loc = LocQUILLORA::INS();
    auto write = [&loc](rt::DisplayObjectContainer& parent, const char* name, const char* key, int maxLines) {
        rt::TextField& field = artChild<rt::TextField>(parent, name);
        loc.locText(field.self<rt::TextField>(), key, maxLines);
    };
    write(*m_resumeUi, "txtTitle", LocQUILLORA::IDS_TR_PAUSED, 1);
    write(*m_resumeUi, "txtHint", LocQUILLORA::IDS_TR_TAP_TO_RESUME, 1);
    write(*m_leaveUi, "txtTitle", LocQUILLORA::IDS_TR_LEAVE_KITCHEN, 1);
    // A button's label is its "txt"; a button of states draws one in every state.
    for (auto [name, key] :
         {std::pair{"leaveui_yes", LocQUILLORA::IDS_TR_YES}, {"leaveui_no", LocQUILLORA::IDS_TR_NO}}) {
        auto& button = artChild<rt::DisplayObject>(*m_leaveUi, name);
        std::vector<rt::DisplayObject*> faces = {&button};
        if (auto* states = dynamic_cast<rt::SimpleButton*>(&button))
            faces = {states->upState(), states->overState(), states->downState(), states->hitTestState()};
        for (rt::DisplayObject* face : faces)
            if (auto* container = dynamic_cast<rt::DisplayObjectContainer*>(face)) write(*container, "txt", key, 1);
    }
}

void LeaveUi::subscribe() {
    m_stage->addEventListener(rt::KeyboardEvent::KEY_DOWN, rt::Listener::of(this, &LeaveUi::onKeyDown));
    app().addEventListener(rt::Event::DEACTIVATE, rt::Listener::of(this, &LeaveUi::onDeactivate));
    app().addEventListener(rt::Event::EXITING, rt::Listener::of(this, &LeaveUi::onExiting));
    app().addEventListener(rt::Event::ACTIVATE, rt::Listener::of(this, &LeaveUi::onActivate));
    addEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener::of(this, &LeaveUi::onAddedToStage));
    addEventListener(rt::Event::REMOVED_FROM_STAGE, rt::Listener::of(this, &LeaveUi::onRemovedFromStage));
}

void LeaveUi::setBanner(std::shared_ptr<ILeaveUiBanner> banner) {
    m_banner = banner ? std::move(banner) : std::make_shared<ILeaveUiBanner>();
}

BannerParams LeaveUi::bannerParams() const {
    const double a = BANNER_WIDTH / BANNER_ART_WIDTH;
    const double b = BANNER_HEIGHT / BANNER_ART_HEIGHT;
    BannerParams params;
    params.type = "horizontal";
    params.x = BANNER_X * _widthRatio;
    params.y = BANNER_Y * _heightRatio;
    params.width = BANNER_WIDTH * _widthRatio;
    params.height = BANNER_HEIGHT * _heightRatio;
    params.cont_x = ICONS_X * a * _widthRatio;
    params.cont_y = ICONS_Y * b * _heightRatio;
    params.cont_width = ICONS_WIDTH * a * _widthRatio;
    params.cont_height = ICONS_HEIGHT * b * _heightRatio;
    params.thumb_size = THUMB_SIZE * a * _widthRatio;
    return params;
}

// --- on and off the stage ---

void LeaveUi::onAddedToStage(rt::Event& event) {
    if (event.target() != this) return;
    setVisible(true);
    setX((_stageWidth - _uiWidth) / 2.0);
    setY((_stageHeight - _uiHeight) / 2.0);
    m_banner->show(bannerParams(), *this);
    showAdBanner(false);
}

void LeaveUi::onRemovedFromStage(rt::Event& event) {
    if (event.target() != this) return;
    setVisible(false);
    showAdBanner(true);
}

// --- focus and exit ---

void LeaveUi::onDeactivate(rt::Event&) {
    m_backgroundMode = true;
    // The preloader's first seconds and an interstitial on its way keep the resume panel away; the root has no
    // other interstitial flag.
    GameMain* root = host();
    if (root && root->preloaderActive()) return;
    displayResumeUI();
}

void LeaveUi::onActivate(rt::Event&) {
    m_backgroundMode = false;
    rt::trace("onActivate");
}

void LeaveUi::onExiting(rt::Event&) { activateSound(false); }

// --- keys ---

void LeaveUi::onKeyDown(rt::KeyboardEvent& event) {
    switch (event.keyCode) {
    case rt::Keyboard::BACK:
        // The back key would end the app; the prompt asks first.
        event.preventDefault();
        putOnTop();
        displayLeaveUI();
        break;
    case rt::Keyboard::MENU:
        putOnTop();
        displayLeaveUI();
        break;
    case rt::Keyboard::SEARCH:
        break;
    default:
        activateSound(false);
        break;
    }
}

// --- the resume panel ---

void LeaveUi::displayResumeUI() {
    log("displayResumeUIonResumeUI");
    activateSound(false);
    putOnTop();
    send(EVENT_RESUME_OPEN);
    m_leaveUi->setVisible(false);
    m_resumeUi->setVisible(true);
    m_resumeUi->addEventListener(rt::MouseEvent::CLICK, rt::Listener::of(this, &LeaveUi::onResumeTap));
    m_resumeOn = true;
}

void LeaveUi::onResumeTap(rt::Event&) {
    m_resumeUi->removeEventListener(rt::MouseEvent::CLICK, rt::Listener::of(this, &LeaveUi::onResumeTap));
    send(EVENT_RESUME_CLOSE);
    m_resumeUi->setVisible(false);
    takeOffStage();
    m_resumeOn = false;
    activateSound(true);
}

// --- the leave prompt ---

void LeaveUi::displayLeaveUI() {
    send(EVENT_LEAVE_OPEN);
    // Presses, not clicks: the prompt answers as soon as the finger is down.
    artChild<rt::DisplayObject>(*m_leaveUi, "leaveui_yes")
        .addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener::of(this, &LeaveUi::onLeaveYes));
    artChild<rt::DisplayObject>(*m_leaveUi, "leaveui_no")
        .addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener::of(this, &LeaveUi::onLeaveNo));
    m_leaveUi->setVisible(true);
    m_resumeUi->setVisible(false);
    m_resumeOn = false;
}

void LeaveUi::onLeaveYes(rt::Event&) { app().exit(); }

void LeaveUi::onLeaveNo(rt::Event&) {
    takeOffStage();
    m_resumeOn = false;
}

// --- helpers ---

void LeaveUi::putOnTop() {
    writeTexts();
    if (parent() == m_stage)
        m_stage->setChildIndex(this, m_stage->numChildren() - 1);
    else
        m_stage->addChild(self());
}

void LeaveUi::takeOffStage() {
    // NOTE: this may drop the stage's reference while one of the screen's own listeners runs; the protector keeps
    // the screen alive to the end of the call even when nobody else holds it.
    std::shared_ptr<rt::DisplayObject> protector = self();
    if (parent()) parent()->removeChild(this);
}

GameMain* LeaveUi::host() const { return m_host.expired() ? nullptr : m_hostRoot; }

void LeaveUi::showAdBanner(bool visible) {
    auto adMob = m_adMob.lock();
    if (adMob && adMob->isSupported()) adMob->setVisibility(visible);
}

void LeaveUi::activateSound(bool on) {
    if (GameMain* root = host()) root->activateSound(on);
}

void LeaveUi::send(const char* type) { dispatchEvent(rt::Event(type)); }

void LeaveUi::log(const std::string& text) { rt::trace(LOG_PREFIX + text); }

} // namespace game
