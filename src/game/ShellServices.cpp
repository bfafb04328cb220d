#include "ShellServices.h"

#include "GameMain.h"

#include "runtime/core/Runtime.h"

namespace game {

ShellServices& ShellServices::current() { return rt::Runtime::current()->singleton<ShellServices>(); }

std::shared_ptr<rt::DisplayObject> ShellServices::initConsentGate(GameMain& root) {
    // Consent "arrives" as its own delivery, as the real gate's answer would, so the root's first frame has
    // finished (and put the preloader clip on its waiting frame) before the progress frame is shown.
    std::weak_ptr<rt::Object> weakRoot = root.weak_from_this();
    rt::Runtime::current()->post([this, weakRoot] {
        if (auto alive = std::dynamic_pointer_cast<GameMain>(weakRoot.lock())) settleConsent(*alive);
    });
    return nullptr;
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
