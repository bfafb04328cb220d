/*
 * Picks the next single tap on a consent popup from what the popup shows at that moment. Each call
 * to next starts afresh: it walks the popup's children, lets the matching answer function decide
 * for each one, and turns to the buttons that lead on only when no child has a tap to make or asks
 * to wait. No progress is stored here; it is read back from the wheel, keypad, grid or task each
 * time.
 */
#include "autoplay/ConsentPlayer.h"

#include "autoplay/ArtView.h"
#include "privacy/CtrlEU.h"
#include "privacy/QuilPopup.h"
#include "privacy/elements/QuilAge20Btn.h"
#include "privacy/elements/QuilAge9Btn.h"
#include "privacy/elements/QuilButton.h"
#include "privacy/elements/QuilParentsTask.h"
#include "privacy/elements/QuilScroll.h"

#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <regex>
#include <tuple>

namespace game {

namespace {

// Kept as text because the keypad's entry is compared with it and completed digit by digit.
const std::string ADULT_ENTRY = std::to_string(ConsentPlayer::ADULT_AGE);

// Gives an empty string for a null key, for one that is no container and for one without a "txt"
// field, so a label may be read before the key is checked.
std::string labelOf(const rt::DisplayObject* key) {
    auto* clip = dynamic_cast<const rt::DisplayObjectContainer*>(key);
    auto* field = clip ? clip->getChildByNameAs<rt::TextField>("txt") : nullptr;
    return field ? field->text() : std::string();
}

// The age a grid key's label shows ("18+" shows 18), or -1 for a label without one.
int ageOf(const std::string& label) {
    // Stopping at three digits keeps std::stoi within range; the cast is needed because
    // std::isdigit is undefined for negative char values.
    size_t digits = 0;
    while (digits < label.size() && digits < 3 && std::isdigit(static_cast<unsigned char>(label[digits])))
        ++digits;
    return digits ? std::stoi(label.substr(0, digits)) : -1;
}

// A press list without its blanks, so that "goto = game" reads as "goto=game".
std::string compact(const std::string& list) {
    std::string out;
    std::copy_if(list.begin(), list.end(), std::back_inserter(out), [](char c) { return c != ' ' && c != '\t'; });
    return out;
}

bool isInput(const rt::DisplayObject& element) {
    return dynamic_cast<const QuilAgeInput*>(&element) || dynamic_cast<const QuilParentsTask*>(&element);
}

} // namespace

// The raw pointer is borrowed: the shared_ptr held here ends on return, so the result is for use
// at once, not for keeping.
CtrlEU* ConsentPlayer::showing(const rt::Stage& stage) {
    std::shared_ptr<CtrlEU> popups = CtrlEU::INS();
    if (!popups || !popups->ticking() || popups->stage() != &stage || !ArtView::shown(*popups)) return nullptr;
    return popups.get();
}

std::optional<Play> ConsentPlayer::next(const CtrlEU& popups) const {
    for (const auto& element : popups.curPopUp()->children()) {
        Input input = answer(*element);
        if (input.play) return input.play;
        // An input that is not set up ends the walk, so no later input and no button is tapped
        // ahead of it.
        if (input.answer == Answer::Wait) return std::nullopt;
    }
    return goOn(popups);
}

// An element of none of these types comes back as Done without a play, which lets the walk pass
// over it.
ConsentPlayer::Input ConsentPlayer::answer(rt::DisplayObject& element) {
    if (auto* wheel = dynamic_cast<QuilScroll*>(&element)) return answerWheel(*wheel);
    if (auto* keypad = dynamic_cast<QuilAge9Btn*>(&element)) return answerKeypad(*keypad);
    if (auto* grid = dynamic_cast<QuilAge20Btn*>(&element)) return answerGrid(*grid);
    if (auto* task = dynamic_cast<QuilParentsTask*>(&element)) return answerTask(*task);
    return {};
}

// A tap on the first button takes the shown year into the middle; the later taps follow at once.
ConsentPlayer::Input ConsentPlayer::answerWheel(QuilScroll& wheel) {
    if (!wheel.mc()) return {std::nullopt, Answer::Wait};
    const char* button = nullptr;
    // An untouched wheel gets btnUp whatever its age says. After that an age of 28 leads to btnUp,
    // 33 to btnDown, and 30 leaves button null, so the wheel counts as answered.
    if (!wheel.yearMoved() || wheel.userAge() < ADULT_AGE)
        button = "btnUp";
    else if (wheel.userAge() > ADULT_AGE)
        button = "btnDown";
    rt::DisplayObject* key = button ? wheel.mc()->getChildByName(button) : nullptr;
    if (!key) return {};
    Play play = ArtView::tap(*key);
    if (wheel.yearMoved()) play.timing = Play::Timing::Now;
    return {std::move(play)};
}

ConsentPlayer::Input ConsentPlayer::answerKeypad(QuilAge9Btn& keypad) {
    if (!keypad.mc()) return {std::nullopt, Answer::Wait};
    const std::string& entry = keypad.entry();
    if (entry == ADULT_ENTRY) return {};
    // True while the entry is a prefix of "30": an empty entry leads to b3 and "3" to b0, while
    // "4" leads to bb. The full entry has already returned above, so substr still has a digit to
    // take.
    const bool onTheWay = ADULT_ENTRY.compare(0, entry.size(), entry) == 0;
    rt::DisplayObject* key = keypad.mc()->getChildByName(onTheWay ? "b" + ADULT_ENTRY.substr(entry.size(), 1) : "bb");
    if (!key) return {};
    Play play = ArtView::tap(*key);
    if (!entry.empty()) play.timing = Play::Timing::Now;
    return {std::move(play)};
}

ConsentPlayer::Input ConsentPlayer::answerGrid(QuilAge20Btn& grid) {
    if (!grid.mc()) return {std::nullopt, Answer::Wait};
    rt::DisplayObject* best = nullptr;
    int bestAge = -1;
    for (int number = 0; number < QuilAge20Btn::KEYS; ++number) {
        rt::DisplayObject* key = grid.mc()->getChildByName("b" + std::to_string(number));
        const std::string label = labelOf(key);
        const int age = ageOf(label);
        if (!key || age < 0) continue;
        // This label ends the search even if a higher age was found before it. Without it, the
        // strict comparison below keeps the first of several keys with the same age.
        if (label == "18+") {
            best = key;
            break;
        }
        if (age > bestAge) std::tie(best, bestAge) = std::pair{key, age};
    }
    // Only the label's first two characters are compared, so an entry of "18" matches the key
    // "18+" and the key is not tapped again.
    if (!best || grid.entry() == labelOf(best).substr(0, 2)) return {};
    return {ArtView::tap(*best)};
}

ConsentPlayer::Input ConsentPlayer::answerTask(QuilParentsTask& task) {
    if (task.state() == QuilParentsTask::SOLVED || task.state() == QuilParentsTask::FAILED || !task.mc()) return {};
    auto* text = task.mc()->getChildByNameAs<rt::TextField>("txt_task");
    std::optional<int> result = text ? solve(text->text()) : std::nullopt;
    // A task text that cannot be read gives no tap and counts as answered, as does a result that
    // no button shows.
    if (!result) return {};
    for (int index = 0; index < QuilParentsTask::ANSWER_BUTTONS; ++index) {
        rt::DisplayObjectContainer* button = task.answerButton(index);
        if (button && labelOf(button) == std::to_string(*result)) return {ArtView::tap(*button)};
    }
    return {};
}

// The whole text must match, so extra words give no result. "7 x 8 = " gives 56, and "45 - X = 12"
// gives 45 - 12 = 33. Four digits a number keep the product at 99980001 or less, which fits an
// int.
std::optional<int> ConsentPlayer::solve(const std::string& task) {
    static const std::regex product(R"(\s*(\d{1,4})\s*x\s*(\d{1,4})\s*=\s*)");
    static const std::regex missing(R"(\s*(\d{1,4})\s*-\s*X\s*=\s*(\d{1,4})\s*)");
    std::smatch parts;
    if (std::regex_match(task, parts, product)) return std::stoi(parts[1]) * std::stoi(parts[2]);
    if (std::regex_match(task, parts, missing)) return std::stoi(parts[1]) - std::stoi(parts[2]);
    return std::nullopt;
}

std::optional<Play> ConsentPlayer::goOn(const CtrlEU& popups) {
    QuilButton* best = nullptr;
    // Starting at 0 with a strict comparison shuts out buttons of rank 0 and keeps the earliest
    // child among equals.
    int bestRank = 0;
    for (const auto& element : popups.curPopUp()->children()) {
        auto* button = dynamic_cast<QuilButton*>(element.get());
        if (!button || !ArtView::shown(*button) || button->alpha() <= 0) continue;
        const int buttonRank = rank(*button, popups);
        if (buttonRank > bestRank) std::tie(best, bestRank) = std::pair{button, buttonRank};
    }
    if (!best) return std::nullopt;
    return ArtView::tap(*best);
}

// The order of the tests matters: goto=privacy rules a button out even if its list also reads an
// input, and a list with both an input and goto=game ranks 4, not 2.
int ConsentPlayer::rank(const QuilButton& button, const CtrlEU& popups) {
    const std::string list = compact(button.onPress());
    if (list.empty() || list.find("goto=privacy") != std::string::npos) return 0;
    for (const auto& element : popups.curPopUp()->children()) {
        if (isInput(*element) && list.find(element->name() + ".") != std::string::npos) return 4;
    }
    if (list.find("btnMainConsent") != std::string::npos) return 3;
    if (list.find("goto=game") != std::string::npos) return 2;
    return 1;
}

} // namespace game
