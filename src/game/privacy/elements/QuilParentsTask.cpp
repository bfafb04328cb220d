/*
 * Builds random arithmetic questions on a clip and judges presses on its answer buttons. The
 * constructor puts up the clip and a first question; after that a press goes from onArtDown to
 * answer, which compares the pressed label's number with m_result and either records a final
 * outcome in m_state or counts the error and has makeTask put up another question. Fields and
 * buttons are looked up by name at each use and skipped when missing, so the element also runs on
 * an empty clip.
 */
#include "privacy/elements/QuilParentsTask.h"

#include "privacy/RandomSource.h"
#include "privacy/elements/QuilPicBase.h"

#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"

namespace game {

namespace {

// A whole number from 0 up to (not including) span, the fraction of random * span dropped.
int randomBelow(int span) { return static_cast<int>(RandomSource::current().next() * span); }

} // namespace

QuilParentsTask::QuilParentsTask() : m_mc(QuilPicBase::makeArt("McParentsTask")) {
    // An empty clip stands in for missing art, so the listener below still has an object to sit
    // on.
    if (!m_mc) m_mc = rt::make<rt::MovieClip>();
    addChild(m_mc);
    if (auto* wrong = field("txt_wrong")) wrong->setVisible(false);
    // One listener on the whole clip serves all the buttons; answer works out which one was
    // pressed.
    m_mc->addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener::of(this, &QuilParentsTask::onArtDown));
    makeTask();
}

void QuilParentsTask::setVersion(int version) {
    if (version == 1 || version == 2) m_version = version;
    makeTask();
}

void QuilParentsTask::makeTask() {
    if (m_version == 2)
        makeSubtraction();
    else
        makeMultiplication();
}

void QuilParentsTask::makeMultiplication() {
    int a = 1 + randomBelow(9);
    int b = 1 + randomBelow(9);
    // Factors of 1 to 9 give a product of 1 to 81, within the 0 to 99 drawn for the other labels.
    m_result = a * b;
    auto* task = field("txt_task");
    auto* x = field("txt_X");
    if (task) task->setText(std::to_string(a) + " x " + std::to_string(b) + " = ");
    if (x) x->setText("");
    // The place is taken from txt_X, not from the task's own position, so repeated questions do
    // not make it drift.
    if (task && x) task->setY(x->y() - 35);
    labelButtons(0, 100);
}

void QuilParentsTask::makeSubtraction() {
    int x = 11 + randomBelow(50);
    // The total exceeds x by 0 to 38, so it is at most 98. With x = 25 and 12 added, the task
    // reads "37 - X = 12" and the answer is 25.
    int total = x + randomBelow(39);
    m_result = x;
    auto* task = field("txt_task");
    auto* label = field("txt_X");
    if (task) task->setText(std::to_string(total) + " - X = " + std::to_string(total - x));
    if (label) label->setText("X=?");
    if (task && label) task->setY(label->y() - 70);
    labelButtons(11, 89);
}

void QuilParentsTask::labelButtons(int low, int span) {
    for (int i = ANSWER_BUTTONS - 1; i >= 0; --i) {
        auto* button = answerButton(i);
        auto* label = button ? button->getChildByNameAs<rt::TextField>("txt") : nullptr;
        if (!label) continue;
        label->setMouseEnabled(false);
        label->setText(std::to_string(low + randomBelow(span)));
    }
    // The result is written last, over one of the random numbers. Another button may show the same
    // number by chance, and answer accepts that one too, since it compares numbers and not
    // buttons.
    auto* right = answerButton(randomBelow(ANSWER_BUTTONS));
    if (auto* label = right ? right->getChildByNameAs<rt::TextField>("txt") : nullptr) {
        label->setText(std::to_string(m_result));
    }
}

rt::DisplayObjectContainer* QuilParentsTask::answerButton(int index) const {
    return m_mc ? m_mc->getChildByNameAs<rt::DisplayObjectContainer>("b" + std::to_string(index)) : nullptr;
}

rt::TextField* QuilParentsTask::field(const std::string& name) const {
    return m_mc ? m_mc->getChildByNameAs<rt::TextField>(name) : nullptr;
}

void QuilParentsTask::onArtDown(rt::MouseEvent& event) { answer(event.targetAs<rt::DisplayObject>()); }

// The pressed object may be a drawing inside the button, so the button is the nearest ancestor with a label.
void QuilParentsTask::answer(rt::DisplayObject* pressed) {
    rt::TextField* label = nullptr;
    // The climb ends at the art clip, so a press on the background finds no label and costs no
    // error.
    for (auto* object = pressed; object && object != m_mc.get() && !label; object = object->parent()) {
        if (auto* clip = dynamic_cast<rt::DisplayObjectContainer*>(object)) {
            label = clip->getChildByNameAs<rt::TextField>("txt");
        }
    }
    if (!label) return;
    if (rt::Value(label->text()).toInt32() == m_result) {
        m_state = SOLVED;
        return;
    }
    ++m_errorK;
    // With the default errorMax of 2, the first wrong press gives 1 and a new task, the second
    // gives 2 and FAILED, with the task left as it is.
    if (m_errorK >= m_errorMax) {
        m_state = FAILED;
        return;
    }
    m_state = WRONG_ONCE;
    if (auto* wrong = field("txt_wrong")) wrong->setVisible(true);
    makeTask();
}

void QuilParentsTask::dispose() {
    if (m_mc) {
        // The listener has to come off before m_mc is reset; a second call finds m_mc null and
        // skips this block.
        m_mc->removeEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener::of(this, &QuilParentsTask::onArtDown));
        removeChild(m_mc.get());
        m_mc.reset();
    }
    QuilEf::dispose();
}

std::optional<rt::Value> QuilParentsTask::getProperty(const std::string& name) const {
    if (name == "mc") return m_mc ? rt::Value(m_mc) : rt::Value();
    if (name == "state") return rt::Value(m_state);
    if (name == "result") return rt::Value(m_result);
    if (name == "errorK") return rt::Value(m_errorK);
    if (name == "errorMax") return rt::Value(m_errorMax);
    if (name == "version") return std::nullopt;
    return QuilEf::getProperty(name);
}

bool QuilParentsTask::setProperty(const std::string& name, const rt::Value& value) {
    if (name == "state")
        m_state = value.toInt32();
    else if (name == "errorK")
        m_errorK = value.toInt32();
    else if (name == "errorMax")
        setErrorMax(value.toInt32());
    else if (name == "version")
        setVersion(value.toInt32());
    else
        return QuilEf::setProperty(name, value);
    return true;
}

} // namespace game
