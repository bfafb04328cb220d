#include "ShellServices.h"

#include "BootUp.h"
#include "GameMain.h"

#include "runtime/core/Runtime.h"

namespace game {

ShellServices& ShellServices::current() { return rt::Runtime::current()->singleton<ShellServices>(); }

std::shared_ptr<rt::DisplayObject> ShellServices::initConsentGate(GameMain& root) {
    if (m_bootUpGate) return BootUp::init().self();
    // Consent "arrives" as its own delivery, as the real gate's answer would, so the root's first frame has
    // finished (and put the preloader clip on its waiting frame) before the progress frame is shown.
    std::weak_ptr<rt::Object> weakRoot = root.weak_from_this();
    rt::Runtime::current()->post([this, weakRoot] {
        if (auto alive = std::dynamic_pointer_cast<GameMain>(weakRoot.lock())) settleConsent(*alive);
    });
    return nullptr;
}

bool ShellServices::isInit() const {
    if (!m_bootUpGate) return m_consentSettled;
    BootUp* gate = BootUp::find();
    return gate && gate->isInit();
}

void ShellServices::addConfigBtn(rt::DisplayObjectContainer& clip) {
    if (BootUp* gate = m_bootUpGate ? BootUp::find() : nullptr) gate->addConfigBtn(clip);
}

void ShellServices::showInterstitialAd() {
    rt::Event failed(FAILED_LOAD);
    dispatchEvent(failed);
}

void ShellServices::settleConsent(GameMain& root) {
    if (rt::MovieClip* bar = root.bar_content()) {
        bar->gotoAndStop(1);
        bar->setVisible(true);
    }
    m_consentSettled = true;
}

} // namespace game
