#pragma once

#include "webgame/interfaces/IDispose.h"
#include "webgame/utils/EventMap.h"

#include "runtime/core/Object.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
class Event;
class MovieClip;
class Sprite;
} // namespace rt

namespace game {

// The cupboard search: doors ("setDoor") open on a tap, one at a time; goods ("g_<n>") can be tapped; the shopping
// list (the show container, a page per frame) holds the wanted entries ("s_<n>"), and the desk container the items
// ("d_<n>") that appear for each good found. A good whose entry is on the current page is right: it goes, its entry
// is ticked off and its desk item appears; any other good is wrong. Effects, cook poses and sounds answer each tap.
// When every entry of a page is ticked off (after the desk items have appeared) the list turns to its next page;
// after the last page the good-job menu is asked for (SHOW_MENU with 1). Make it with rt::make: frame hooks and
// tweens hold it weakly.
class FindThingsHelp : public rt::Object, public IDispose {
public:
    // Where the effects of a tap are shown.
    static constexpr double EFFECT_X = 512;
    static constexpr double EFFECT_Y = 340;
    // How far a desk item drops into place, and for how long.
    static constexpr double DROP_DISTANCE = 100;
    static constexpr double DROP_SECONDS = 0.3;
    // Desk items with more frames than this play an animation instead of dropping in.
    static constexpr int ANIMATED_ITEM_FRAMES = 5;

    // Records the three containers and shows the list's first page.
    void setFetchData(std::shared_ptr<rt::DisplayObjectContainer> goodContainer,
                      std::shared_ptr<rt::DisplayObjectContainer> deskContainer,
                      std::shared_ptr<rt::MovieClip> showContainer);
    // The desk container's enabled flag to apply at start (false unless set).
    void setDeskContainerEnabeld(bool enabled) { m_deskEnabled = enabled; }
    // Makes the whole desk ignore the pointer.
    void setDeskContainerEnabled();
    // Names a door of the goods container and the sound that it plays when tapped.
    void setDoor(const std::string& doorName, const std::string& soundName) { m_doorObj[doorName] = soundName; }
    // Arms the goods and the doors and hides the desk items.
    void start();
    // Removes every subscription and lets go of the containers.
    void dispose() override;

    std::string typeName() const override { return "FindThingsHelp"; }

private:
    void armGoods();
    void armDoors();
    void hideDeskItems();
    void onDoorClick(rt::Event& event);
    void closePreviousDoor();
    void openDoor(rt::MovieClip& door);
    void onGoodClick(rt::Event& event);
    void wrongGood();
    void rightGood(rt::DisplayObject& good, rt::DisplayObject& entry);
    void revealDeskItem(rt::MovieClip& item);
    void deskItemShown();
    void completionCheck();
    static bool tickedOff(const rt::DisplayObject& entry);
    static void tickOff(rt::DisplayObject& entry);
    // A clip's enabled flag governs only its button-like behaviour, which here is the hand cursor.
    static void setEnabledFlag(rt::DisplayObject& object, bool enabled);
    static void sendEffect(const std::string& effectName, const std::string& musicName);

    std::map<std::string, std::string> m_doorObj;
    std::shared_ptr<rt::DisplayObjectContainer> m_goodContainer;
    std::shared_ptr<rt::DisplayObjectContainer> m_deskContainer;
    std::shared_ptr<rt::MovieClip> m_showContainer;
    std::weak_ptr<rt::MovieClip> m_preDoorMC;
    bool m_deskEnabled = false;
    // Desk items still appearing: the list waits for them before it turns a page or asks for the menu.
    int m_appearing = 0;
    EventMap m_eventMap;
};

} // namespace game
