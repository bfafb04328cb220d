/*
 * Lets the player pick a year by dragging or by holding one of two buttons, and draws it as three
 * lines of text. The constructor only waits for the stage; setUp then builds the clip, attaches
 * the listeners and draws the starting year. A press sets m_mode, onTick turns that mode into
 * m_movement on each frame, and step changes the year once enough has gathered, until a release on
 * the stage makes the mode idle again. The year itself is held by the base class, and step caps it
 * at m_latestYear.
 */
#include "privacy/elements/QuilScroll.h"

#include "privacy/elements/QuilPicBase.h"

#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/input/PointerInput.h"
#include "runtime/run/Runtime.h"

#include <algorithm>
#include <ctime>

namespace game {

QuilScroll::QuilScroll() : m_latestYear(currentYear()) {
    addEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener::of(this, &QuilScroll::onAddedToStage));
}

int QuilScroll::currentYear() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900.
    return local.tm_year + 1900;
}

double QuilScroll::pointerY() { return rt::Runtime::current()->pointer().position().y; }

void QuilScroll::onAddedToStage(rt::Event&) {
    // Set-up runs once: adding the element to a stage again must not build a second clip or attach
    // the listeners twice.
    removeEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener::of(this, &QuilScroll::onAddedToStage));
    setUp();
}

void QuilScroll::setUp() {
    m_mc = QuilPicBase::makeArt("McScroll");
    if (!m_mc) m_mc = rt::make<rt::MovieClip>();
    addChild(m_mc);
    addEventListener(rt::Event::ENTER_FRAME, rt::Listener::of(this, &QuilScroll::onTick));
    addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener::of(this, &QuilScroll::onDown));
    // Listening on the stage catches a release outside the element, which would otherwise leave
    // the wheel turning. The pointer is kept so that dispose can detach from this same stage.
    m_stage = stage();
    if (m_stage) m_stage->addEventListener(rt::MouseEvent::MOUSE_UP, rt::Listener::of(this, &QuilScroll::onStageUp));
    if (auto* up = child("btnUp"))
        up->addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener::of(this, &QuilScroll::onUpDown));
    if (auto* down = child("btnDown")) {
        down->addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener::of(this, &QuilScroll::onDownDown));
    }
    m_latestYear = currentYear();
    setYearUser(m_latestYear - ageAdult());
    draw(true);
}

rt::DisplayObject* QuilScroll::child(const std::string& name) const {
    return m_mc ? m_mc->getChildByName(name) : nullptr;
}

void QuilScroll::setAgeAdult(int age) {
    QuilAgeInput::setAgeAdult(age);
    // Before setUp there is no field, so draw does nothing; setUp works out the year again from
    // ageAdult.
    setYearUser(m_latestYear - age);
    draw(true);
}

// The buttons are children of the element, so their presses reach onDown after these and find the wheel busy.
void QuilScroll::onUpDown(rt::MouseEvent&) {
    m_movement = 0;
    m_mode = MODE_UP;
    // The first step comes with the press itself; onTick adds the later ones while the button is
    // held.
    step(-1);
}

void QuilScroll::onDownDown(rt::MouseEvent&) {
    m_movement = 0;
    m_mode = MODE_DOWN;
    step(1);
}

void QuilScroll::onDown(rt::MouseEvent& event) {
    if (m_mode != MODE_IDLE) return;
    m_mode = MODE_DRAG;
    m_movement = 0;
    m_lastY = event.stageY;
}

void QuilScroll::onStageUp(rt::MouseEvent&) { m_mode = MODE_IDLE; }

// Dragging adds the distance from the last step's point on every tick, so a finger held farther away steps faster.
void QuilScroll::onTick(rt::Event&) {
    if (m_mode == MODE_IDLE) return;
    double y = pointerY();
    if (m_mode == MODE_DRAG)
        m_movement += m_lastY - y;
    else if (m_mode == MODE_DOWN)
        m_movement -= BUTTON_SPEED;
    else if (m_mode == MODE_UP)
        m_movement += BUTTON_SPEED;
    // The limit must be passed, not just met: a held button adds 3 a tick, so 7 ticks give 21 and
    // the 8th, at 24, steps. A pointer held 10 above the start of a drag gives 10, 20, 30 and
    // steps on the third tick.
    if (m_movement > SENSITIVITY || m_movement < -SENSITIVITY) {
        // Positive movement, from dragging upwards or holding btnUp, leads to an earlier year.
        int delta = m_movement > 0 ? -1 : 1;
        m_movement = 0;
        // Distance is now measured from here, so a pointer that stays still adds nothing more.
        m_lastY = y;
        step(delta);
    }
}

// The first upward step only brings the year shown on the first line into the middle.
void QuilScroll::step(int delta) {
    // If the unset wheel reads 2006, "---", 2007, a first step up puts 2006 in the middle and a
    // first step down puts 2007 there.
    if (!m_yearMoved && delta == -1) delta = 0;
    m_yearMoved = true;
    setYearUser(std::min(yearUser() + delta, m_latestYear));
    draw(false);
}

void QuilScroll::draw(bool unset) {
    auto* field = m_mc ? m_mc->getChildByNameAs<rt::TextField>("txt") : nullptr;
    if (!field) return;
    const int shown = yearUser();
    // The last line is blank when the year shown is already the latest.
    std::string next = shown + 1 > m_latestYear ? "" : std::to_string(shown + 1);
    std::string year = std::to_string(shown);
    std::string first = unset ? year : std::to_string(shown - 1);
    std::string middle = unset ? UNSET_LINE : year;
    field->setText(first + "\n" + middle + "\n" + next + "\n");
}

void QuilScroll::dispose() {
    removeEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener::of(this, &QuilScroll::onAddedToStage));
    removeEventListener(rt::Event::ENTER_FRAME, rt::Listener::of(this, &QuilScroll::onTick));
    removeEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener::of(this, &QuilScroll::onDown));
    if (m_stage) m_stage->removeEventListener(rt::MouseEvent::MOUSE_UP, rt::Listener::of(this, &QuilScroll::onStageUp));
    // The buttons are found through m_mc, so their listeners must be removed before it is reset.
    if (auto* up = child("btnUp"))
        up->removeEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener::of(this, &QuilScroll::onUpDown));
    if (auto* down = child("btnDown")) {
        down->removeEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener::of(this, &QuilScroll::onDownDown));
    }
    m_stage = nullptr;
    if (m_mc) removeChild(m_mc.get());
    m_mc.reset();
    m_mode = MODE_IDLE;
    QuilEf::dispose();
}

std::optional<rt::Value> QuilScroll::getProperty(const std::string& name) const {
    if (name == "mc") return m_mc ? rt::Value(m_mc) : rt::Value();
    if (name == "txt") {
        rt::DisplayObject* field = m_mc ? m_mc->getChildByName("txt") : nullptr;
        return field ? rt::Value(field->self()) : rt::Value();
    }
    if (name == "yearMoved") return rt::Value(m_yearMoved);
    return QuilAgeInput::getProperty(name);
}

bool QuilScroll::setProperty(const std::string& name, const rt::Value& value) {
    if (name != "yearMoved") return QuilAgeInput::setProperty(name, value);
    m_yearMoved = value.toBool();
    return true;
}

} // namespace game
