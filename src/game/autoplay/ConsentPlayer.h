#pragma once

#include "autoplay/StepPlayer.h"

#include <optional>
#include <string>

namespace rt {
class DisplayObject;
class PointerInput;
class Stage;
} // namespace rt

namespace game {

class CtrlEU;
class QuilAge20Btn;
class QuilAge9Btn;
class QuilButton;
class QuilParentsTask;
class QuilScroll;

// How the autoplay bot answers the consent popups, as an adult player of ADULT_AGE would: it reads what the popup
// shows and taps it. Popups show over the preloader, before the main clip exists, and later over the game (from
// the settings menu), so the bot asks for a shown popup before it looks at the game.
//
// First the input elements, in the popup's order, each until it holds the bot's answer:
//  - the year wheel: btnUp (older) or btnDown (younger), tapped until the middle year gives ADULT_AGE; the first
//    tap only takes the shown year into the middle;
//  - the digit keypad: it holds two digits, so it asks for an age: back (bb) over a wrong entry, then the digits;
//  - the age grid: the key labelled "18+" (b1 in the art), else the key of the highest age;
//  - the parental task: the answer button whose label shows the result of the task text ("7 x 8 = " or
//    "45 - X = 12"); a solved (or failed) task counts as answered.
// Then one button to go on, the first in the popup's order of the best kind: one whose press list reads an input
// element of the popup (it takes the answer), else one whose list shows the settings menu's consent button
// (btnMainConsent: the consent given), else one whose list leaves the popups (goto=game), else any button with a
// press list but the privacy panel's. A popup whose input elements are not yet set up waits.
class ConsentPlayer {
public:
    // The age the bot answers with.
    static constexpr int ADULT_AGE = 30;

    // The popup runtime when one of its popups shows on the stage, else null.
    static CtrlEU* showing(const rt::Stage& stage);
    // The move to make on the popup shown, or none while there is nothing to tap.
    std::optional<Play> next(const CtrlEU& popups) const;

private:
    enum class Answer { Done, Wait };
    struct Input {
        std::optional<Play> play;
        Answer answer = Answer::Done;
    };
    static Input answer(rt::DisplayObject& element);
    static Input answerWheel(QuilScroll& wheel);
    static Input answerKeypad(QuilAge9Btn& keypad);
    static Input answerGrid(QuilAge20Btn& grid);
    static Input answerTask(QuilParentsTask& task);
    static std::optional<Play> goOn(const CtrlEU& popups);
    // How much a button's press list says "go on" (higher first); 0 never.
    static int rank(const QuilButton& button, const CtrlEU& popups);
    // The result of a task text, or none when it is no task the bot can read.
    static std::optional<int> solve(const std::string& task);
};

} // namespace game
