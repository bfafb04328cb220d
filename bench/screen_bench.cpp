// One frame (the tick, then the render of what changed) of the game's busiest screens, on the checked-in art
// through the Cairo renderer at 1× (1024 x 680) and 2× (2048 x 1360, the argument /1 or /2), against the floor of
// one full-frame copy of 1024 x 680 measured in the same run:
// - the baking step with fifteen or more falling fires over the toppings rebuilt on the pizza;
// - the cupboard search with a door always opening or closing and an effect always playing;
// - the more-games screen with its 11 rows flung up and down the list;
// - a consent popup with its year wheel being dragged;
// - an unchanged frame (a render after a render: must draw nothing), and an idle popup tick (nothing moves).
// The game is brought to each screen by its own classes: the bot plays up to the step, and pointer input or the
// classes' public calls keep the screen busy. A summary with the ratios is printed after the table.
#include "FloorReporter.h"
#include "GameRun.h"
#include "SamplePopups.h"

#include "privacy/CtrlEU.h"
#include "privacy/PopupElementFactory.h"
#include "privacy/PrivacyPolicy.h"
#include "privacy/QuilPopup.h"
#include "privacy/RandomSource.h"
#include "privacy/elements/QuilElements.h"
#include "publisher/MoreGamesApp.h"
#include "steps/NewGameStep18.h"
#include "steps/StepScene.h"
#include "webgame/API.h"
#include "webgame/DataVo.h"
#include "webgame/common/EffectManager.h"
#include "webgame/common/GameType.h"
#include "webgame/dataVo/EffectParamVo.h"

#include "runtime/display/Sprite.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/io/ValueJson.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>

using benchgame::ArtRun;
using benchgame::GameRun;

namespace {

constexpr int BAKE_FRAME = 19;
constexpr int FETCH_FRAME = 3;
constexpr long MAX_FRAMES = 20000;

// How many frames drew something, as a share of the iterations, and (for whole frames) the mean microseconds of
// the tick and of the render and the mean share of the stage redrawn.
void reportDrawn(benchmark::State& state, long drawn, const ArtRun* run = nullptr) {
    const double n = double(state.iterations());
    state.counters["drawnShare"] = double(drawn) / n;
    if (!run) return;
    state.counters["tickUs"] = run->tickSeconds * 1e6 / n;
    state.counters["renderUs"] = run->renderSeconds * 1e6 / n;
    state.counters["dirtyShare"] = run->dirtyPixels / n / (double(run->renderer.width()) * run->renderer.height());
    state.counters["rasters"] = double(run->renderer.cache().rasterizations() - run->rastersBefore) / n;
}

// Draws the screen at the benchmark's scale (its argument) from now on; the first render at it draws everything.
void scaleTo(benchmark::State& state, ArtRun& run) {
    run.renderer.setScale(double(state.range(0)));
    run.renderer.render(run.runtime.stage());
    run.rastersBefore = run.renderer.cache().rasterizations();
}

// Times frames of a screen: before each, the screen's input for it (a drag, a tap), then the tick and the render.
template <class Screen, class Input> void timeFrames(benchmark::State& state, Screen& screen, Input input) {
    long drawn = 0;
    for (auto _ : state) {
        input();
        drawn += screen.frame();
    }
    reportDrawn(state, drawn, &screen);
}

// --- the baking step ---

// The step plays until the fires come; then the bot lets them fall, and the stage runs at 6 fps so that fires
// (which fall a fixed distance per frame and come every 900 ms) pile up to fifteen or more in the air at once.
struct BakingScreen : GameRun {
    game::NewGameStep18* step = nullptr;

    BakingScreen() {
        playUntil([&] { return mainFrame() == BAKE_FRAME && catching(); }, MAX_FRAMES, "the fires of the baking step");
        bot->detach();
        step = dynamic_cast<game::NewGameStep18*>(root->runningStep());
        if (!step) throw std::runtime_error("the baking step does not run");
        runtime.stage().setFrameRate(6);
        playUntil([&] { return step->fires().size() >= size_t(game::NewGameStep18::FIRE_NUM); }, 400, "15 fires");
        renderer.render(runtime.stage());
    }
    bool catching() const {
        rt::DisplayObject* bar = main()->getChildByName("pb2");
        return bar && bar->visible() && bar->alpha() >= 1;
    }
};

void BM_BakingFrame(benchmark::State& state) {
    BakingScreen screen;
    scaleTo(state, screen);
    long drawn = 0, fires = 0;
    for (auto _ : state) {
        drawn += screen.frame();
        fires += long(screen.step->fires().size());
    }
    reportDrawn(state, drawn, &screen);
    state.counters["fires"] = double(fires) / double(state.iterations());
    state.counters["toppings"] = double(screen.step->rebuiltItems().size());
}
BENCHMARK(BM_BakingFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// --- the cupboard search ---

// The first cupboard step, after its fade; the bot then leaves it, and each frame one of the three doors is
// opening or closing (a tap is sent to the next door whenever none plays) and an effect is playing (a wrong-good
// effect is asked for over the bus whenever none plays).
struct CupboardScreen : GameRun {
    std::vector<rt::MovieClip*> doors;
    size_t nextDoor = 0;

    CupboardScreen() {
        playUntil([&] { return mainFrame() == FETCH_FRAME && root->runningStep(); }, MAX_FRAMES, "the cupboard");
        bot->detach();
        runtime.advanceFrames(60);
        for (const char* name : game::stepScene::DOORS)
            if (auto* door = main()->getChildByNameAs<rt::MovieClip>(name)) doors.push_back(door);
        if (doors.empty()) throw std::runtime_error("no doors in the cupboard");
        renderer.render(runtime.stage());
    }

    void keepBusy() {
        bool doorMoving = false;
        for (auto* door : doors)
            doorMoving = doorMoving || door->isPlaying();
        rt::Sprite* blocker = game::EffectManager::blocker();
        const bool effectPlaying = blocker && blocker->parent();
        if (doorMoving && effectPlaying) return;
        runtime.update([&] {
            if (!doorMoving) {
                rt::MovieClip* door = doors[nextDoor++ % doors.size()];
                door->dispatchEvent(rt::MouseEvent(rt::MouseEvent::CLICK));
            }
            if (!effectPlaying) {
                auto effect = rt::make<game::EffectParamVo>();
                effect->effectName = "selectFailEffect";
                effect->goalPt = rt::Point{512, 340};
                game::API::eventListener().send(game::GameType::EFFECT, rt::Value(effect));
            }
        });
    }
};

void BM_CupboardFrame(benchmark::State& state) {
    CupboardScreen screen;
    scaleTo(state, screen);
    timeFrames(state, screen, [&] { screen.keepBusy(); });
}
BENCHMARK(BM_CupboardFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// --- the more-games screen ---

constexpr const char* kGameKey = "5d41402abc4b2a76b9719d911017c592";

// A service list of 40 games (so the 11 rows are recycled as the list moves); their icons are at an address that
// refuses connections, so the rows keep their placeholders and loading circles.
nlohmann::json moreGamesList() {
    nlohmann::json games = nlohmann::json::array();
    for (int id = 1; id <= 40; ++id)
        games.push_back({{"campaign_id", 7},
                         {"id_game", id},
                         {"title", "Game number " + std::to_string(id)},
                         {"icon_url", "http://127.0.0.1:1/" + std::to_string(id) + ".png"},
                         {"icon_last_update", "2024-01-0" + std::to_string(id % 10)},
                         {"market_url", "https://store.example/app" + std::to_string(id)},
                         {"priority", id},
                         {"featured", id % 2}});
    return {{"total", 40}, {"games", games}};
}

// The screen on the stage, flung by strokes of the pointer: a 12-frame stroke of 40 px a frame, then 28 frames
// of fling, alternately up and down the list.
struct MoreGamesScreen : ArtRun {
    std::shared_ptr<game::MoreGamesApp> app;
    long tick = 0;

    MoreGamesScreen() {
        runtime.update(
            [&] { app = std::make_shared<game::MoreGamesApp>(kGameKey, [](int, int, const std::string&) {}); });
        runtime.update([&] { app->newGamesListFromServer(rt::ValueJson::fromJson(moreGamesList()).value()); });
        runtime.update([&] { app->show(runtime.stage()); });
        runtime.advanceFrames(10);
        renderer.render(runtime.stage());
    }
    void stroke() {
        const long phase = tick % 40;
        const bool up = (tick / 40) % 2 == 0;
        const double y = up ? 600 - 40.0 * phase : 120 + 40.0 * phase;
        if (phase == 0)
            runtime.press(500, y);
        else if (phase < 12)
            runtime.move(500, y);
        else if (phase == 12)
            runtime.release(500, y);
        ++tick;
    }
};

void BM_MoreGamesFrame(benchmark::State& state) {
    MoreGamesScreen screen;
    scaleTo(state, screen);
    timeFrames(state, screen, [&] { screen.stroke(); });
}
BENCHMARK(BM_MoreGamesFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// --- a consent popup with a year wheel ---
// The first popup of the sample consent service (devservices): background, title, hint, the year wheel, two
// buttons and a per-frame list that lights the next button once the wheel moved.

// The popup over a host clip on the stage, built by the game's consent runtime with every element kind known.
struct ConsentScreen : ArtRun {
    std::shared_ptr<rt::MovieClip> host = rt::make<rt::MovieClip>();
    std::shared_ptr<game::CtrlEU> ctrl;
    rt::Rectangle wheel;
    long tick = 0;

    ConsentScreen() {
        game::RandomSource::current().seed(7);
        auto factory = std::make_shared<game::PopupElementFactory>();
        game::QuilElements::registerAll(*factory);
        runtime.update([&] {
            runtime.stage().addChild(host);
            ctrl = game::CtrlEU::make(factory, game::PrivacyPolicy::INS(), false);
            host->addChild(ctrl);
            // Placed and scaled as the consent controller places it: centred, the 768-high frame on the stage.
            const double scale = benchfloor::kHeight / 768.0;
            ctrl->setScaleX(scale);
            ctrl->setScaleY(scale);
            ctrl->setX(benchfloor::kWidth / 2.0);
            ctrl->setY(benchfloor::kHeight / 2.0);
            ctrl->setAspectStageWH(double(benchfloor::kWidth) / benchfloor::kHeight);
            ctrl->parse(SamplePopups::description());
        });
        runtime.advanceFrames(5);
        for (const auto& [name, element] : ctrl->elements().entries())
            if (name == "scroll_year") wheel = element->getBounds(&runtime.stage());
        if (wheel.width <= 0) throw std::runtime_error("the popup has no year wheel");
        renderer.render(runtime.stage());
    }
    // A 20-frame drag of 8 px a frame over the wheel, then a frame to let go, alternately up and down.
    void drag() {
        const long phase = tick % 21;
        const bool up = (tick / 21) % 2 == 0;
        const double x = wheel.x + wheel.width / 2, middle = wheel.y + wheel.height / 2;
        const double y = up ? middle + 80 - 8.0 * phase : middle - 80 + 8.0 * phase;
        if (phase == 0)
            runtime.press(x, y);
        else if (phase < 20)
            runtime.move(x, y);
        else
            runtime.release(x, y);
        ++tick;
    }
};

// Only frames that draw are timed: the drag goes on (and frames that draw nothing pass untimed) until one draws.
void BM_ConsentWheelFrame(benchmark::State& state) {
    ConsentScreen screen;
    scaleTo(state, screen);
    long idle = 0;
    for (auto _ : state) {
        for (int tries = 0;; ++tries) {
            screen.drag();
            const auto begin = std::chrono::steady_clock::now();
            const bool drawn = screen.frame();
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            if (drawn) {
                state.SetIterationTime(seconds);
                break;
            }
            ++idle;
            if (tries > 100) throw std::runtime_error("the dragged wheel draws nothing");
        }
    }
    reportDrawn(state, long(state.iterations()), &screen);
    state.counters["idlePerDrawn"] = double(idle) / double(state.iterations());
}
BENCHMARK(BM_ConsentWheelFrame)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);

// --- frames with nothing to draw ---

// A render right after a render, on the baking screen: the stage did not change, so nothing may be drawn.
void BM_UnchangedFrame(benchmark::State& state) {
    BakingScreen screen;
    long drawn = 0;
    for (auto _ : state)
        drawn += screen.renderer.render(screen.runtime.stage());
    reportDrawn(state, drawn);
}
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMicrosecond);

// The consent popup while nobody touches it: its per-frame lists run every tick, but nothing on it changes.
void BM_IdlePopupFrame(benchmark::State& state) {
    ConsentScreen screen;
    timeFrames(state, screen, [] {});
}
BENCHMARK(BM_IdlePopupFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK(benchfloor::BM_FloorMemcpy)->Name("BM_FloorMemcpy")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return benchfloor::runWithFloors(argc, argv, {{"BM_FloorMemcpy", "x memcpy"}},
                                     {"BM_BakingFrame/1", "BM_BakingFrame/2", "BM_CupboardFrame/1",
                                      "BM_CupboardFrame/2", "BM_MoreGamesFrame/1", "BM_MoreGamesFrame/2",
                                      "BM_ConsentWheelFrame/1/manual_time", "BM_ConsentWheelFrame/2/manual_time",
                                      "BM_UnchangedFrame", "BM_IdlePopupFrame"});
}
