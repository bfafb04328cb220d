#pragma once

#include "webgame/utils/EventMap.h"

#include "runtime/display/MovieClip.h"

namespace rt {
class Event;
class MouseEvent;
} // namespace rt

namespace game {

class BusEvent;

// The menu overlay of the cooking scenes, shown on SHOW_MENU: frame 1 is the good-job panel that ends a step,
// frame 2 the pause panel. Each frame's "innerMC" is the panel's appear animation; only once it has reached its
// last frame do the two buttons of its own "innerMC" answer: "btnMoreGame" sends MORE_GAME, and "btnNext" hides
// the menu and sends NEXT_GAME (good-job panel) or sends RESUME and hides the menu (pause panel). The pause panel
// stops nothing of the scene below. Each panel's title is written in the player's language.
class MenuShow : public rt::MovieClip {
public:
    // The panel that ends a step.
    static constexpr int GOOD_JOB_PANEL = 1;
    // The panel of a pause.
    static constexpr int PAUSE_PANEL = 2;

    // Hides the menu and subscribes to SHOW_MENU and to its own removal from the stage.
    void onConstruct() override;

    // The panel shown (1 or 2), or 0 while hidden.
    int shownPanel() const { return visible() ? m_panel : 0; }

private:
    void onShowMenu(BusEvent& event);
    void show(int panel);
    // Writes the panel's title ("txtHeader" of the panel, when the art names one) in the player's language.
    void writeHeader(rt::MovieClip& appear);
    void armButtons();
    void hide();
    void onMoreGame(rt::MouseEvent& event);
    void onNext(rt::MouseEvent& event);
    void onRemovedFromStage(rt::Event& event);

    int m_panel = 0;
    // The buttons' subscriptions of the current showing.
    EventMap m_eventMap;
};

} // namespace game
