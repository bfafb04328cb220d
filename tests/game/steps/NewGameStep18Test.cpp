#include "steps/NewGameStep18.h"

#include "GameSetup.h"
#include "game/steps/StepStage.h"
#include "privacy/RandomSource.h"
#include "webgame/DataVo.h"
#include "webgame/commonLink/FireChildProgressBar.h"

#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/library/Library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace game;
using test::Drawing;
using test::Part;

namespace {

// The baking scene, on the main clip (origin at the stage centre):
// - "bowl" at (0, 0), a round clip of radius 100 with three taste frames, holding "food" > "resource" (raw look)
//   and "innerFood" (baked look, three kind frames);
// - the timing clip "mc" at (-300, 200): its target "bowl" (a 60 x 60 box around its origin) and its moving part
//   "moveMC", over the target on frame 1 and 200 to the right of it on frame 2;
// - the bar "pb2" at (300, -300); the art types "Fire" (radius 20) and "Topping".
struct BakingScene {
    test::StepStage stage;
    std::shared_ptr<NewGameStep18> step;

    static constexpr rt::Point BOWL_CENTRE = {test::StepStage::MAIN_X, test::StepStage::MAIN_Y};
    static constexpr rt::Point BESIDE_BOWL = {test::StepStage::MAIN_X + 300, test::StepStage::MAIN_Y + 100};

    BakingScene() {
        stage.clip("main", 1, {{"Bowl", "bowl"}, {"Timing", "mc", -300, 200}, {"FireBar", "pb2", 300, -300}});
        stage.clip("Bowl", 3, {{"Food", "food"}}, {}, Drawing::circle(100));
        stage.clip("Food", 1, {{"Raw", "resource"}, {"Baked", "innerFood"}});
        stage.clip("Raw", 1, {}, {}, Drawing::rect(-50, -50, 100, 100));
        stage.clip("Baked", 3);
        stage.clip("Timing", 2,
                   {{"Target", "bowl"}, {"Mover", "moveMC", 0, 0, 1, 1}, {"Mover", "moveMC", 200, 0, 2, 2}});
        stage.clip("Target", 1, {}, {}, Drawing::rect(-30, -30, 60, 60));
        stage.clip("Mover", 1, {}, {}, Drawing::circle(20));
        stage.clip<FireChildProgressBar>("FireBar", 1, {{"Raw", "maskContent"}});
        stage.clip("Fire", 1, {}, {}, Drawing::circle(20));
        stage.clip("Topping", 1, {}, {}, Drawing::rect(-5, -5, 10, 10));
    }

    void start() { step = stage.start<NewGameStep18>(); }
    rt::MovieClip& mc() const { return stage.at("mc"); }
    FireChildProgressBar& bar() const { return stage.at<FireChildProgressBar>("pb2"); }
    rt::DisplayObject& baked() const { return stage.at<rt::DisplayObject>("bowl/food/innerFood"); }
    rt::DisplayObject& raw() const { return stage.at<rt::DisplayObject>("bowl/food/resource"); }

    // Taps "mc" when it shows the frame, then waits out the check.
    void tapTimingOn(int frame) {
        for (int i = 0; i < 3 && mc().currentFrame() != frame; ++i)
            stage.runtime.advanceFrames(1);
        rt::Point p = stage.stagePoint("mc/moveMC");
        stage.runtime.click(p.x, p.y);
    }
    // Succeeds in the timing game and waits until the fires start.
    void passTiming() {
        tapTimingOn(1);
        stage.runtime.advanceTime(NewGameStep18::TIMING_DELAY_MS * 2 + 50);
    }
    // Carries a falling fire that is well inside the stage now to a stage point; its name, or "" when none is.
    std::string carryFireInReach(rt::Point to) {
        for (const auto& [name, fire] : step->fires()) {
            rt::Point p = fire->localToGlobal({0, 0});
            if (p.y < 20 || p.y > 600 || p.x < 15 || p.x > 1009) continue;
            const std::string carried = name;
            stage.runtime.press(p.x, p.y);
            stage.runtime.move(to.x, to.y);
            stage.runtime.release(to.x, to.y);
            return carried;
        }
        return "";
    }
    // Waits for a fire to come within reach and carries it; its name.
    std::string carryFire(rt::Point to) {
        for (int tick = 0; tick < 400; ++tick) {
            if (std::string name = carryFireInReach(to); !name.empty()) return name;
            stage.runtime.advanceFrames(1);
        }
        ADD_FAILURE() << "no fire came within reach";
        return "";
    }
    // Lets every fade of a catch finish.
    void waitForFades() { stage.runtime.advanceTime(NewGameStep18::CATCH_FADE_SECONDS * 1000 + 100); }
};

// Watches the fires of a step frame by frame: each one's body on the stage when first and when last seen falling.
struct FallWatch {
    struct Fall {
        rt::Rectangle first, last;
        bool out = false; // no longer falling
    };
    std::map<std::string, Fall> falls;

    // Runs frame ticks until count fires have fallen all the way out (none is caught here).
    void watch(rt::HeadlessRuntime& runtime, const NewGameStep18& step, int count) {
        int out = 0;
        for (int tick = 0; tick < 5000 && out < count; ++tick) {
            runtime.advanceFrames(1);
            for (auto& [name, fall] : falls) {
                if (fall.out || step.fires().count(name)) continue;
                fall.out = true;
                ++out;
            }
            for (const auto& [name, fire] : step.fires()) {
                const rt::Rectangle body = fire->getBounds(&runtime.stage());
                falls.try_emplace(name, Fall{body, body}).first->second.last = body;
            }
        }
        ASSERT_GE(out, count);
        std::erase_if(falls, [](const auto& entry) { return !entry.second.out; });
    }
    // Every fire comes in from above the top edge, falls wholly inside the stage's sides with the art's edge margin
    // (in sight and reach), and leaves below the bottom edge; and the fires fall down both sides of the stage.
    void expectFallsInSight(const rt::Stage& stage) const {
        const double width = stage.stageWidth(), height = stage.stageHeight();
        int left = 0, right = 0;
        for (const auto& [name, fall] : falls) {
            EXPECT_LE(fall.first.bottom(), NewGameStep18::RUN_GAP) << name << " appears in sight";
            EXPECT_GE(fall.first.left(), NewGameStep18::EDGE_MARGIN) << name;
            EXPECT_LE(fall.first.right(), width - NewGameStep18::EDGE_MARGIN) << name;
            EXPECT_GE(fall.last.top() + NewGameStep18::RUN_GAP, height) << name << " vanishes in sight";
            (fall.first.left() + fall.first.right() < width ? left : right) += 1;
        }
        EXPECT_GT(left, 0);
        EXPECT_GT(right, 0);
    }
};

PosVo topping(int index, double x, double y) {
    PosVo record;
    record.name = "t" + std::to_string(index);
    record.clzName = "Topping";
    record.pt = {x, y};
    record.index = index;
    return record;
}

} // namespace

// The records are kept by name, where "t10" sorts before "t2"; the rebuild goes by placement order instead, so
// t10 lies on top of t9. Each item takes its record's point (in the bowl) and transform, at full alpha.
TEST(NewGameStep18Test, RebuildsThePlacedToppingsOnTheBowlInPlacementOrder) {
    BakingScene scene;
    for (int i = 1; i <= 10; ++i)
        DataVo::setPosData("t" + std::to_string(i), topping(i, i * 5, -i * 3));
    PosVo turned = topping(11, 40, 20);
    turned.scaleX = 1.5;
    turned.rotation = 30;
    turned.ctf.redOffset = 40;
    DataVo::setPosData(turned.name, turned);
    DataVo::setTaste(3);
    DataVo::setPetNo(2);
    scene.start();

    rt::MovieClip& bowl = scene.stage.at("bowl");
    EXPECT_EQ(bowl.currentFrame(), 3);
    EXPECT_EQ(scene.stage.at("bowl/food/innerFood").currentFrame(), 2);
    EXPECT_EQ(scene.baked().alpha(), 0);
    ASSERT_EQ(bowl.numChildren(), 12);
    EXPECT_EQ(bowl.getChildAt(0)->name(), "food");
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(bowl.getChildAt(i)->name(), "t" + std::to_string(i)) << "child " << i;
    EXPECT_EQ(scene.step->rebuiltItems().size(), 11u);
    const rt::DisplayObject& t11 = *bowl.getChildByName("t11");
    EXPECT_EQ(t11.typeName(), "Topping");
    EXPECT_EQ(t11.localToGlobal({0, 0}), bowl.localToGlobal({40, 20}));
    EXPECT_EQ(t11.scaleX(), 1.5);
    EXPECT_NEAR(t11.rotation(), 30, 1e-9);
    EXPECT_EQ(t11.colorTransform().redOffset, 40);
    EXPECT_EQ(t11.alpha(), 1);
    EXPECT_EQ(scene.bar().total(), NewGameStep18::FIRE_NUM);
    EXPECT_FALSE(scene.bar().visible());
}

// A tap away from the target lets "mc" play on after a second; a later tap over it wins. Taps during the wait
// add nothing, and after the win taps do nothing. A second later the bar fades in and fires start to fall.
TEST(NewGameStep18Test, TheTimingGameRepeatsUntilTheMovingPartRestsOnTheTarget) {
    BakingScene scene;
    scene.start();
    rt::MovieClip& mc = scene.mc();
    EXPECT_TRUE(mc.isPlaying());

    scene.tapTimingOn(2);
    EXPECT_FALSE(mc.isPlaying());
    scene.stage.runtime.advanceTime(NewGameStep18::TIMING_DELAY_MS - 50);
    EXPECT_FALSE(mc.isPlaying());
    scene.stage.runtime.advanceTime(100);
    EXPECT_TRUE(mc.isPlaying());

    scene.tapTimingOn(1);
    rt::Point p = scene.stage.stagePoint("mc/moveMC");
    scene.stage.runtime.advanceTime(NewGameStep18::TIMING_DELAY_MS / 2);
    scene.stage.runtime.click(p.x, p.y); // during the wait
    scene.stage.runtime.advanceTime(NewGameStep18::TIMING_DELAY_MS / 2 + 50);
    EXPECT_FALSE(mc.isPlaying());
    EXPECT_TRUE(mc.visible());
    scene.stage.runtime.click(p.x, p.y); // after the win
    scene.stage.runtime.advanceTime(NewGameStep18::TIMING_DELAY_MS);
    EXPECT_FALSE(mc.visible());
    EXPECT_TRUE(scene.bar().visible());
    EXPECT_EQ(scene.bar().currentValue(), 0);
    EXPECT_LT(scene.bar().alpha(), 1);
    scene.stage.runtime.advanceTime(NewGameStep18::BAR_FADE_SECONDS * 1000 + 50);
    EXPECT_EQ(scene.bar().alpha(), 1);
    EXPECT_TRUE(scene.step->fires().empty());
    scene.stage.runtime.advanceTime(NewGameStep18::SPAWN_MS);
    ASSERT_EQ(scene.step->fires().size(), 1u);
    const rt::Sprite& fire = *scene.step->fires().begin()->second;
    EXPECT_EQ(fire.parent(), &scene.stage.main());
    EXPECT_EQ(fire.scaleX(), NewGameStep18::FIRE_SCALE);
    const bool inLane = (fire.x() >= NewGameStep18::LEFT_LANE_FROM && fire.x() < NewGameStep18::LEFT_LANE_TO) ||
                        (fire.x() >= NewGameStep18::RIGHT_LANE_FROM && fire.x() < NewGameStep18::RIGHT_LANE_TO);
    EXPECT_TRUE(inLane) << fire.x();
}

// Each catch adds one to the bar and fades the baked look to catches / 15 and the raw look (toppings and
// "resource") to 1 - catches / 15; a fire dropped beside the bowl falls on from where it was let go.
TEST(NewGameStep18Test, CatchesFillTheBarAndCrossFadeThePizza) {
    BakingScene scene;
    DataVo::setPosData("t1", topping(1, 10, 10));
    scene.start();
    scene.passTiming();

    const std::string missed = scene.carryFire(BakingScene::BESIDE_BOWL);
    ASSERT_EQ(scene.step->fires().count(missed), 1u);
    const rt::Sprite& fire = *scene.step->fires().at(missed);
    EXPECT_EQ(fire.localToGlobal({0, 0}), BakingScene::BESIDE_BOWL);
    scene.stage.runtime.advanceFrames(1);
    EXPECT_EQ(fire.localToGlobal({0, 0}).y, BakingScene::BESIDE_BOWL.y + NewGameStep18::RUN_GAP);
    EXPECT_EQ(scene.step->catchIndex(), 0);

    for (int catches = 1; catches <= 3; ++catches) {
        const std::string name = scene.carryFire(BakingScene::BOWL_CENTRE);
        EXPECT_EQ(scene.step->fires().count(name), 0u);
        EXPECT_EQ(scene.step->catchIndex(), catches);
        EXPECT_EQ(scene.bar().currentValue(), catches);
        scene.waitForFades();
        EXPECT_EQ(scene.stage.main().getChildByName(name), nullptr) << "a caught fire fades out and goes";
        const double baked = catches / 15.0;
        EXPECT_DOUBLE_EQ(scene.baked().alpha(), baked);
        EXPECT_DOUBLE_EQ(scene.raw().alpha(), 1 - baked);
        EXPECT_DOUBLE_EQ(scene.step->rebuiltItems().at("t1")->alpha(), 1 - baked);
    }
}

// After the fifteenth catch no fire is spawned or picked up any more; those still falling fall out, and the
// step sends NEXT_GAME once, on the first frame tick that starts with no fire left.
TEST(NewGameStep18Test, AfterFifteenCatchesTheLastFiresFallOutAndTheStepMovesOn) {
    BakingScene scene;
    scene.start();
    scene.passTiming();
    for (int i = 0; i < NewGameStep18::FIRE_NUM; ++i)
        scene.carryFire(BakingScene::BOWL_CENTRE);
    EXPECT_EQ(scene.step->catchIndex(), NewGameStep18::FIRE_NUM);
    std::set<std::string> falling;
    for (const auto& [name, fire] : scene.step->fires())
        falling.insert(name);
    if (const std::string name = scene.carryFireInReach(BakingScene::BOWL_CENTRE); !name.empty()) {
        EXPECT_EQ(scene.step->catchIndex(), NewGameStep18::FIRE_NUM);
        EXPECT_EQ(scene.step->fires().count(name), 1u) << "a fire pressed after the fifteenth catch falls on";
    }

    bool sent = false;
    for (int tick = 0; tick < 200 && !sent; ++tick) {
        const bool emptyBefore = scene.step->fires().empty();
        scene.stage.runtime.advanceFrames(1);
        for (const auto& [name, fire] : scene.step->fires())
            EXPECT_EQ(falling.count(name), 1u) << "new fire " << name;
        sent = scene.stage.busCount("NEXT_GAME:null:-") > 0;
        EXPECT_EQ(sent, emptyBefore) << "tick " << tick;
    }
    EXPECT_TRUE(sent);
    scene.waitForFades();
    EXPECT_EQ(scene.baked().alpha(), 1);
    EXPECT_EQ(scene.raw().alpha(), 0);
    scene.stage.runtime.advanceFrames(5);
    EXPECT_EQ(scene.stage.bus.lines, std::vector<std::string>{"NEXT_GAME:null:-"});
}

// The fall is laid out around the stage's middle, wherever the main clip's origin lies: at the stage's middle, at
// its top-left corner (where the game's root puts it) or elsewhere, every fire stays in sight and reach.
TEST(NewGameStep18Test, FiresFallDownTheStagesSidesWhereverTheMainClipStands) {
    const rt::Point origins[] = {{test::StepStage::MAIN_X, test::StepStage::MAIN_Y}, {0, 0}, {200, -100}};
    for (rt::Point origin : origins) {
        SCOPED_TRACE(testing::Message() << "main clip at " << origin.x << "," << origin.y);
        BakingScene scene;
        RandomSource::current().seed(18);
        scene.start();
        scene.passTiming();
        scene.stage.main().setX(origin.x);
        scene.stage.main().setY(origin.y);
        FallWatch watch;
        watch.watch(scene.stage.runtime, *scene.step, 40);
        watch.expectFallsInSight(scene.stage.runtime.stage());
    }
}

// The game's own baking scene, its main clip where the root puts it: the fires fall in sight down both sides and
// pass the pizza's height on their way out, so each can be carried across onto it.
TEST(NewGameStep18Test, FiresOfTheGameArtFallInSightAndPastThePizza) {
    auto library = rt::Library::load(std::filesystem::path(PIZZA_SOURCE_DIR) / "assets");
    rt::HeadlessRuntime runtime;
    GameSetup::registerClasses(library->classes());
    runtime.setSymbols(library.get());
    RandomSource::current().seed(19); // the run's source, once the run exists
    auto main = library->createAs<rt::MovieClip>("MainClip");
    ASSERT_NE(main, nullptr);
    auto step = rt::make<NewGameStep18>();
    runtime.update([&] {
        main->stop();
        runtime.stage().addChild(main);
        main->gotoAndStop(19);
        step->play(main);
    });
    ASSERT_EQ(main->x(), 0);
    ASSERT_EQ(main->y(), 0);
    // The timing game: tap the gauge's flame once its origin stands over the pizza mark.
    auto& gauge = *dynamic_cast<rt::MovieClip*>(main->getChildByName("mc"));
    rt::DisplayObject& flame = *gauge.getChildByName("moveMC");
    rt::DisplayObject& mark = *gauge.getChildByName("bowl");
    for (int tick = 0; tick < 200; ++tick) {
        rt::Point p = flame.localToGlobal({0, 0});
        if (mark.hitTestPoint(p.x, p.y, rt::HitMode::Box)) break;
        runtime.advanceFrames(1);
    }
    rt::Point p = flame.localToGlobal({0, 0});
    runtime.click(p.x, p.y);
    runtime.advanceTime(NewGameStep18::TIMING_DELAY_MS * 2 + 50);
    ASSERT_FALSE(gauge.visible()) << "the timing game was not won";

    FallWatch watch;
    watch.watch(runtime, *step, 30);
    watch.expectFallsInSight(runtime.stage());
    const rt::Rectangle pizza = main->getChildByName("bowl")->getBounds(&runtime.stage());
    ASSERT_LE(pizza.bottom(), runtime.stage().stageHeight());
    for (const auto& [name, fall] : watch.falls)
        EXPECT_GE(fall.last.top(), pizza.bottom()) << name;
}
