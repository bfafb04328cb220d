/*
 * Plays a small search game on a made-up kitchen and checks what becomes of the clips and what
 * goes out on the event bus. SetUp hands the goods, the desk, the list and two doors to the
 * search, and each test then calls start before it taps. A tap on a good leads to a pair of bus
 * events, which the recorder keeps as text; a right good also ticks its entry and brings its desk
 * item. Tests step time by hand, in milliseconds or frames, to look at the moments between a tap,
 * the item's arrival and the turn of the page.
 */
#include "gameUtils/bigCooking/help/FindThingsHelp.h"

#include "game/webgame/ShellArt.h"
#include "webgame/common/GameType.h"
#include "webgame/common/MusicController.h"
#include "webgame/dataVo/EffectParamVo.h"

#include "runtime/display/MovieClip.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

// The kitchen: goods g_1 to g_4, g_9 (on no list), g_x and g_0 (bad names) in a row at y 100 and the doors
// doorA, doorB (ten frames each) at y 300; the list at x 800 with page 1 (s_1 with an inner tick "mc", s_2) and
// page 2 (s_3, s_4); the desk at y 550 with d_1 (six frames), d_2 and d_3 (five frames) and no d_4.
const char* kKitchenArt = R"(
  {"name": "Box", "kind": "shape", "draw": [{"fill": "#66AA33", "rect": [-20, -20, 40, 40]}]},
  {"name": "DoorFace", "kind": "shape", "draw": [{"fill": "#AA7744", "rect": [-30, -30, 60, 60]}]},
  {"name": "Good", "kind": "clip", "layers": [{"keys": [{"frame": 1, "symbol": "Box"}]}]},
  {"name": "Door", "kind": "clip", "frames": 10, "layers": [{"keys": [{"frame": 1, "symbol": "DoorFace"}]}]},
  {"name": "Goods", "kind": "sprite", "children": [
     {"symbol": "Good", "name": "g_1", "x": 100, "y": 100}, {"symbol": "Good", "name": "g_2", "x": 200, "y": 100},
     {"symbol": "Good", "name": "g_3", "x": 300, "y": 100}, {"symbol": "Good", "name": "g_4", "x": 400, "y": 100},
     {"symbol": "Good", "name": "g_9", "x": 500, "y": 100}, {"symbol": "Good", "name": "g_x", "x": 600, "y": 100},
     {"symbol": "Good", "name": "g_0", "x": 700, "y": 100},
     {"symbol": "Door", "name": "doorA", "x": 100, "y": 300}, {"symbol": "Door", "name": "doorB", "x": 300, "y": 300}]},
  {"name": "EntryMarked", "kind": "clip", "layers": [
     {"keys": [{"frame": 1, "symbol": "Box"}]}, {"keys": [{"frame": 1, "symbol": "Good", "name": "mc"}]}]},
  {"name": "EntryPlain", "kind": "clip", "layers": [{"keys": [{"frame": 1, "symbol": "Box"}]}]},
  {"name": "Show", "kind": "clip", "frames": 2, "layers": [
     {"keys": [{"frame": 1, "symbol": "EntryMarked", "name": "s_1", "y": 100}, {"frame": 2, "empty": true}]},
     {"keys": [{"frame": 1, "symbol": "EntryPlain", "name": "s_2", "y": 200}, {"frame": 2, "empty": true}]},
     {"keys": [{"frame": 2, "symbol": "EntryPlain", "name": "s_3", "y": 100}]},
     {"keys": [{"frame": 2, "symbol": "EntryPlain", "name": "s_4", "y": 200}]}]},
  {"name": "Item5", "kind": "clip", "frames": 5, "layers": [{"keys": [{"frame": 1, "symbol": "Box"}]}]},
  {"name": "Item6", "kind": "clip", "frames": 6, "layers": [{"keys": [{"frame": 1, "symbol": "Box"}]}]},
  {"name": "Desk", "kind": "sprite", "children": [
     {"symbol": "Item6", "name": "d_1", "x": 100}, {"symbol": "Item5", "name": "d_2", "x": 200},
     {"symbol": "Item5", "name": "d_3", "x": 300}]}
)";

// Records the bus events of the search: EFFECT as "EFFECT:name/music@x,y", the others as "TYPE:data".
struct SearchBus {
    // The handlers keep this pointer and append to the one list, so the recorder must stay where
    // it is while events can reach it. Sharing the list also keeps the order in which events of
    // different types were sent.
    SearchBus() {
        for (const char* type : {GameType::EFFECT, GameType::SELECT_GOOD, GameType::SHOW_MENU})
            API::eventListener().add(type,
                                     BusEventListener::handler([this](BusEvent& e) { lines.push_back(describe(e)); }));
    }
    static std::string describe(const BusEvent& e) {
        // The payload decides the form, not the event type: data that is no EffectParamVo is
        // written as plain text, as in "SELECT_GOOD:2".
        auto effect = e.data.as<EffectParamVo>();
        if (!effect) return e.type() + ":" + e.data.toText();
        // An effect without a goal point shows "-" after the @, so a missing point reads as a
        // mismatch and is not dereferenced.
        std::string at =
            effect->goalPt ? rt::Value(effect->goalPt->x).toText() + "," + rt::Value(effect->goalPt->y).toText() : "-";
        return e.type() + ":" + effect->effectName + "/" + effect->musicName.value_or("-") + "@" + at;
    }
    // Empties the list as it hands it over, so each check sees just the events since the last
    // take.
    std::vector<std::string> take() { return std::exchange(lines, {}); }
    std::vector<std::string> lines;
};

// Compared as whole vectors: the effect must come first, then the selection, and a third event
// would fail the test.
const std::vector<std::string> kWrong = {"EFFECT:selectFailEffect/failMusic@512,340", "SELECT_GOOD:2"};
const std::vector<std::string> kRight = {"EFFECT:sucessEffect/sucessMusic@512,340", "SELECT_GOOD:3"};

struct FindThingsHelpTest : ::testing::Test {
    // Comes before the sprites because members are built in order of declaration and the next
    // three are placed out of this art.
    test::ShellArt art{kKitchenArt, {"fetchFail", "fetchSucess", "creak", "squeak"}};
    std::shared_ptr<rt::Sprite> goods = art.place<rt::Sprite>("Goods");
    std::shared_ptr<rt::Sprite> desk = art.place<rt::Sprite>("Desk", 0, 550);
    std::shared_ptr<rt::MovieClip> show = art.place<rt::MovieClip>("Show", 800, 0);
    std::shared_ptr<FindThingsHelp> search = rt::make<FindThingsHelp>();
    SearchBus bus;

    void SetUp() override {
        ASSERT_TRUE(goods && desk && show);
        search->setFetchData(goods, desk, show);
        search->setDoor("doorA", "creak");
        search->setDoor("doorB", "squeak");
    }
    template <class T = rt::MovieClip> T& child(rt::DisplayObjectContainer& container, const std::string& name) {
        auto* found = container.getChildByNameAs<T>(name);
        EXPECT_TRUE(found) << name;
        return *found;
    }
    rt::MovieClip& good(const std::string& name) { return child(*goods, name); }
    rt::MovieClip& item(const std::string& name) { return child(*desk, name); }
    rt::MovieClip& door(const std::string& name) { return child(*goods, name); }
    // Clicks the stage at the clip's own origin instead of sending it an event, so a clip that
    // takes no mouse input can ignore it. The shapes are drawn around their origin (the box spans
    // -20 to 20), so the point lies inside them.
    void tap(const std::string& name) {
        rt::Point at = goods->getChildByName(name)->localToGlobal({0, 0});
        art.runtime.click(at.x, at.y);
    }
    bool playing(const std::string& sound) { return MusicController::getInstance().isActive(sound); }
    // Finds both goods of page 1 and waits for their desk items.
    void findFirstPage() {
        tap("g_1");
        tap("g_2");
        // Longer than the 0.3 s drop of d_2 and the few frames of d_1, so page 2 is showing
        // afterwards. The events of page 1 are then thrown away, and the caller's next take starts
        // clean.
        art.runtime.advanceTime(400);
        bus.take();
    }
};

TEST_F(FindThingsHelpTest, StartArmsGoodsAndDoorsAndHidesTheDeskItems) {
    // Two faults of the set-up made on purpose: a door that takes no mouse input, which start must
    // report and switch on again, and a door name that the kitchen does not have.
    door("doorB").setMouseEnabled(false);
    search->setDoor("doorZ", "creak");
    search->start();
    EXPECT_EQ(show->currentFrame(), 1);
    EXPECT_FALSE(show->isPlaying());
    EXPECT_TRUE(good("g_1").buttonMode());
    EXPECT_FALSE(good("g_1").mouseChildren());
    for (const char* name : {"doorA", "doorB"}) {
        EXPECT_EQ(door(name).currentFrame(), 1) << name;
        EXPECT_FALSE(door(name).isPlaying()) << name;
        EXPECT_TRUE(door(name).mouseEnabled() && door(name).buttonMode() && !door(name).mouseChildren()) << name;
    }
    EXPECT_TRUE(art.runtime.log().contains("doorMC: doorZ")); // named but absent: skipped
    EXPECT_TRUE(art.runtime.log().contains("doorMC's mouseEnabled falsedoorB"));

    // An animated item waits on its first frame; a plain one waits faint, 100 units above its place.
    EXPECT_FALSE(item("d_1").visible());
    // The frame count tells the two kinds of item apart: d_1 with six frames is animated, while
    // d_2 with five still counts as plain.
    EXPECT_EQ(item("d_1").currentFrame(), 1);
    EXPECT_FALSE(item("d_1").isPlaying());
    EXPECT_FALSE(item("d_2").visible());
    EXPECT_DOUBLE_EQ(item("d_2").alpha(), 0.1);
    // Measured inside the desk, where d_2 belongs at y 0, so the desk's own 550 plays no part.
    EXPECT_EQ(item("d_2").y(), -100);
    EXPECT_EQ(item("d_1").alpha(), 1);
}

// The name g_9 is well formed but its number is on no list. The good stays visible after a miss,
// and the second round shows that it can still be tapped and that the sound starts afresh.
TEST_F(FindThingsHelpTest, AWrongGoodFailsEveryTimeItIsTapped) {
    search->start();
    for (int attempt = 0; attempt < 2; ++attempt) {
        tap("g_9");
        EXPECT_EQ(bus.take(), kWrong);
        EXPECT_TRUE(playing("fetchFail"));
        EXPECT_TRUE(good("g_9").visible());
        art.runtime.advanceTime(300); // the sound ends
        EXPECT_FALSE(playing("fetchFail"));
    }
}

TEST_F(FindThingsHelpTest, GoodsWithBadNamesAreLoggedAndIgnored) {
    search->start();
    for (const char* name : {"g_x", "g_0"}) {
        // Cleared for each name, or the message for g_x would also satisfy the check for g_0.
        art.runtime.log().clear();
        tap(name);
        EXPECT_TRUE(art.runtime.log().contains("[FindThins],this has error")) << name;
        EXPECT_TRUE(bus.lines.empty()) << name;
        EXPECT_TRUE(good(name).visible());
    }
}

TEST_F(FindThingsHelpTest, ARightGoodTicksItsEntryAndBringsItsDeskItem) {
    search->start();
    tap("g_1");
    EXPECT_EQ(bus.take(), kRight);
    EXPECT_TRUE(playing("fetchSucess"));
    EXPECT_FALSE(good("g_1").visible());
    rt::MovieClip& entry = child(*show, "s_1");
    EXPECT_TRUE(entry.visible()); // its inner tick goes instead
    EXPECT_FALSE(child<rt::DisplayObject>(entry, "mc").visible());
    EXPECT_TRUE(item("d_1").visible());
    // From frame 1, five steps reach frame 6, the last one, where the item must stop instead of
    // looping.
    art.runtime.advanceFrames(5);
    EXPECT_EQ(item("d_1").currentFrame(), 6);
    EXPECT_FALSE(item("d_1").isPlaying());
    EXPECT_EQ(show->currentFrame(), 1); // s_2 still wanted

    tap("g_2");
    EXPECT_EQ(bus.take(), kRight);
    // This entry has no inner tick, so the entry itself is hidden.
    EXPECT_FALSE(child(*show, "s_2").visible());
    // Half of the 0.3 s drop. The 200 ms that follow make 350, past its end, and only then may the
    // page turn.
    art.runtime.advanceTime(150);
    EXPECT_GT(item("d_2").y(), -100); // on its way down
    EXPECT_LT(item("d_2").y(), 0);
    EXPECT_EQ(show->currentFrame(), 1);
    art.runtime.advanceTime(200);
    EXPECT_EQ(item("d_2").y(), 0);
    EXPECT_EQ(item("d_2").alpha(), 1);
    EXPECT_EQ(show->currentFrame(), 2); // the next page
    EXPECT_FALSE(show->isPlaying());
    // Turning to a further page sends nothing; the menu event belongs to the last page.
    EXPECT_TRUE(bus.lines.empty());
}

TEST_F(FindThingsHelpTest, TheListWaitsForEveryDeskItemStillAppearing) {
    search->start();
    // The slower item is started first, so the item tapped last is the first to finish. After 7
    // frames d_1 is done but d_2 is still dropping, and the page must not turn yet; 10 frames
    // cover the drop.
    tap("g_2"); // drops in 0.3 s
    tap("g_1"); // animates in six frames
    art.runtime.advanceFrames(7);
    EXPECT_FALSE(item("d_1").isPlaying());
    EXPECT_EQ(show->currentFrame(), 1);
    art.runtime.advanceFrames(3);
    EXPECT_EQ(show->currentFrame(), 2);
}

TEST_F(FindThingsHelpTest, TheLastPageAsksForTheGoodJobMenuOnceItsLastItemHasAppeared) {
    search->start();
    findFirstPage();
    // No desk item for g_4: a fault of the set-up, reported; good and entry still go.
    tap("g_4");
    EXPECT_EQ(bus.take(), kRight);
    EXPECT_TRUE(art.runtime.log().contains("配置错误 :4"));
    EXPECT_FALSE(good("g_4").visible());
    EXPECT_FALSE(child(*show, "s_4").visible());
    // With s_3 still wanted, no amount of waiting may bring the menu.
    art.runtime.advanceTime(400);
    EXPECT_TRUE(bus.lines.empty());

    tap("g_3");
    EXPECT_EQ(bus.take(), kRight);
    // 200 ms fall short of the 0.3 s drop of d_3, and 400 in all go past it, so the menu is tied
    // to the item's arrival and not to the tap.
    art.runtime.advanceTime(200);
    EXPECT_TRUE(bus.lines.empty());
    art.runtime.advanceTime(200);
    EXPECT_EQ(bus.take(), std::vector<std::string>{"SHOW_MENU:1"});
    EXPECT_EQ(show->currentFrame(), 2);
}

TEST_F(FindThingsHelpTest, OnlyOneDoorStandsOpen) {
    search->start();
    tap("doorA");
    EXPECT_TRUE(playing("creak"));
    art.runtime.advanceFrames(5);
    EXPECT_EQ(door("doorA").currentFrame(), 6); // open at index 10 / 2
    EXPECT_FALSE(door("doorA").isPlaying());
    EXPECT_FALSE(door("doorA").mouseEnabled());
    tap("doorA"); // an open door ignores taps
    art.runtime.advanceFrames(2);
    EXPECT_EQ(door("doorA").currentFrame(), 6);

    // Opening one door shuts the other. Five frames are enough for both: doorA gets from frame 6
    // back to 1 while doorB goes from 1 to 6.
    tap("doorB");
    EXPECT_TRUE(playing("squeak"));
    art.runtime.advanceFrames(5);
    EXPECT_EQ(door("doorA").currentFrame(), 1); // played shut
    EXPECT_FALSE(door("doorA").isPlaying());
    EXPECT_TRUE(door("doorA").mouseEnabled());
    EXPECT_EQ(door("doorB").currentFrame(), 6);
    EXPECT_FALSE(door("doorB").mouseEnabled());
}

// A door takes taps until it is fully open. The second tap sends it from frame 4 back to 1, and it
// again needs five frames to stop at 6.
TEST_F(FindThingsHelpTest, ADoorTappedWhileOpeningStartsAgain) {
    search->start();
    tap("doorA");
    art.runtime.advanceFrames(3);
    EXPECT_EQ(door("doorA").currentFrame(), 4);
    tap("doorA");
    EXPECT_EQ(door("doorA").currentFrame(), 1);
    EXPECT_TRUE(door("doorA").isPlaying());
    art.runtime.advanceFrames(5);
    EXPECT_EQ(door("doorA").currentFrame(), 6);
    EXPECT_FALSE(door("doorA").isPlaying());
}

// Here doorA has only reached frame 3 when doorB is tapped. It must still end on frame 1 and take
// taps again, not come to rest at the open frame 6.
TEST_F(FindThingsHelpTest, ADoorClosedBeforeItWasFullyOpenClosesAllTheWay) {
    search->start();
    tap("doorA");
    art.runtime.advanceFrames(2);
    tap("doorB");
    art.runtime.advanceFrames(10);
    EXPECT_EQ(door("doorA").currentFrame(), 1);
    EXPECT_FALSE(door("doorA").isPlaying());
    EXPECT_TRUE(door("doorA").mouseEnabled());
    EXPECT_EQ(door("doorB").currentFrame(), 6);
}

TEST_F(FindThingsHelpTest, AfterDisposeTapsDoNothing) {
    search->start();
    search->dispose();
    // One right good, one wrong good and one door, so each kind of tap is covered; the frames that
    // follow would show a door that had started to move.
    for (const char* name : {"g_1", "g_9", "doorA"})
        tap(name);
    art.runtime.advanceFrames(10);
    EXPECT_TRUE(bus.lines.empty());
    EXPECT_TRUE(good("g_1").visible());
    EXPECT_EQ(door("doorA").currentFrame(), 1);
}

} // namespace
