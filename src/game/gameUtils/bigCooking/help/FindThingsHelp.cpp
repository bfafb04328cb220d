/*
 * Joins three containers through child names: the text after "g_" in a tapped good's name picks
 * the "s_" entry in the list and the "d_" item on the desk. setFetchData and the setDoor calls
 * must come before start, which subscribes to the goods and doors known by then. A right tap hides
 * the good and ticks its entry at once, but the page turn waits until the desk item's tween or
 * frame script reports to deskItemShown. Progress is kept in no list of its own: completionCheck
 * reads it back from the visibility of the entries.
 */
#include "gameUtils/bigCooking/help/FindThingsHelp.h"

#include "webgame/API.h"
#include "webgame/common/GameType.h"
#include "webgame/common/MusicController.h"
#include "webgame/common/MusicNameDefined.h"
#include "webgame/commonLink/BoyBody.h"
#include "webgame/dataVo/EffectParamVo.h"
#include "webgame/handler/HandlerAction.h"
#include "webgame/utils/FrameUtils.h"

#include "runtime/core/Trace.h"
#include "runtime/core/Value.h"
#include "runtime/core/WhileAlive.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/time/Tween.h"

#include <stdexcept>

namespace game {

namespace {
// Searching backwards from position 0 can match only at the very start, so "bg_1" does not pass
// for "g_".
bool hasPrefix(const std::string& name, const std::string& prefix) { return name.rfind(prefix, 0) == 0; }

// The clips of a container whose names begin with the prefix, in child order.
std::vector<rt::MovieClip*> clipsOf(const rt::DisplayObjectContainer& container, const std::string& prefix) {
    // The pointers are borrowed: the container owns the clips, so use the result at once and don't
    // store it.
    std::vector<rt::MovieClip*> clips;
    for (const auto& child : container.children())
        if (auto* clip = dynamic_cast<rt::MovieClip*>(child.get()); clip && hasPrefix(clip->name(), prefix))
            clips.push_back(clip);
    return clips;
}
} // namespace

void FindThingsHelp::setFetchData(std::shared_ptr<rt::DisplayObjectContainer> goodContainer,
                                  std::shared_ptr<rt::DisplayObjectContainer> deskContainer,
                                  std::shared_ptr<rt::MovieClip> showContainer) {
    m_goodContainer = std::move(goodContainer);
    m_deskContainer = std::move(deskContainer);
    m_showContainer = std::move(showContainer);
    m_showContainer->gotoAndStop(1);
}

// Separate from the flag applied in start, which governs only the hand cursor. Before setFetchData
// this does nothing.
void FindThingsHelp::setDeskContainerEnabled() {
    if (!m_deskContainer) return;
    m_deskContainer->setMouseEnabled(false);
    m_deskContainer->setMouseChildren(false);
}

void FindThingsHelp::setEnabledFlag(rt::DisplayObject& object, bool enabled) {
    if (auto* sprite = dynamic_cast<rt::Sprite*>(&object)) sprite->setUseHandCursor(enabled);
}

// Call it once per scene: hideDeskItems moves short items up from where they stand, so a second
// run would leave them 100 too high after their drop.
void FindThingsHelp::start() {
    armGoods();
    armDoors();
    hideDeskItems();
    setEnabledFlag(*m_deskContainer, m_deskEnabled);
}

void FindThingsHelp::armGoods() {
    for (rt::MovieClip* good : clipsOf(*m_goodContainer, "g_")) {
        good->setMouseChildren(false);
        good->setButtonMode(true);
        m_eventMap.addListener(good, rt::MouseEvent::CLICK, rt::Listener::of(this, &FindThingsHelp::onGoodClick));
    }
}

void FindThingsHelp::armDoors() {
    for (const auto& [doorName, sound] : m_doorObj) {
        auto* door = m_goodContainer->getChildByNameAs<rt::MovieClip>(doorName);
        rt::trace("doorMC: " + doorName);
        if (!door) continue;
        if (!door->mouseEnabled()) {
            rt::trace("doorMC's mouseEnabled false" + doorName);
            // openDoor switches the pointer off for an open door; without this a door left open
            // earlier would be shut here yet never get a click.
            door->setMouseEnabled(true);
        }
        door->gotoAndStop(1);
        door->setButtonMode(true);
        door->setMouseChildren(false);
        m_eventMap.addListener(door, rt::MouseEvent::CLICK, rt::Listener::of(this, &FindThingsHelp::onDoorClick));
    }
}

void FindThingsHelp::hideDeskItems() {
    for (rt::MovieClip* item : clipsOf(*m_deskContainer, "d_")) {
        item->setVisible(false);
        setEnabledFlag(*item, false);
        // With 6 frames or more the item waits on frame 1 for its animation. With 5 or fewer, one
        // placed at y 300 waits at 200, and revealDeskItem tweens it back to 300.
        if (item->totalFrames() > ANIMATED_ITEM_FRAMES) {
            item->gotoAndStop(1);
        } else {
            // Waits above its place, faint, to drop in when found.
            item->setAlpha(0.1);
            item->setY(item->y() - DROP_DISTANCE);
        }
    }
}

void FindThingsHelp::onDoorClick(rt::Event& event) {
    auto* door = event.currentTargetAs<rt::MovieClip>();
    if (!door) return;
    // This must run before openDoor, which overwrites m_preDoorMC with the new door.
    closePreviousDoor();
    openDoor(*door);
    if (auto sound = m_doorObj.find(door->name()); sound != m_doorObj.end())
        MusicController::getInstance().playSound(sound->second, 1);
}

void FindThingsHelp::closePreviousDoor() {
    auto previous = m_preDoorMC.lock();
    if (!previous) return;
    // The second half of a door's timeline closes it; back on frame 1 it is shut.
    previous->play();
    std::weak_ptr<rt::MovieClip> weakDoor = previous;
    // The hook holds the door weakly, so waiting for the end of the timeline does not keep a
    // removed door alive.
    FrameUtils::frameHandler(*previous, previous->totalFrames() - 1, HandlerAction::make([weakDoor] {
        if (auto door = weakDoor.lock()) door->gotoAndStop(1);
    }));
    // Undoes the switch-off made when the door stood open, so that it can be tapped again even
    // while it is closing.
    previous->setMouseEnabled(true);
}

void FindThingsHelp::openDoor(rt::MovieClip& door) {
    auto shared = door.self<rt::MovieClip>();
    m_preDoorMC = shared;
    // Starting from frame 1 also covers a second tap on a door that is still opening: it begins
    // again and still stops at its middle, being the latest door.
    door.gotoAndPlay(1);
    std::weak_ptr<rt::MovieClip> weakDoor = shared;
    // The division rounds down: a door of 41 frames is stopped by the hook for 20.
    FrameUtils::frameHandler(door, door.totalFrames() / 2,
                             HandlerAction::make(rt::whileAlive(*this, [weakDoor](FindThingsHelp& self) {
                                 auto opened = weakDoor.lock();
                                 // A door that another door's tap began to close before it was fully open closes on;
                                 // only the latest door stays open.
                                 if (!opened || self.m_preDoorMC.lock() != opened) return;
                                 opened->stop();
                                 // An open door takes no taps, so it shuts only when another door
                                 // is tapped and closePreviousDoor runs.
                                 opened->setMouseEnabled(false);
                             })));
}

void FindThingsHelp::onGoodClick(rt::Event& event) {
    auto* good = event.currentTargetAs<rt::DisplayObject>();
    if (!good || !m_showContainer) return;
    std::string index = good->name();
    if (auto at = index.find("g_"); at != std::string::npos) index.erase(at, 2);
    // The number serves only as a test that turns away a name such as "g_0". The look-ups below
    // use the text itself, so "g_07" needs "s_07" and "d_07".
    if (rt::Value(index).toInt32() == 0) {
        rt::trace("[FindThins],this has error");
        return;
    }
    rt::DisplayObject* entry = m_showContainer->getChildByName("s_" + index);
    if (!entry) {
        wrongGood();
        return;
    }
    rightGood(*good, *entry);
    auto* item = m_deskContainer->getChildByNameAs<rt::MovieClip>("d_" + index);
    // A right good without its desk item is a fault of the scene's set-up; the runtime logs it and play goes on.
    if (!item) throw std::runtime_error("配置错误 :" + index);
    revealDeskItem(*item);
}

// The goal point is fixed, so the effect goes to the same spot wherever the tap fell.
void FindThingsHelp::sendEffect(const std::string& effectName, const std::string& musicName) {
    auto effect = rt::make<EffectParamVo>();
    effect->effectName = effectName;
    effect->musicName = musicName;
    effect->goalPt = rt::Point{EFFECT_X, EFFECT_Y};
    API::eventListener().send(GameType::EFFECT, rt::Value(effect));
}

// Changes nothing in the containers, so the same good can be tapped again and may be right on a
// later page.
void FindThingsHelp::wrongGood() {
    sendEffect("selectFailEffect", "failMusic");
    API::eventListener().send(GameType::SELECT_GOOD, BoyBody::TYPE_ERROR);
    MusicController::getInstance().playSound(MusicNameDefined::DOOR_FETCH_FAIL, 1);
}

void FindThingsHelp::rightGood(rt::DisplayObject& good, rt::DisplayObject& entry) {
    MusicController::getInstance().playSound(MusicNameDefined::DOOR_FETCH_SUCESS, 1);
    // An invisible clip gets no clicks, so a found good cannot be counted twice.
    good.setVisible(false);
    sendEffect("sucessEffect", "sucessMusic");
    API::eventListener().send(GameType::SELECT_GOOD, BoyBody::TYPE_SUCESS);
    tickOff(entry);
}

// Hides the entry's "mc" child if it has one, otherwise the whole entry. tickedOff must make the
// same choice, or a page would never count as complete.
void FindThingsHelp::tickOff(rt::DisplayObject& entry) {
    auto* container = dynamic_cast<rt::DisplayObjectContainer*>(&entry);
    rt::DisplayObject* mark = container ? container->getChildByName("mc") : nullptr;
    (mark ? *mark : entry).setVisible(false);
}

bool FindThingsHelp::tickedOff(const rt::DisplayObject& entry) {
    auto* container = dynamic_cast<const rt::DisplayObjectContainer*>(&entry);
    const rt::DisplayObject* mark = container ? container->getChildByName("mc") : nullptr;
    return !(mark ? *mark : entry).visible();
}

void FindThingsHelp::revealDeskItem(rt::MovieClip& item) {
    item.setVisible(true);
    // Counted before the animation starts. With two items under way the count is 2: the first to
    // finish leaves 1 and nothing happens, the second leaves 0 and the page is checked.
    ++m_appearing;
    auto done = rt::whileAlive(*this, [](FindThingsHelp& self) { self.deskItemShown(); });
    int frames = item.totalFrames();
    if (frames > ANIMATED_ITEM_FRAMES) {
        std::weak_ptr<rt::MovieClip> weakItem = item.self<rt::MovieClip>();
        // The script is stored on the item, so a strong pointer would make the item own itself.
        // Stopping it keeps the animation from looping and reporting again.
        item.setFrameScript(frames - 1, [weakItem, done] {
            if (auto shown = weakItem.lock()) shown->stop();
            done();
        });
        item.gotoAndPlay(1);
        return;
    }
    rt::Tween::to(item.self(), DROP_SECONDS, {{"y", item.y() + DROP_DISTANCE}, {"alpha", 1}}, rt::Easing::linear, done);
}

void FindThingsHelp::deskItemShown() {
    if (--m_appearing > 0) return;
    m_appearing = 0;
    completionCheck();
}

void FindThingsHelp::completionCheck() {
    // An animation still running at dispose can report afterwards; the released list ends the
    // matter here.
    if (!m_showContainer) return;
    // One visible entry is enough to keep the page. A page without "s_" clips counts as complete.
    for (rt::MovieClip* entry : clipsOf(*m_showContainer, "s_"))
        if (!tickedOff(*entry)) return;
    // A list of three frames turns from 1 to 2 and from 2 to 3; completing frame 3 asks for the
    // menu.
    if (m_showContainer->currentFrame() < m_showContainer->totalFrames())
        m_showContainer->nextFrame();
    else
        API::eventListener().send(GameType::SHOW_MENU, 1);
}

void FindThingsHelp::dispose() {
    // Running tweens and frame hooks are not cancelled here; they find the containers gone or the
    // helper dead.
    m_eventMap.removeAllListener();
    m_goodContainer.reset();
    m_deskContainer.reset();
    m_showContainer.reset();
    m_preDoorMC.reset();
}

} // namespace game
