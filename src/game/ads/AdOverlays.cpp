/*
 * Runs the loading screen and the black cover through delayed fades, which may come due after the
 * overlay they were meant for has been replaced or removed. Timers go through later(), which
 * checks that the overlays still exist; the callbacks then check that their target is still the
 * current one, by serial number for the loading screen and by pointer for the cover. m_adUp and
 * m_coverFading tell whether a cover left behind still needs a fade of its own.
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
    // The old screen's destructor only stops its tweens, so its clip has to be taken off the stage
    // here.
    if (m_loading) m_loading->remove();
    m_loading = std::make_unique<AdLoadingScreen>(*m_stage, m_width, m_height);
    ++m_loadingSerial;
}

bool AdOverlays::loadingShown() const { return m_loading && m_loading->shown(); }

void AdOverlays::removeLoading() {
    if (m_loading) m_loading->remove();
    m_loading.reset();
    fadeOrphanedCover();
}

// The loading screen goes after about 900 + 100 = 1000 ms. Closing it then asks for the cover's
// fade, which ends about 1000 ms later unless it was already under way. If openLoading raises the
// serial from 1 to 2 during the wait, the callback holding 1 leaves the new screen alone.
void AdOverlays::fadeOutLoadingThenClose() {
    const unsigned serial = m_loadingSerial;
    later(FADE_DELAY_MS, [this, serial] {
        // The screen this fade was for went meanwhile; its cover must not stay behind.
        if (!m_loading || m_loadingSerial != serial) {
            fadeOrphanedCover();
            return;
        }
        // The tween's callback does not pass through later(), so it needs its own check before it
        // uses this.
        std::weak_ptr<bool> alive = m_alive;
        m_loading->fadeOut(FADE_SECONDS, [this, alive, serial] {
            if (alive.expired()) return;
            if (m_loading && m_loadingSerial == serial)
                closeMcLoading();
            else
                fadeOrphanedCover();
        });
    });
}

void AdOverlays::closeMcLoading() {
    log("closeMcLoading called");
    try {
        fadeOutCover();
        if (m_loading) m_loading->remove();
        m_loading.reset();
    } catch (const std::exception&) {
        log("error closeMcLoading");
    }
}

void AdOverlays::addCover() {
    removeCover();
    m_adUp = true;
    m_transitionRec = rt::make<rt::Shape>();
    m_transitionRec->graphics().beginFill(0x000000);
    m_transitionRec->graphics().drawRect(0, 0, m_stage->stageWidth(), m_stage->stageHeight());
    m_transitionRec->graphics().endFill();
    m_stage->addChild(m_transitionRec);
    if (loadingShown()) m_loading->hideContent();
}

// Starts no fade itself. Only fadeOrphanedCover reads this flag; fadeOutCover and closeMcLoading
// act whatever its value.
void AdOverlays::adClosed() { m_adUp = false; }

void AdOverlays::fadeOutCover() {
    if (m_coverFading && m_transitionRec) return;
    m_coverFading = true;
    // Held weakly, so the wait does not keep a replaced cover alive, and a new cover at a reused
    // address cannot pass for the old one.
    std::weak_ptr<rt::Shape> fadingCover = m_transitionRec;
    later(FADE_DELAY_MS, [this, fadingCover] {
        std::shared_ptr<rt::Shape> cover = m_transitionRec;
        // A new ad opened meanwhile: its cover is not this fade's.
        if (cover && cover != fadingCover.lock()) return;
        if (!cover || cover->parent() != m_stage) {
            log("transitionRec doesnt exist");
            m_coverFading = false;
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
            if (m_transitionRec == cover) {
                m_transitionRec.reset();
                m_coverFading = false;
            }
        });
    });
}

void AdOverlays::removeCover() {
    if (!m_transitionRec) return;
    rt::killTweensOf(m_transitionRec.get());
    if (m_transitionRec->parent() == m_stage) m_stage->removeChild(m_transitionRec.get());
    m_transitionRec.reset();
    m_coverFading = false;
}

void AdOverlays::fadeOrphanedCover() {
    if (m_transitionRec && !m_adUp && !m_coverFading) fadeOutCover();
}

void AdOverlays::log(const char* text) { rt::trace(std::string("[AdMob] ") + text); }

// The timer is not cancelled when the overlays go, and fn holds a raw this. m_alive is the only
// strong owner, so the weak copy expires with the object and fn is skipped.
void AdOverlays::later(double delayMs, std::function<void()> fn) {
    std::weak_ptr<bool> alive = m_alive;
    rt::setTimeout(
        [alive, fn = std::move(fn)] {
            if (!alive.expired()) fn();
        },
        delayMs);
}

} // namespace game
