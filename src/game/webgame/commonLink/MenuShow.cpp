/*
 * Shows one of two panels over a scene and turns its buttons into bus events. A SHOW_MENU event
 * leads to show, which picks the frame, restarts the panel's animation and waits for its end;
 * armButtons then subscribes the taps. m_panel tells onNext which panel it is answering for.
 * m_eventMap holds only the tap subscriptions, so one call drops them at a new showing, on hiding
 * and on removal.
 */
#include "webgame/commonLink/MenuShow.h"

#include "localization/LocQUILLORA.h"
#include "webgame/API.h"
#include "webgame/common/GameType.h"
#include "webgame/handler/HandlerAction.h"
#include "webgame/utils/ArtChild.h"
#include "webgame/utils/FrameUtils.h"

#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"

#include <cmath>

namespace game {

namespace {

// The panel a SHOW_MENU asks for: its data as a whole number, anything else 0.
int panelOf(const rt::Value& data) {
    if (!data.isNumber()) return 0;
    double n = data.asNumber();
    // Without the whole-number test 1.5 would be cut to 1 and open a panel. 2.0 gives 2, while 1.5
    // gives 0, which onShowMenu ignores.
    return std::isfinite(n) && n == std::trunc(n) ? data.toInt32() : 0;
}

} // namespace

void MenuShow::onConstruct() {
    // The two frames are panels to show, not an animation to run.
    stop();
    setVisible(false);
    API::eventListener().add(GameType::SHOW_MENU, rt::Listener::of(this, &MenuShow::onShowMenu));
    addEventListener(rt::Event::REMOVED_FROM_STAGE, rt::Listener::of(this, &MenuShow::onRemovedFromStage));
}

void MenuShow::onShowMenu(BusEvent& event) {
    int panel = panelOf(event.data);
    if (panel == GOOD_JOB_PANEL || panel == PAUSE_PANEL) show(panel);
}

void MenuShow::show(int panel) {
    m_panel = panel;
    setVisible(true);
    // Taps armed by an earlier showing must not answer while the new panel is still appearing.
    m_eventMap.removeAllListener();
    // The frame changes before the lookup below, because each frame has its own "innerMC".
    gotoAndStop(panel);
    auto& appear = artChild<rt::MovieClip>(*this, "innerMC");
    appear.gotoAndPlay(1);
    writeHeader(appear);
    std::weak_ptr<MenuShow> weakSelf = self<MenuShow>();
    std::weak_ptr<rt::MovieClip> weakAppear = appear.self<rt::MovieClip>();
    // The handler counts frames from 0, while gotoAndPlay counts from 1: in a clip of 30 frames
    // the last one is 29 here.
    FrameUtils::frameHandler(appear, appear.totalFrames() - 1, HandlerAction::make([weakSelf, weakAppear] {
                                 auto menu = weakSelf.lock();
                                 auto clip = weakAppear.lock();
                                 if (!menu || !clip) return;
                                 clip->stop();
                                 menu->armButtons();
                             }));
}

void MenuShow::writeHeader(rt::MovieClip& appear) {
    auto* panel = appear.getChildByNameAs<rt::DisplayObjectContainer>("innerMC");
    auto* header = panel ? panel->getChildByNameAs<rt::TextField>("txtHeader") : nullptr;
    if (!header) return;
    const char* key = m_panel == GOOD_JOB_PANEL ? LocQUILLORA::IDS_TR_GOOD_JOB : LocQUILLORA::IDS_TR_PAUSED;
    LocQUILLORA::INS().locText(header->self<rt::TextField>(), key, 1);
}

void MenuShow::armButtons() {
    // A panel hidden or replaced before its animation ended has no buttons to arm any more.
    if (!visible()) return;
    auto& buttons = artChild<rt::DisplayObjectContainer>(artChild<rt::MovieClip>(*this, "innerMC"), "innerMC");
    m_eventMap.addListener(&artChild<rt::DisplayObject>(buttons, "btnMoreGame"), rt::MouseEvent::CLICK,
                           rt::Listener::of(this, &MenuShow::onMoreGame));
    m_eventMap.addListener(&artChild<rt::DisplayObject>(buttons, "btnNext"), rt::MouseEvent::CLICK,
                           rt::Listener::of(this, &MenuShow::onNext));
}

void MenuShow::hide() {
    // m_panel keeps its number; shownPanel reports 0 because it goes by visibility.
    setVisible(false);
    m_eventMap.removeAllListener();
}

void MenuShow::onMoreGame(rt::MouseEvent&) { API::eventListener().send(GameType::MORE_GAME); }

void MenuShow::onNext(rt::MouseEvent&) {
    // NOTE: NEXT_GAME and RESUME may take the scene, and this menu with it, off the stage and drop it.
    auto protector = self();
    if (m_panel == GOOD_JOB_PANEL) {
        // Hiding comes before the send, so a panel opened while NEXT_GAME is handled stays open.
        // On the pause panel the menu is still visible during RESUME, and shownPanel still gives
        // 2.
        hide();
        API::eventListener().send(GameType::NEXT_GAME);
    } else {
        API::eventListener().send(GameType::RESUME);
        hide();
    }
}

void MenuShow::onRemovedFromStage(rt::Event&) {
    removeEventListener(rt::Event::REMOVED_FROM_STAGE, rt::Listener::of(this, &MenuShow::onRemovedFromStage));
    API::eventListener().remove(GameType::SHOW_MENU, rt::Listener::of(this, &MenuShow::onShowMenu));
    m_eventMap.removeAllListener();
}

} // namespace game
