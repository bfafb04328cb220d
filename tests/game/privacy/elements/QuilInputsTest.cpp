/*
 * Tests the interactive popup elements with the game's real art: the parental arithmetic task, the
 * two age pickers and the birth year wheel. Most tests put an element on the stage, where it
 * builds its clip, then tap the clip's named children and read the result from properties and text
 * fields. Expected values come from what is displayed, so the random tasks need no fixed numbers.
 * Elements created in a loop are disposed and taken off the stage before the next one is placed at
 * the same spot.
 */
#include "ElementFixtures.h"
#include "privacy/elements/QuilAge20Btn.h"
#include "privacy/elements/QuilAge9Btn.h"
#include "privacy/elements/QuilParentsTask.h"
#include "privacy/elements/QuilScroll.h"

#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

#include <regex>

using namespace game;

namespace {

struct QuilInputsTest : test::ElementTest {
    // Throws when the field is missing, so a renamed child in the art fails the test with its name
    // instead of through a null reference.
    static rt::TextField& field(const rt::MovieClip& mc, const std::string& name) {
        auto* found = mc.getChildByNameAs<rt::TextField>(name);
        if (!found) throw std::runtime_error("no field " + name);
        return *found;
    }
    static std::string label(rt::DisplayObjectContainer* button) {
        return button->getChildByNameAs<rt::TextField>("txt")->text();
    }
    // The first answer button that shows the answer, and one that shows something else (relabelled if need be).
    static std::pair<rt::DisplayObjectContainer*, rt::DisplayObjectContainer*> rightAndWrong(QuilParentsTask& task) {
        // Stays null when no button shows the answer, which the first task test checks for.
        rt::DisplayObjectContainer* right = nullptr;
        for (int i = 0; i < QuilParentsTask::ANSWER_BUTTONS && !right; ++i) {
            if (label(task.answerButton(i)) == std::to_string(task.result())) right = task.answerButton(i);
        }
        // Takes button 0 unless that is the right one, then button 1, so the two never coincide.
        rt::DisplayObjectContainer* wrong = task.answerButton(right == task.answerButton(0) ? 1 : 0);
        // Relabelled because the button's own number is not checked. With a result of 12 it now
        // shows 13, which is certainly wrong.
        wrong->getChildByNameAs<rt::TextField>("txt")->setText(std::to_string(task.result() + 1));
        return {right, wrong};
    }
};

TEST_F(QuilInputsTest, TheParentalTaskShowsAProductOrAMissingTermAndOneButtonHoldsTheAnswer) {
    auto task = onStage<QuilParentsTask>(200, 150);
    ASSERT_NE(task->mc(), nullptr);
    EXPECT_EQ(task->state(), QuilParentsTask::NO_ANSWER);
    EXPECT_FALSE(field(*task->mc(), "txt_wrong").visible());
    // Each version comes up twice, so switching back is covered: version 1 must clear the X=? text
    // and restore the task's position after version 2.
    for (int version : {1, 2, 1, 2}) {
        SCOPED_TRACE(version);
        task->setProperty("version", rt::Value(std::to_string(version)));
        std::smatch parts;
        std::string shown = field(*task->mc(), "txt_task").text();
        // The X field is the reference for the layout: the task text sits 35 above it for a
        // product and 70 above it for a missing term.
        double xY = field(*task->mc(), "txt_X").y();
        if (version == 1) {
            // The answer is worked out again from the displayed text. A product such as "3 x 4 = "
            // must give 12.
            ASSERT_TRUE(std::regex_match(shown, parts, std::regex(R"(([1-9]) x ([1-9]) = )")));
            EXPECT_EQ(task->result(), std::stoi(parts[1]) * std::stoi(parts[2]));
            EXPECT_EQ(field(*task->mc(), "txt_X").text(), "");
            EXPECT_EQ(field(*task->mc(), "txt_task").y(), xY - 35);
        } else {
            // The missing term is the first number minus the second, so "50 - X = 20" must give
            // 30. It is kept within 11 to 60.
            ASSERT_TRUE(std::regex_match(shown, parts, std::regex(R"((\d+) - X = (\d+))")));
            EXPECT_EQ(task->result(), std::stoi(parts[1]) - std::stoi(parts[2]));
            EXPECT_GE(task->result(), 11);
            EXPECT_LE(task->result(), 60);
            EXPECT_EQ(field(*task->mc(), "txt_X").text(), "X=?");
            EXPECT_EQ(field(*task->mc(), "txt_task").y(), xY - 70);
        }
        auto [right, wrong] = rightAndWrong(*task);
        EXPECT_NE(right, nullptr);
    }
}

// The first wrong answer leaves the task open and the second one fails it. Solving it after one
// mistake keeps errorK at 1 and leaves the wrong-answer text visible.
TEST_F(QuilInputsTest, ParentalTaskAnswersMoveItsState) {
    struct Case {
        const char* name;
        std::vector<bool> answers; // true: press the right button
        int state;
        int errorK;
        bool wrongShown;
    };
    const Case cases[] = {
        {"right at once", {true}, QuilParentsTask::SOLVED, 0, false},
        {"one wrong", {false}, QuilParentsTask::WRONG_ONCE, 1, true},
        {"wrong then right", {false, true}, QuilParentsTask::SOLVED, 1, true},
        {"two wrong", {false, false}, QuilParentsTask::FAILED, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto task = onStage<QuilParentsTask>(200, 150);
        for (bool right : c.answers) {
            // Looked up again before each tap, so the test holds whether or not a wrong answer
            // changes the task or its labels.
            auto buttons = rightAndWrong(*task);
            tap(*(right ? buttons.first : buttons.second));
        }
        EXPECT_EQ(task->getProperty("state"), rt::Value(c.state));
        EXPECT_EQ(task->errorK(), c.errorK);
        EXPECT_EQ(field(*task->mc(), "txt_wrong").visible(), c.wrongShown);
        task->dispose();
        runtime.stage().removeChild(task.get());
    }
}

TEST_F(QuilInputsTest, ParentalTaskIgnoresPressesOffTheButtonsAndAfterDisposal) {
    auto task = onStage<QuilParentsTask>(200, 150);
    // Passes a text field where a button is expected; the answer is ignored and does not count as
    // wrong.
    task->answer(&field(*task->mc(), "txt_task"));
    EXPECT_EQ(task->state(), QuilParentsTask::NO_ANSWER);
    rt::DisplayObjectContainer* right = rightAndWrong(*task).first;
    // The position is taken before disposal, because the clip is gone afterwards. The press then
    // lands where the right button used to be.
    rt::Point at = centreOf(*right);
    task->dispose();
    runtime.press(at.x, at.y);
    EXPECT_EQ(task->state(), QuilParentsTask::NO_ANSWER);
    EXPECT_EQ(task->mc(), nullptr);
}

// A third digit is dropped, not queued: after 1, 2, 3 the entry is 12, and one step back leaves 1.
// Stepping back on an empty entry does nothing. An age of 0 is not a correct value, but it takes
// the invalid colour only when digits were entered, as with "00".
TEST_F(QuilInputsTest, TheKeypadBuildsAnAgeOfAtMostTwoDigits) {
    struct Case {
        std::vector<const char*> keys;
        const char* entry;
        int userAge;
        int correct;
        uint32_t color;
    };
    const Case cases[] = {
        {{}, "", 0, 0, QuilAgePicker::COLOR_ENTRY},
        {{"b1", "b2", "b3"}, "12", 12, 1, QuilAgePicker::COLOR_ENTRY},
        {{"b1", "b2", "b3", "bb"}, "1", 1, 1, QuilAgePicker::COLOR_ENTRY},
        {{"b1", "b2", "bb", "bb", "bb"}, "", 0, 0, QuilAgePicker::COLOR_ENTRY},
        {{"b0", "b0"}, "00", 0, 0, QuilAgePicker::COLOR_INVALID},
        {{"b9", "b9"}, "99", 99, 1, QuilAgePicker::COLOR_ENTRY},
    };
    for (const auto& c : cases) {
        auto pad = onStage<QuilAge9Btn>(300, 100);
        ASSERT_NE(pad->mc(), nullptr);
        for (const char* key : c.keys)
            tap(*pad->mc()->getChildByName(key));
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(pad->entry(), c.entry);
        EXPECT_EQ(pad->getProperty("userAge"), rt::Value(c.userAge));
        EXPECT_EQ(pad->getProperty("correctValue"), rt::Value(c.correct));
        EXPECT_EQ(field(*pad->mc(), "txt_age").text(), c.entry);
        EXPECT_EQ(field(*pad->mc(), "txt_age").textColor(), c.color);
        pad->dispose();
        runtime.stage().removeChild(pad.get());
    }
}

TEST_F(QuilInputsTest, AgePickersSetUpOnlyOnTheStageAndLabelTheirKeys) {
    auto pad = rt::make<QuilAge9Btn>();
    auto grid = rt::make<QuilAge20Btn>();
    EXPECT_EQ(pad->mc(), nullptr);
    // The year reads -1 until the picker has been set up on the stage.
    EXPECT_EQ(pad->yearUser(), -1);
    pad->dispose(); // never set up: nothing to release
    runtime.stage().addChild(grid);
    // Key number n stands for the age 19 - n, so b2 is 17 and b19 is 0; b1 carries "18+" in place
    // of 18.
    const std::pair<const char*, const char*> labels[] = {
        {"b0", "19"}, {"b1", "18+"}, {"b2", "17"}, {"b19", "0"}, {"bb", QuilAgePicker::BACK_LABEL}};
    for (const auto& [key, text] : labels) {
        auto* button = grid->mc()->getChildByNameAs<rt::DisplayObjectContainer>(key);
        ASSERT_NE(button, nullptr) << key;
        EXPECT_EQ(label(button), text);
    }
}

// Each key enters a whole age, so a second key replaces the first: b12 gives 19 - 12 = 7, then b0
// makes it 19. "18+" still counts as 18, the back key clears the entry, and 0 is shown but not
// accepted as correct.
TEST_F(QuilInputsTest, TheAgeGridEntersTheAgeOfItsKey) {
    struct Case {
        std::vector<const char*> keys;
        const char* shown;
        int userAge;
        int correct;
    };
    const Case cases[] = {
        {{"b1"}, "18+", 18, 1}, {{"b12"}, "7", 7, 1},     {{"b12", "b0"}, "19", 19, 1},
        {{"b19"}, "0", 0, 0},   {{"b3", "bb"}, "", 0, 0},
    };
    for (const auto& c : cases) {
        auto grid = onStage<QuilAge20Btn>(40, 60);
        for (const char* key : c.keys)
            tap(*grid->mc()->getChildByName(key));
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(field(*grid->mc(), "txt_age").text(), c.shown);
        EXPECT_EQ(grid->getProperty("userAge"), rt::Value(c.userAge));
        EXPECT_EQ(grid->getProperty("correctValue"), rt::Value(c.correct));
        grid->dispose();
        runtime.stage().removeChild(grid.get());
    }
}

struct QuilScrollTest : QuilInputsTest {
    // Member initialisers run after the base fixture's constructor, so the runtime and its art are
    // ready when the wheel is placed.
    std::shared_ptr<QuilScroll> wheel = onStage<QuilScroll>(400, 250);
    // Splits the wheel's text at line breaks. Each line ends with one, so anything after the last
    // break is ignored, and an empty line is kept as an empty string.
    std::vector<std::string> lines() {
        std::string text = field(*wheel->mc(), "txt").text();
        std::vector<std::string> out;
        for (size_t at = 0, next; (next = text.find('\n', at)) != std::string::npos; at = next + 1) {
            out.push_back(text.substr(at, next - at));
        }
        return out;
    }
    // With 0 frames this is a plain tap; otherwise the button stays down for that many ticks.
    void holdButton(const char* name, int frames) {
        rt::Point at = centreOf(*wheel->mc()->getChildByName(name));
        runtime.press(at.x, at.y);
        runtime.advanceFrames(frames);
        runtime.release(at.x, at.y);
    }
};

// The adult age of 18 is assumed but marked as unset by the dashes, placed between that year and
// the next. With a latest year of 2024 the lines read 2006, ---, 2007. Changing ageAdult moves the
// assumed age without counting as a move.
TEST_F(QuilScrollTest, BeforeAnyMoveTheWheelShowsTheAdultYearUnset) {
    int latest = wheel->latestYear();
    EXPECT_EQ(wheel->getProperty("userAge"), rt::Value(18));
    EXPECT_EQ(wheel->getProperty("yearMoved"), rt::Value(false));
    EXPECT_EQ(lines(), (std::vector<std::string>{std::to_string(latest - 18), "---", std::to_string(latest - 17)}));
    wheel->setProperty("ageAdult", rt::Value("16"));
    EXPECT_EQ(wheel->userAge(), 16);
    EXPECT_EQ(lines()[1], "---");
}

TEST_F(QuilScrollTest, TheUpButtonFirstOnlyTakesTheShownYearThenStepsEveryEightTicks) {
    int start = wheel->yearUser();
    // The first press turns the dashes into the assumed year without stepping away from it.
    holdButton("btnUp", 0);
    EXPECT_TRUE(wheel->yearMoved());
    EXPECT_EQ(wheel->yearUser(), start);
    EXPECT_EQ(lines()[1], std::to_string(start));
    EXPECT_EQ(wheel->mode(), QuilScroll::MODE_IDLE);

    // Three steps back from the adult year raise the age from 18 to 21.
    holdButton("btnUp", 16); // one step at the press, two while held
    EXPECT_EQ(wheel->yearUser(), start - 3);
    EXPECT_EQ(wheel->userAge(), 21);
}

TEST_F(QuilScrollTest, TheDownButtonStopsAtTheCurrentYear) {
    // 240 ticks at eight per step allow 30 steps, well over the 18 needed to reach the latest
    // year. The wheel must stop there, with age 0 and an empty line where the following year would
    // be.
    holdButton("btnDown", 8 * 30);
    EXPECT_EQ(wheel->yearUser(), wheel->latestYear());
    EXPECT_EQ(wheel->userAge(), 0);
    EXPECT_EQ(lines()[2], "");
}

// Unlike the first button press, a drag steps away from the assumed year at once. Dragging down
// moves to a later year.
TEST_F(QuilScrollTest, DraggingStepsByTheDistanceGathered) {
    rt::Point at = centreOf(*wheel->mc()->getChildByName("txt"));
    int start = wheel->yearUser();
    runtime.press(at.x, at.y);
    EXPECT_EQ(wheel->mode(), QuilScroll::MODE_DRAG);
    runtime.move(at.x, at.y + 30); // 30 a tick below the press point: a step down on the first tick
    runtime.advanceFrames(1);
    EXPECT_EQ(wheel->yearUser(), start + 1);
    runtime.advanceFrames(1); // the step's point is the pointer now: nothing gathers
    EXPECT_EQ(wheel->yearUser(), start + 1);
    runtime.release(at.x, at.y + 30);
    EXPECT_EQ(wheel->mode(), QuilScroll::MODE_IDLE);
}

} // namespace
