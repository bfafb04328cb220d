/*
 * Runs the baking step as a chain of callbacks. play sets the scene and registers the listeners; a
 * tap on the moving clip leads through two delayed calls to startCatching, and from then on the
 * spawn timer, the bowl's frame tick and the mouse handlers share the same fires. A falling fire
 * is held in m_fireObj, a press moves it to m_currentFire, and the release either counts it as
 * caught or puts it back. The catch count drives the bar and the fades; once it reaches FIRE_NUM,
 * the frame tick waits for the map to empty before it sends the advance.
 */
#include "steps/NewGameStep18.h"

#include "privacy/RandomSource.h"
#include "steps/StepScene.h"
#include "webgame/API.h"
#include "webgame/DataVo.h"
#include "webgame/common/GameType.h"
#include "webgame/interfaces/IChildProgressBar.h"
#include "webgame/utils/ArtChild.h"

#include "runtime/core/Trace.h"
#include "runtime/core/WhileAlive.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/SymbolFactory.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/events/TimerEvent.h"
#include "runtime/run/Runtime.h"
#include "runtime/time/Timeouts.h"
#include "runtime/time/Timer.h"
#include "runtime/time/Tween.h"
#include "runtime/time/TweenManager.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace game {

namespace {
template <class T>
std::shared_ptr<T> sharedChild(const rt::DisplayObjectContainer& container, const std::string& name) {
    return artChild<T>(container, name).template self<T>();
}

// A cast to a reference throws std::bad_cast when the bar is not a display object, so callers get
// no null to check.
rt::DisplayObject& asDisplay(IChildProgressBar& bar) { return dynamic_cast<rt::DisplayObject&>(bar); }
} // namespace

void NewGameStep18::play(std::shared_ptr<rt::MovieClip> mainClip) {
    m_main = std::move(mainClip);
    m_bowl = sharedChild<rt::MovieClip>(*m_main, "bowl");
    m_bowl->gotoAndStop(DataVo::taste());
    auto& food = artChild<rt::DisplayObjectContainer>(*m_bowl, "food");
    m_nowFood = sharedChild<rt::MovieClip>(food, "innerFood");
    m_nowFood->gotoAndStop(DataVo::petNo());
    // The baked look starts fully transparent; caught raises its alpha step by step.
    m_nowFood->setAlpha(0);
    m_oldResourceMC = sharedChild<rt::DisplayObject>(food, "resource");

    // Made here but started in startCatching, so no fire appears during the timing game. The frame
    // and press handlers registered below are active at once and find an empty map until then.
    m_timer = rt::make<rt::Timer>(SPAWN_MS, 0);
    m_eventMap.addListener(m_timer.get(), rt::TimerEvent::TIMER, rt::Listener::of(this, &NewGameStep18::onTimer));
    m_eventMap.addListener(m_bowl.get(), rt::Event::ENTER_FRAME, rt::Listener::of(this, &NewGameStep18::onBowlFrame));
    m_fireObj.clear();
    m_eventMap.addListener(m_main.get(), rt::MouseEvent::MOUSE_DOWN,
                           rt::Listener::of(this, &NewGameStep18::onMainDown));

    rebuildItems();

    auto& bar = artChild<IChildProgressBar>(*m_main, "pb2");
    // The aliasing constructor shares ownership of the display object while pointing at its
    // progress bar interface.
    m_progessBar = std::shared_ptr<IChildProgressBar>(asDisplay(bar).self(), &bar);
    m_progessBar->setTotal(FIRE_NUM);
    m_progessBar->setVisible(false);

    m_mc = sharedChild<rt::MovieClip>(*m_main, "mc");
    auto& moveMC = artChild<rt::Sprite>(*m_mc, "moveMC");
    moveMC.setButtonMode(true);
    moveMC.setMouseChildren(false);
    m_eventMap.addListener(m_mc.get(), rt::MouseEvent::CLICK, rt::Listener::of(this, &NewGameStep18::onMcClick));
}

// In placement order, so that a later topping lies over an earlier one where they overlap. The records' points
// are in the bowl's coordinates, so each topping lands where it was dropped.
void NewGameStep18::rebuildItems() {
    // These point into DataVo's records, so posData must not change before the loop below has
    // finished.
    std::vector<const PosVo*> records;
    for (const auto& [name, record] : DataVo::posData())
        records.push_back(&record);
    // Records with the same index keep the order in which posData lists them.
    std::stable_sort(records.begin(), records.end(),
                     [](const PosVo* a, const PosVo* b) { return a->index < b->index; });
    rt::SymbolFactory* art = rt::Runtime::current()->symbols();
    for (const PosVo* record : records) {
        std::shared_ptr<rt::DisplayObject> item = art ? art->create(record->clzName) : nullptr;
        // Missing art costs one topping and a trace line; the step goes on with the rest.
        if (!item) {
            rt::trace("[NewGameStep18] no art for the topping " + record->name + ": " + record->clzName);
            continue;
        }
        item->setName(record->name);
        item->setX(record->pt.x);
        item->setY(record->pt.y);
        item->setScaleX(record->scaleX);
        item->setScaleY(record->scaleY);
        item->setRotation(record->rotation);
        item->setColorTransform(record->ctf);
        item->setFilters(record->filter);
        item->setAlpha(1);
        m_bowl->addChild(item);
        // caught fades what this map holds, so a topping has to be entered here as well as added
        // to the bowl.
        m_otherFoodObj[item->name()] = item;
    }
}

// --- the timing game ---

void NewGameStep18::onMcClick(rt::Event&) {
    // One check at a time: taps during the wait would only stack further checks of the same position.
    if (m_timeout) return;
    m_mc->stop();
    m_timeout = rt::setTimeout(rt::whileAlive(*this, &NewGameStep18::checkTiming), TIMING_DELAY_MS);
}

void NewGameStep18::checkTiming() {
    // Cleared first: after a miss, onMcClick must find 0 here or it would ignore further taps.
    m_timeout = 0;
    if (!m_mc->stage()) return;
    auto& moveMC = artChild<rt::DisplayObject>(*m_mc, "moveMC");
    auto& target = artChild<rt::DisplayObject>(*m_mc, "bowl");
    rt::Point p = moveMC.localToGlobal({0, 0});
    // A success needs the moving part's origin to lie inside the target's bounding box and also on
    // the moving part's own drawn shape. A miss sets the clip going again for another try.
    if (!target.hitTestPoint(p.x, p.y, rt::HitMode::Box) || !moveMC.hitTestPoint(p.x, p.y, rt::HitMode::Shape)) {
        m_mc->play();
        return;
    }
    m_eventMap.removeListener(m_mc.get(), rt::MouseEvent::CLICK, rt::Listener::of(this, &NewGameStep18::onMcClick));
    // The click listener is gone by now, so the second wait can reuse m_timeout, and dispose
    // cancels whichever wait is pending.
    m_timeout = rt::setTimeout(rt::whileAlive(*this, &NewGameStep18::startCatching), TIMING_DELAY_MS);
}

void NewGameStep18::startCatching() {
    m_timeout = 0;
    m_mc->setVisible(false);
    m_progessBar->setVisible(true);
    m_progessBar->setCurrentValue(0);
    rt::DisplayObject& bar = asDisplay(*m_progessBar);
    bar.setAlpha(0);
    rt::Tween::to(bar.self(), BAR_FADE_SECONDS, {{"alpha", 1}});
    m_timer->start();
}

// --- the fires ---

rt::Point NewGameStep18::stageMiddle() const {
    const rt::Stage& stage = rt::Runtime::current()->stage();
    return m_main->globalToLocal({stage.stageWidth() / 2.0, stage.stageHeight() / 2.0});
}

// Even odds for either lane, then a uniform place in it. The lanes were laid out for a scene wider than the stage,
// so each is cut to the band of the stage in which the whole fire stands at least EDGE_MARGIN from the side edges.
double NewGameStep18::randomLaneX(const rt::DisplayObject& fire) const {
    RandomSource& random = RandomSource::current();
    const bool left = random.next() < 0.5;
    const rt::Stage& stage = rt::Runtime::current()->stage();
    const rt::Rectangle body = fire.getBounds(&stage);
    const double origin = fire.localToGlobal({0, 0}).x;
    // The origin need not be the middle of the art, so each side gets its own allowance. With a
    // stage 1000 wide and a fire reaching 40 to both sides of its origin, lowest is 24 + 40 = 64
    // and highest is 1000 - 24 - 40 = 936.
    const double lowest = EDGE_MARGIN + (origin - body.left());
    // std::clamp requires its lower bound not to exceed the upper one; the max keeps that true
    // even for a fire too wide for the band.
    const double highest = std::max(lowest, stage.stageWidth() - EDGE_MARGIN - (body.right() - origin));
    const double middle = stage.stageWidth() / 2.0;
    // In the same example the middle is 500, so the left lane of -30 to 162 becomes 64 to 162 and
    // the right lane of 865 to 1030 becomes 865 to 936. A lane wholly outside the band shrinks to
    // a single x at its edge.
    const double from = std::clamp(middle + (left ? LEFT_LANE_FROM : RIGHT_LANE_FROM), lowest, highest);
    const double to = std::clamp(middle + (left ? LEFT_LANE_TO : RIGHT_LANE_TO), lowest, highest);
    return m_main->globalToLocal({from + random.next() * (to - from), 0}).x;
}

void NewGameStep18::onTimer(rt::Event&) {
    rt::SymbolFactory* art = rt::Runtime::current()->symbols();
    auto fire = std::dynamic_pointer_cast<rt::Sprite>(art ? art->create("Fire") : nullptr);
    if (!fire) throw std::runtime_error("art: no symbol \"Fire\"");
    fire->setButtonMode(true);
    // With its children out of mouse handling, the fire itself is the event target, which is what
    // onMainDown compares with the map's entries.
    fire->setMouseChildren(false);
    fire->setScaleX(FIRE_SCALE);
    fire->setScaleY(FIRE_SCALE);
    fire->setY(stageMiddle().y + FIRE_Y);
    // Objects made by code have no instance name; each fire gets its own, under which the map keeps it.
    fire->setName("fire" + std::to_string(++m_firesMade));
    m_main->addChild(fire);
    // Placed once on the main clip, where its size on the stage is known.
    fire->setX(randomLaneX(*fire));
    m_fireObj[fire->name()] = fire;
}

void NewGameStep18::onBowlFrame(rt::Event&) {
    // Read before the loop, so the advance comes on a tick after the one that removed the last
    // fire.
    const bool wasEmpty = m_fireObj.empty();
    const double goneAt = stageMiddle().y + RUN_LINE;
    for (auto it = m_fireObj.begin(); it != m_fireObj.end();) {
        rt::Sprite& fire = *it->second;
        fire.setY(fire.y() + RUN_GAP);
        // From FIRE_Y to RUN_LINE is 950 units, so at RUN_GAP per tick an untouched fire lasts
        // about 95 ticks.
        if (fire.y() < goneAt) {
            ++it;
            continue;
        }
        if (auto* parent = fire.parent()) parent->removeChild(&fire);
        it = m_fireObj.erase(it);
    }
    if (m_catchIndex < FIRE_NUM || !wasEmpty) return;
    // Unsubscribed before the send, so no further tick can send a second advance.
    m_eventMap.removeListener(m_bowl.get(), rt::Event::ENTER_FRAME,
                              rt::Listener::of(this, &NewGameStep18::onBowlFrame));
    // NOTE: the sequencer disposes of this step inside the send; nothing may follow it here.
    API::eventListener().send(GameType::NEXT_GAME);
}

void NewGameStep18::onMainDown(rt::Event& event) {
    auto it = std::find_if(m_fireObj.begin(), m_fireObj.end(),
                           [&](const auto& entry) { return entry.second.get() == event.target(); });
    if (it == m_fireObj.end()) return;
    m_currentFire = it->second;
    // Out of the map, the fire is neither moved nor removed by onBowlFrame while it is being
    // dragged.
    m_fireObj.erase(it);
    m_currentFire->startDrag(true);
    m_eventMap.addListener(m_main.get(), rt::MouseEvent::MOUSE_UP, rt::Listener::of(this, &NewGameStep18::onMainUp));
}

void NewGameStep18::onMainUp(rt::Event&) {
    m_eventMap.removeListener(m_main.get(), rt::MouseEvent::MOUSE_UP, rt::Listener::of(this, &NewGameStep18::onMainUp));
    std::shared_ptr<rt::Sprite> fire = std::move(m_currentFire);
    m_currentFire.reset();
    if (!fire) return;
    rt::Point p = fire->localToGlobal({0, 0});
    fire->stopDrag();
    // The fire's origin decides, not its outline: it must lie on the bowl's drawn shape.
    if (m_bowl->hitTestPoint(p.x, p.y, rt::HitMode::Shape))
        caught(fire);
    else
        m_fireObj[fire->name()] = fire; // it falls on from where it was let go
    // After the last catch needed, no fire is spawned and none can be picked up. Those still in
    // the map fall on, and onBowlFrame ends the step when they are gone.
    if (m_catchIndex < FIRE_NUM) return;
    m_timer->stop();
    m_eventMap.removeListener(m_main.get(), rt::MouseEvent::MOUSE_DOWN,
                              rt::Listener::of(this, &NewGameStep18::onMainDown));
}

void NewGameStep18::caught(const std::shared_ptr<rt::Sprite>& fire) {
    m_catchIndex += 1;
    m_progessBar->setCurrentValue(m_progessBar->currentValue() + 1);
    // The end handler holds the fire weakly, so it does not itself keep the fire alive.
    std::weak_ptr<rt::Sprite> weakFire = fire;
    rt::Tween::to(fire, CATCH_FADE_SECONDS, {{"alpha", 0}}, rt::Easing::linear, [weakFire] {
        auto gone = weakFire.lock();
        if (gone && gone->parent()) gone->parent()->removeChild(gone.get());
    });
    // The cast avoids integer division, which would give 0 until the last catch. After the 5th of
    // 15 catches baked is about 0.33, so the baked look heads for 0.33 and the raw look for 0.67;
    // the 15th gives 1 and 0.
    const double baked = static_cast<double>(m_catchIndex) / FIRE_NUM;
    fadeTo(m_nowFood, baked);
    for (const auto& [name, item] : m_otherFoodObj)
        fadeTo(item, 1 - baked);
    fadeTo(m_oldResourceMC, 1 - baked);
}

// A fade of a later catch replaces the one still running, so each look moves straight to its newest alpha.
void NewGameStep18::fadeTo(const std::shared_ptr<rt::DisplayObject>& object, double alpha) {
    rt::killTweensOf(object.get());
    rt::Tween::to(object, CATCH_FADE_SECONDS, {{"alpha", alpha}});
}

// Can run at any stage of the step, even before play has made the timer, hence the checks. The
// pending wait is cancelled explicitly because whileAlive guards only against a destroyed step,
// not one disposed of but still held.
void NewGameStep18::dispose() {
    m_eventMap.removeAllListener();
    if (m_timer) m_timer->stop();
    if (m_timeout) rt::clearTimeout(m_timeout);
    m_timeout = 0;
    if (m_currentFire) m_currentFire->stopDrag();
}

} // namespace game
