/*
 * Builds the settings button from its art and, once it is on the stage, fits it to the nearest
 * corner and fills its menu with the buttons that PrivacyPolicy owns. Construction only binds the
 * menu and gear; the rest waits for ADDED_TO_STAGE, because the corner is read from the stage
 * position. From then on a frame listener watches the screen the button was placed on and removes
 * the button's host when that screen moves to another frame.
 */
#include "privacy/BtnConfig.h"

#include "privacy/PrivacyPolicy.h"

#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/display/SymbolFactory.h"
#include "runtime/events/Event.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/run/Runtime.h"

#include <algorithm>

namespace game {

namespace {
constexpr const char* kSymbol = "BtnConfigMc";
// How far out the host goes toward its corner before the clamp pulls the button back onto the stage.
constexpr double kFarOut = 5000;
} // namespace

std::shared_ptr<BtnConfig> BtnConfig::make() {
    rt::SymbolFactory* symbols = rt::Runtime::current()->symbols();
    if (!symbols || !symbols->has(kSymbol)) {
        rt::trace("[BtnConfig] no art for the settings button");
        return nullptr;
    }
    auto made = symbols->create(kSymbol);
    // Art already bound to this class is returned as it is; a plain clip has its children moved
    // into a new button. Null when the symbol is neither.
    if (auto bound = std::dynamic_pointer_cast<BtnConfig>(made)) return bound;
    auto art = std::dynamic_pointer_cast<rt::MovieClip>(made);
    return art ? make(art) : nullptr;
}

std::shared_ptr<BtnConfig> BtnConfig::make(const std::shared_ptr<rt::MovieClip>& art) {
    auto button = rt::make<BtnConfig>();
    // Taking child 0 each time and appending it keeps the order, which onConstruct relies on: menu
    // first, gear second.
    while (art->numChildren() > 0)
        button->addChild(art->removeChildAt(0));
    button->onConstruct();
    return button;
}

void BtnConfig::onConstruct() {
    // With fewer than two children no listener is added, so the button is never set up.
    if (numChildren() < 2) return;
    m_menu = dynamic_cast<rt::MovieClip*>(getChildAt(0));
    m_gear = dynamic_cast<rt::MovieClip*>(getChildAt(1));
    // The gear stays hidden, so the menu stays open.
    if (m_gear) m_gear->setVisible(false);
    addEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener::of(this, &BtnConfig::onAddedToStage));
}

void BtnConfig::onAddedToStage(rt::Event&) {
    if (m_setUp || !m_menu) return;
    m_setUp = true;
    removeEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener::of(this, &BtnConfig::onAddedToStage));
    setUp();
}

void BtnConfig::setUp() {
    // Must come before align(), which may move the host thousands of units away and so change the
    // answer.
    m_corner = findCorner();
    if (m_gear) m_gear->addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener::of(this, &BtnConfig::onGearPress));
    // Corners 1 to 4 give frames 1, 3, 5 and 7; the frame after each is for a visible consent
    // button, chosen at the end of setUp.
    m_menu->gotoAndStop(1 + 2 * (m_corner - 1));
    align();
    PrivacyPolicy& policy = PrivacyPolicy::INS();
    takeOver("btnPrv", policy.btnMainPrivacy());
    takeOver("btnCns", policy.btnMainConsent());
    if (auto* host = parent()) {
        m_host = host->self();
        if (auto* screen = host->parent()) {
            m_screen = screen->self();
            screen->setChildIndex(host, screen->numChildren() - 1);
            if (auto* clip = dynamic_cast<rt::MovieClip*>(screen)) m_screenFrame = clip->currentFrame();
        }
    }
    m_watching = true;
    addEventListener(rt::Event::ENTER_FRAME, rt::Listener::of(this, &BtnConfig::onTick));
    if (rt::MovieClip* consent = policy.btnMainConsent(); consent && consent->scaleX() > 0) m_menu->nextFrame();
}

int BtnConfig::findCorner() const {
    rt::Stage* stage = this->stage();
    if (!stage) return 1;
    rt::Point at = localToGlobal({0, 0});
    double midX = stage->stageWidth() / 2.0, midY = stage->stageHeight() / 2.0;
    // Corners run clockwise from the top left: on an 800 by 600 stage, (700, 500) is corner 3. A
    // point exactly on a middle line counts as corner 1.
    if (at.x < midX && at.y < midY) return 1;
    if (at.x > midX && at.y < midY) return 2;
    if (at.x > midX && at.y > midY) return 3;
    if (at.x < midX && at.y > midY) return 4;
    return 1;
}

void BtnConfig::align() {
    PrivacyPolicy& policy = PrivacyPolicy::INS();
    auto* host = parent();
    if (!host) return;
    if (policy.btnConfigMagnetCorner) {
        host->setX(m_corner == 1 || m_corner == 4 ? -kFarOut : kFarOut);
        host->setY(m_corner == 1 || m_corner == 2 ? -kFarOut : kFarOut);
    }
    host->setScaleX(policy.btnConfigSize);
    host->setScaleY(policy.btnConfigSize);
    rt::Stage* stage = this->stage();
    if (!stage || !m_gear) return;
    double margin = policy.btnConfigBorder - 10;
    double halfW = m_gear->width() / 2 + margin, halfH = m_gear->height() / 2 + margin;
    rt::Point at = localToGlobal({0, 0});
    // With a border of 10 and a gear 60 wide, x is held within 30 to 770 on an 800 wide stage. The
    // inner max keeps the upper bound from falling below the lower one, which std::clamp does not
    // allow.
    rt::Point clamped{std::clamp(at.x, halfW, std::max(halfW, stage->stageWidth() - halfW)),
                      std::clamp(at.y, halfH, std::max(halfH, stage->stageHeight() - halfH))};
    // The position is set in the host's coordinates, so the host must already have its final place
    // and scale.
    rt::Point local = host->globalToLocal(clamped);
    setX(local.x);
    setY(local.y);
}

void BtnConfig::takeOver(const char* holderName, rt::MovieClip* button) {
    auto* holder = m_menu->getChildByNameAs<rt::DisplayObjectContainer>(holderName);
    if (!holder || !button) return;
    if (holder->numChildren() > 0) holder->removeChildAt(0);
    holder->addChildAt(button->self(), 0);
}

void BtnConfig::onTick(rt::Event&) {
    auto screen = m_screen.lock();
    auto* clip = dynamic_cast<rt::MovieClip*>(screen.get());
    // When the screen is gone or is no movie clip, only leaving the stage ends the button.
    if (stage() && (!clip || clip->currentFrame() == m_screenFrame)) return;
    end();
}

void BtnConfig::end() {
    m_watching = false;
    removeEventListener(rt::Event::ENTER_FRAME, rt::Listener::of(this, &BtnConfig::onTick));
    auto host = m_host.lock();
    if (host && host->parent()) host->parent()->removeChild(host.get());
}

void BtnConfig::onGearPress(rt::Event&) {
    m_menu->setVisible(!m_menu->visible());
    if (m_gear) m_gear->gotoAndStop(m_menu->visible() ? 2 : 1);
}

} // namespace game
