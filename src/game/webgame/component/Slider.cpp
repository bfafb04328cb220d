/*
 * Turns a thumb drag into a value within a range and sends events about it. A press on the thumb
 * subscribes to the stage; each move goes through applyValue, which snaps, clamps, reports and
 * places the thumb; the release unsubscribes and reports once more. setValue takes the same path
 * but reports nothing. m_dragStage is set only while a drag is followed and names the stage to
 * unsubscribe from.
 */
#include "webgame/component/Slider.h"

#include "webgame/component/InteractionInputType.h"
#include "webgame/component/SliderEvent.h"
#include "webgame/component/SliderEventClickTarget.h"
#include "webgame/utils/ArtChild.h"

#include "runtime/core/Value.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Rounds to the nearest whole number, halves towards positive infinity.
double roundHalfUp(double v) { return std::floor(v + 0.5); }

// The number of digits after the decimal point in the shortest decimal text of a number (0 without a point).
int decimalDigits(double v) {
    // 0.05 gives 2 and 10 gives 0.
    std::string text = rt::Value::numberToText(v);
    auto point = text.find('.');
    if (point == std::string::npos) return 0;
    int digits = 0;
    for (size_t i = point + 1; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        ++digits;
    return digits;
}

// Turns pointer input off for a part of the art and everything inside it.
void takeNoInput(rt::DisplayObject* part) {
    // A null part fails both casts, so a missing "index" is simply passed over.
    if (auto* interactive = dynamic_cast<rt::InteractiveObject*>(part)) interactive->setMouseEnabled(false);
    if (auto* container = dynamic_cast<rt::DisplayObjectContainer*>(part)) container->setMouseChildren(false);
}

} // namespace

void Slider::onConstruct() {
    // A slider already on the stage must attach at once, since its ADDED_TO_STAGE has passed.
    if (stage())
        attach();
    else
        addEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener::of(this, &Slider::onAddedToStage));
    // The range is set before the value because applyValue clamps the value to it.
    setMaximum(100);
    setMinimum(0);
    setValue(50);
    takeNoInput(getChildByName("index"));
    takeNoInput(&artChild<rt::DisplayObject>(*this, "track"));
}

void Slider::setMinimum(double value) {
    m_minimum = value;
    // A value moved by a new limit is not snapped and sends no event.
    if (m_value < m_minimum) m_value = m_minimum;
    placeThumb();
}

void Slider::setMaximum(double value) {
    m_maximum = value;
    if (m_value > m_maximum) m_value = m_maximum;
    placeThumb();
}

// The empty click target marks a change made by code, for which applyValue sends no CHANGE.
void Slider::setValue(double value) { applyValue(value, "", ""); }

void Slider::dispose() {
    // The flag also stops an onAddedToStage that still arrives from attaching the slider again.
    m_disposed = true;
    removeEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener::of(this, &Slider::onAddedToStage));
    detach();
    stopDragListening();
}

void Slider::onAddedToStage(rt::Event&) {
    removeEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener::of(this, &Slider::onAddedToStage));
    if (!m_attached && !m_disposed) attach();
}

void Slider::attach() {
    m_attached = true;
    auto& thumb = artChild<rt::Sprite>(*this, "thumb");
    thumb.setButtonMode(true);
    thumb.addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener::of(this, &Slider::onThumbPress));
    addEventListener(rt::Event::REMOVED_FROM_STAGE, rt::Listener::of(this, &Slider::onRemovedFromStage));
}

void Slider::detach() {
    if (auto* thumb = getChildByName("thumb"))
        thumb->removeEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener::of(this, &Slider::onThumbPress));
    removeEventListener(rt::Event::REMOVED_FROM_STAGE, rt::Listener::of(this, &Slider::onRemovedFromStage));
}

void Slider::onRemovedFromStage(rt::Event&) { detach(); }

void Slider::onThumbPress(rt::MouseEvent&) {
    // The drag follows the stage, so it goes on wherever the pointer goes, also off the slider.
    rt::Stage* dragStage = stage();
    if (!dragStage) return;
    // A press during a drag that never saw its release drops the old subscriptions before
    // m_dragStage is overwritten.
    stopDragListening();
    m_dragStage = dragStage;
    m_dragStage->addEventListener(rt::MouseEvent::MOUSE_MOVE, rt::Listener::of(this, &Slider::onStageMove));
    m_dragStage->addEventListener(rt::MouseEvent::MOUSE_UP, rt::Listener::of(this, &Slider::onStageRelease));
}

void Slider::onStageMove(rt::MouseEvent& event) {
    auto& track = artChild<rt::DisplayObject>(*this, "track");
    double x = track.globalToLocal({event.stageX, event.stageY}).x;
    // With a range of 0 to 100 and a track 200 wide, x = 50 gives 25 before snapping; x = -20
    // gives -10, which applyValue raises to 0.
    applyValue(m_minimum + x / trackWidth() * (m_maximum - m_minimum), SliderEventClickTarget::THUMB,
               InteractionInputType::MOUSE);
    send(SliderEvent::THUMB_DRAG, SliderEventClickTarget::THUMB, InteractionInputType::MOUSE);
}

void Slider::onStageRelease(rt::MouseEvent&) {
    stopDragListening();
    send(SliderEvent::THUMB_RELEASE, SliderEventClickTarget::THUMB, InteractionInputType::MOUSE);
    // The release sends CHANGE even when the value did not move, unlike applyValue.
    send(SliderEvent::CHANGE, SliderEventClickTarget::THUMB, InteractionInputType::MOUSE);
}

void Slider::stopDragListening() {
    if (!m_dragStage) return;
    m_dragStage->removeEventListener(rt::MouseEvent::MOUSE_MOVE, rt::Listener::of(this, &Slider::onStageMove));
    m_dragStage->removeEventListener(rt::MouseEvent::MOUSE_UP, rt::Listener::of(this, &Slider::onStageRelease));
    m_dragStage = nullptr;
}

void Slider::applyValue(double value, const std::string& clickTarget, const std::string& triggerEvent) {
    double old = m_value;
    // Clamping comes after snapping because rounding can leave the range: with a step of 40 and a
    // maximum of 100, 100 snaps to 120 and is brought back to 100. The minimum must not exceed the
    // maximum here.
    m_value = std::clamp(snapped(value), m_minimum, m_maximum);
    // Listeners run before the thumb moves. If one sets another value, placeThumb still shows the
    // final one, as it reads m_value afterwards.
    if (m_value != old && !clickTarget.empty()) send(SliderEvent::CHANGE, clickTarget, triggerEvent);
    placeThumb();
}

double Slider::snapped(double value) const {
    // An interval of 0 would divide by zero below, so it means whole numbers, as 1 does.
    if (m_snapInterval == 0 || m_snapInterval == 1) return roundHalfUp(value);
    // Working in whole units of the step's last decimal keeps steps like 0.05 free of binary fractions.
    double scale = std::pow(10.0, decimalDigits(m_snapInterval));
    double step = m_snapInterval * scale;
    // With a step of 0.05, 0.37 becomes 37 hundredths, 37 / 5 = 7.4 rounds to 7, and 7 * 5 / 100
    // gives 0.35. Steps are counted from 0, not from the minimum.
    return roundHalfUp(roundHalfUp(value * scale) / step) * step / scale;
}

void Slider::placeThumb() {
    // An empty range has no thumb position; callers always set the maximum above the minimum.
    if (m_maximum == m_minimum) return;
    double fraction = (m_value - m_minimum) / (m_maximum - m_minimum);
    // A value of 25 in 0 to 100 puts the thumb at 50 on a track 200 wide, and the optional "index"
    // is scaled to 0.25.
    artChild<rt::DisplayObject>(*this, "thumb").setX(trackWidth() * fraction);
    if (auto* index = getChildByName("index")) index->setScaleX(fraction);
}

void Slider::send(const char* type, const std::string& clickTarget, const std::string& triggerEvent) {
    SliderEvent event(type, m_value, clickTarget, triggerEvent);
    dispatchEvent(event);
}

double Slider::trackWidth() const { return artChild<rt::DisplayObject>(*this, "track").width(); }

} // namespace game
