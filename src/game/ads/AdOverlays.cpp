/*
 * Runs the loading screen and the black cover around an interstitial, each with its own delayed
 * fade. Delayed work goes through later, which drops it once this object is gone, and the tween
 * callbacks make the same check themselves. The loading screen's fade ends in closeMcLoading,
 * which in turn starts the wait for the cover's fade.
 */
#include "ads/AdOverlays.h"

#include "ads/AdLoadingScreen.h"

#include "runtime/core/Trace.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Timeouts.h"
#include "runtime/time/Tween.h"
#include "runtime/time/TweenManager.h"

#include <stdexcept>

namespace game {

AdOverlays::AdOverlays(rt::Stage& stage, double width, double height)
    : m_stage(&stage), m_width(width), m_height(height) {}

AdOverlays::~AdOverlays() {
    if (m_transitionRec) rt::killTweensOf(m_transitionRec.get());
}

void AdOverlays::openLoading() {
    removeLoading();
    m_loading = std::make_unique<AdLoadingScreen>(*m_stage, m_width, m_height);
}

bool AdOverlays::loadingShown() const { return m_loading && m_loading->shown(); }

void AdOverlays::removeLoading() {
    if (m_loading) m_loading->remove();
    m_loading.reset();
}

// The waits add up: the loading screen fades from 900 to about 1000 ms, then closeMcLoading starts
// a second 900 ms wait, so the cover begins to fade at about 1900 ms.
void AdOverlays::fadeOutLoadingThenClose() {
    AdLoadingScreen* screen = m_loading.get();
    later(FADE_DELAY_MS, [this, screen] {
        if (m_loading.get() != screen) return;
        std::weak_ptr<bool> alive = m_alive;
        m_loading->fadeOut(FADE_SECONDS, [this, alive, screen] {
            if (!alive.expired() && m_loading.get() == screen) closeMcLoading();
        });
    });
}

void AdOverlays::closeMcLoading() {
    log("closeMcLoading called");
    try {
        // This only queues the cover's fade, so the loading screen below goes first. An exception
        // from either call is logged and not passed on.
        fadeOutCover();
        removeLoading();
    } catch (const std::exception&) {
        log("error closeMcLoading");
    }
}

void AdOverlays::addCover() {
    if (m_transitionRec) rt::killTweensOf(m_transitionRec.get());
    m_transitionRec = rt::make<rt::Shape>();
    m_transitionRec->graphics().beginFill(0x000000);
    m_transitionRec->graphics().drawRect(0, 0, m_stage->stageWidth(), m_stage->stageHeight());
    m_transitionRec->graphics().endFill();
    m_stage->addChild(m_transitionRec);
    if (loadingShown()) m_loading->hideContent();
}

void AdOverlays::fadeOutCover() {
    later(FADE_DELAY_MS, [this] {
        // The cover is looked up when the wait ends, not when the fade was asked for. The local
        // copy then keeps that shape alive for the tween's callback.
        std::shared_ptr<rt::Shape> cover = m_transitionRec;
        if (!cover || cover->parent() != m_stage) {
            log("transitionRec doesnt exist");
            return;
        }
        cover->setAlpha(1);
        std::weak_ptr<bool> alive = m_alive;
        rt::Tween::to(cover, FADE_SECONDS, {{"alpha", 0}}, rt::Easing::linear, [this, alive, cover] {
            if (alive.expired()) return;
            if (cover->parent() == m_stage)
                m_stage->removeChild(cover.get());
            else
                log("transitionRec doesnt exist");
            // A new cover may have been added during the fade; only the one that faded is
            // forgotten.
            if (m_transitionRec == cover) m_transitionRec.reset();
        });
    });
}

void AdOverlays::log(const char* text) { rt::trace(std::string("[AdMob] ") + text); }

// Callers capture a raw this, which is sound only because the weak pointer is tested before fn
// runs. The timer itself is not cancelled; it fires and does nothing.
void AdOverlays::later(double delayMs, std::function<void()> fn) {
    std::weak_ptr<bool> alive = m_alive;
    rt::setTimeout(
        [alive, fn = std::move(fn)] {
            if (!alive.expired()) fn();
        },
        delayMs);
}

} // namespace game
