#pragma once

#include "webgame/interfaces/IGameStep.h"
#include "webgame/utils/EventMap.h"

#include "runtime/core/Object.h"
#include "runtime/geom/Point.h"

#include <map>
#include <memory>
#include <string>

namespace rt {
class DisplayObject;
class Event;
class MovieClip;
class Sprite;
class Timer;
} // namespace rt

namespace game {

class IChildProgressBar;

// The baking step (main clip frame 19). The toppings placed in the placement step are rebuilt on the bowl from
// their records. Then a timing game: the player taps "mc" to stop its moving part "moveMC" and succeeds when,
// a second later, that part rests over "mc"'s "bowl". Then fires fall from above the stage, down its left or right
// side, and the player drags them onto the bowl; each catch fills "pb2" by one of FIRE_NUM and cross-fades the pizza
// from its raw look (the rebuilt items and "resource") to its baked look ("innerFood" on the kind's frame). Once
// FIRE_NUM fires are caught and none is left falling, the step sends NEXT_GAME itself.
class NewGameStep18 : public rt::Object, public IGameStep {
public:
    // The fall is laid out around the stage's middle: FIRE_Y, RUN_LINE and the lanes are offsets from it, taken in
    // the main clip's units wherever the main clip's origin lies (the game's root puts it at the stage's corner).
    // How far a fire falls per frame tick, and the depth at which it is gone.
    static constexpr double RUN_GAP = 10;
    static constexpr double RUN_LINE = 470;
    // Catches needed.
    static constexpr int FIRE_NUM = 15;
    // A new fire every SPAWN_MS, at FIRE_Y, scaled by FIRE_SCALE, in one of the two side lanes [from, to). A lane
    // reaching past the stage's side is cut to where the whole fire stays EDGE_MARGIN inside, in sight and reach.
    static constexpr double SPAWN_MS = 900;
    static constexpr double FIRE_Y = -480;
    static constexpr double FIRE_SCALE = 0.5;
    static constexpr double LEFT_LANE_FROM = -530, LEFT_LANE_TO = -338;
    static constexpr double RIGHT_LANE_FROM = 365, RIGHT_LANE_TO = 530;
    static constexpr double EDGE_MARGIN = 24;
    // The wait after a tap before the timing check, and after success before the fires come.
    static constexpr double TIMING_DELAY_MS = 1000;
    // How long the bar takes to appear, and each fade of a catch.
    static constexpr double BAR_FADE_SECONDS = 0.5;
    static constexpr double CATCH_FADE_SECONDS = 10.0 / 24;

    // Sets up the bowl, rebuilds the placed toppings and starts the timing game.
    void play(std::shared_ptr<rt::MovieClip> mainClip) override;
    // Ends every subscription, the spawning and the pending waits.
    void dispose() override;

    // Fires caught so far.
    int catchIndex() const { return m_catchIndex; }
    // The fires falling, by instance name.
    const std::map<std::string, std::shared_ptr<rt::Sprite>>& fires() const { return m_fireObj; }
    // The rebuilt toppings, by instance name.
    const std::map<std::string, std::shared_ptr<rt::DisplayObject>>& rebuiltItems() const { return m_otherFoodObj; }

    std::string typeName() const override { return "NewGameStep18"; }

private:
    void rebuildItems();
    void onMcClick(rt::Event& event);
    void checkTiming();
    void startCatching();
    void onTimer(rt::Event& event);
    void onBowlFrame(rt::Event& event);
    void onMainDown(rt::Event& event);
    void onMainUp(rt::Event& event);
    void caught(const std::shared_ptr<rt::Sprite>& fire);
    void fadeTo(const std::shared_ptr<rt::DisplayObject>& object, double alpha);
    // The stage's middle, in the main clip's coordinates.
    rt::Point stageMiddle() const;
    // A start x for the fire (already on the main clip), in the main clip's coordinates.
    double randomLaneX(const rt::DisplayObject& fire) const;

    std::shared_ptr<rt::MovieClip> m_main;
    std::shared_ptr<rt::MovieClip> m_bowl;
    std::shared_ptr<rt::MovieClip> m_nowFood;
    std::shared_ptr<rt::DisplayObject> m_oldResourceMC;
    std::map<std::string, std::shared_ptr<rt::DisplayObject>> m_otherFoodObj;
    std::shared_ptr<rt::Timer> m_timer;
    std::map<std::string, std::shared_ptr<rt::Sprite>> m_fireObj;
    int m_catchIndex = 0;
    std::shared_ptr<rt::Sprite> m_currentFire;
    std::shared_ptr<rt::MovieClip> m_mc;
    std::shared_ptr<IChildProgressBar> m_progessBar;
    // The pending timing check or start of the catching, 0 when none.
    unsigned m_timeout = 0;
    int m_firesMade = 0;
    EventMap m_eventMap;
};

} // namespace game
