/*
 * Builds the loading clip once, in the constructor, and then lets its owner scale the bar, strip
 * the clip to its background, fade it and take it down. A null m_clip means the art could not be
 * used; the other methods handle that case, so callers need no check of their own. Removal is
 * final: m_removed is never cleared, and showing the screen again takes a new object.
 */
#include "ads/AdLoadingScreen.h"

#include "localization/LocQUILLORA.h"
#include "webgame/utils/Assets.h"

#include "runtime/core/Trace.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/library/Library.h"
#include "runtime/time/Tween.h"
#include "runtime/time/TweenManager.h"

#include <stdexcept>

namespace game {

AdLoadingScreen::AdLoadingScreen(rt::Stage& stage, double width, double height) : m_stage(&stage) {
    rt::Library* library = Assets::library();
    if (!library || !library->has(SYMBOL)) {
        rt::trace("[AdMob] the art library has no symbol Loading: the loading screen is not shown");
        return;
    }
    m_clip = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(library->create(SYMBOL));
    if (!m_clip) {
        rt::trace("[AdMob] the symbol Loading is not a container: the loading screen is not shown");
        return;
    }
    m_clip->setX(0);
    m_clip->setY(0);
    m_clip->setWidth(width);
    m_clip->setHeight(height);
    m_clip->setName(NAME);
    if (auto* label = m_clip->getChildByNameAs<rt::TextField>("label"))
        LocQUILLORA::INS().locText(label->self<rt::TextField>(), LocQUILLORA::IDS_TR_LOADING, 1);
    stage.addChild(m_clip);
}

AdLoadingScreen::~AdLoadingScreen() {
    if (m_clip) rt::killTweensOf(m_clip.get());
}

bool AdLoadingScreen::shown() const {
    if (m_removed) return false;
    // Without art there is no parent to ask, so m_removed alone decides; a clip taken off the
    // stage by other code counts as not shown.
    return !m_clip || m_clip->parent() == m_stage;
}

void AdLoadingScreen::setProgress(double ratio) {
    if (!m_clip) return;
    auto* progressBar = dynamic_cast<rt::DisplayObjectContainer*>(m_clip->getChildByName("progress_bar"));
    rt::DisplayObject* bar = progressBar ? progressBar->getChildByName("bar") : nullptr;
    if (!bar) throw std::runtime_error("the loading screen has no progress_bar.bar");
    bar->setScaleX(ratio);
}

void AdLoadingScreen::hideContent() {
    if (!m_clip) return;
    // The children are hidden, not removed, so setProgress can still find progress_bar afterwards.
    for (const auto& child : m_clip->children())
        if (dynamic_cast<rt::TextField*>(child.get()) || dynamic_cast<rt::MovieClip*>(child.get()))
            child->setVisible(false);
}

void AdLoadingScreen::fadeOut(double seconds, std::function<void()> onDone) {
    if (!m_clip) {
        // This runs inside the call, and the callback from AdOverlays destroys this screen, so no
        // member may be touched after it.
        if (onDone) onDone();
        return;
    }
    m_clip->setAlpha(1);
    rt::Tween::to(m_clip, seconds, {{"alpha", 0}}, rt::Easing::linear, std::move(onDone));
}

void AdLoadingScreen::remove() {
    m_removed = true;
    if (!m_clip) return;
    rt::killTweensOf(m_clip.get());
    if (m_clip->parent() == m_stage) m_stage->removeChild(m_clip.get());
}

} // namespace game
