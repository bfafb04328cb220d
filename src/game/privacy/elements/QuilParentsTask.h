#pragma once

#include "privacy/QuilEf.h"

#include <string>

namespace rt {
class DisplayObjectContainer;
class TextField;
} // namespace rt

namespace game {

// The element "prtask": the parental check. Art McParentsTask shows an arithmetic task (txt_task, txt_X), a wrong
// notice (txt_wrong, hidden at first) and six answer buttons b0...b5 with a label txt each. A press on the button
// showing the answer solves it; wrong presses show a new task until errorMax of them fail the check. The popup's
// commands read the outcome from state.
class QuilParentsTask : public QuilEf {
public:
    static constexpr int NO_ANSWER = -1;
    static constexpr int SOLVED = 1;
    static constexpr int WRONG_ONCE = 2;
    static constexpr int FAILED = 3;
    static constexpr int ANSWER_BUTTONS = 6;

    QuilParentsTask();

    // -1 no answer yet, 1 solved, 2 wrong and a new task shown, 3 failed.
    int state() const { return m_state; }
    // The right answer of the task shown.
    int result() const { return m_result; }
    int errorK() const { return m_errorK; }
    int errorMax() const { return m_errorMax; }
    void setErrorMax(int max) { m_errorMax = max; }
    // 1 multiplication, 2 subtraction with a missing term (other values keep the kind); each call makes a new task.
    void setVersion(int version);
    // The art (null when the art library lacks McParentsTask).
    const std::shared_ptr<rt::MovieClip>& mc() const { return m_mc; }
    // The answer button of that index, or null.
    rt::DisplayObjectContainer* answerButton(int index) const;
    // Takes a press on an answer button: the pressed object or one of its ancestors below the art.
    void answer(rt::DisplayObject* pressed);

    // Stops listening to the art's presses and drops the art, then stops listening to presses.
    void dispose() override;
    // Adds state, result, errorK, errorMax and version (write only), and the art clip mc (read only).
    std::optional<rt::Value> getProperty(const std::string& name) const override;
    bool setProperty(const std::string& name, const rt::Value& value) override;
    std::string typeName() const override { return "QuilParentsTask"; }

private:
    void makeTask();
    void makeMultiplication();
    void makeSubtraction();
    // Gives each button a random number from low to low + span - 1, then one random button the result.
    void labelButtons(int low, int span);
    rt::TextField* field(const std::string& name) const;
    void onArtDown(rt::MouseEvent& event);

    std::shared_ptr<rt::MovieClip> m_mc;
    int m_state = NO_ANSWER;
    int m_result = 0;
    int m_errorK = 0;
    int m_errorMax = 2;
    int m_version = 1;
};

} // namespace game
