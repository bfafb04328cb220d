#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/library/Library.h"

#include "cooking/CookingBindings.h"
#include "cooking/cut/ArrowCut.h"
#include "cooking/cut/CircleCut.h"
#include "cooking/cut/CutPoint.h"
#include "steps/GameStep16.h"
#include "steps/NewGameStep18.h"
#include "steps/help/Step14Help.h"
#include "webgame/ShellBindings.h"
#include "webgame/interfaces/IChildProgressBar.h"

#include "assets/ArtPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using arttest::childAt;
using arttest::labelFrame;

// The sauce, kind, cutting, topping and baking frames of the main clip (11, 13, 15, 17, 19) as their steps and the
// cooking helpers see them: instance names, labels and frame counts, the drop boxes and rub targets, the cut
// tools with their strips and points, the topping groups, the timing game and the fires' lane. The cut tools are
// bound to their classes and stroked through the art, so a stroke that the code counts is a stroke the art allows.

const std::vector<int> kFrames = {11, 13, 15, 17, 19};

template <class T> T* firstOf(const rt::DisplayObjectContainer& in) {
    for (const auto& child : in.children())
        if (auto* typed = dynamic_cast<T*>(child.get())) return typed;
    return nullptr;
}

class CookingMakeArt : public ::testing::Test {
protected:
    void SetUp() override {
        m_library = rt::Library::load(std::filesystem::path(PIZZA_SOURCE_DIR) / "assets");
        game::bindShellClasses(m_library->classes());
        game::cooking::bindCookingClasses(m_library->classes());
        m_runtime.setSymbols(m_library.get());
        m_runtime.update([&] {
            m_main = std::dynamic_pointer_cast<rt::MovieClip>(m_library->create("MainClip"));
            if (m_main) m_runtime.stage().addChild(m_main);
        });
        ASSERT_TRUE(m_main);
    }

    // The main clip on a frame, its menu overlay hidden as the menu keeps itself until a step asks for it.
    rt::MovieClip& mainAt(int frame) {
        goTo(*m_main, rt::Value(frame));
        if (auto* menu = m_main->getChildByName("menuShow")) menu->setVisible(false);
        return *m_main;
    }

    void goTo(rt::MovieClip& clip, const rt::Value& frame) {
        m_runtime.update([&] { clip.gotoAndStop(frame); });
    }

    rt::MovieClip& clip(const std::string& path) {
        auto* found = dynamic_cast<rt::MovieClip*>(childAt(*m_main, path));
        if (!found)
            throw std::runtime_error("no clip " + path + " on main frame " + std::to_string(m_main->currentFrame()));
        return *found;
    }

    // The step clip of a frame on one of its labels (or frame numbers), as the step's hooks find it there.
    rt::MovieClip& stepAt(int frame, const rt::Value& at) {
        mainAt(frame);
        rt::MovieClip& step = clip("stepMC");
        goTo(step, at);
        return step;
    }

    // The cutting clip of a board of a kind, on its first frame.
    rt::MovieClip& board(int kind, int number) {
        rt::MovieClip& step = stepAt(15, rt::Value(kind));
        rt::MovieClip& boards = clip("stepMC.innerMC");
        goTo(boards, rt::Value(number));
        auto* cutting = boards.numChildren() > 0 ? dynamic_cast<rt::MovieClip*>(boards.getChildAt(0)) : nullptr;
        if (!cutting) throw std::runtime_error("no cutting clip on board " + std::to_string(number));
        (void)step;
        return *cutting;
    }

    rt::Rectangle onStage(const rt::DisplayObject& object) { return object.getBounds(&m_runtime.stage()); }

    rt::Point stagePoint(const rt::DisplayObject& object, double x, double y) { return object.localToGlobal({x, y}); }

    rt::HeadlessRuntime m_runtime;
    std::unique_ptr<rt::Library> m_library;
    std::shared_ptr<rt::MovieClip> m_main;
};

TEST_F(CookingMakeArt, FixedNamesStandWhereTheStepsLookForThem) {
    struct Case {
        int frame;
        const char* at; // a label of "stepMC", a frame number of it, or "" for the main clip as it stands
        std::vector<const char*> paths;
    };
    const std::vector<Case> cases = {
        {11, "step1", {"stepMC.a", "stepMC.a_shadow", "stepMC.bowl", "stepMC.handsIndex1", "stepMC.handsIndex2"}},
        {11, "step2", {"stepMC.b", "stepMC.b_shadow", "stepMC.bowl", "stepMC.handsIndex1", "stepMC.handsIndex2"}},
        {11, "step3", {"stepMC.bowl", "stepMC.hands"}},
        {11, "step4", {"stepMC.a1", "stepMC.a2", "stepMC.a3", "stepMC.hands", "stepMC.cakeMC"}},
        {13, "step1", {"stepMC.a1", "stepMC.a2", "stepMC.a3"}},
        {15, "1", {"stepMC.innerMC"}},
        {15, "2", {"stepMC.innerMC"}},
        {15, "3", {"stepMC.innerMC"}},
        {17,
         "",
         {"stepMC.itemsMC", "stepMC.bowl", "stepMC.bowl.movieMC", "stepMC.a", "stepMC.a_shadow", "stepMC.handIndex1",
          "btnNext"}},
        {19, "", {"bowl", "bowl.food.innerFood", "bowl.food.resource", "mc", "mc.moveMC", "mc.bowl", "pb2"}},
    };
    for (const Case& c : cases) {
        mainAt(c.frame);
        if (*c.at)
            goTo(clip("stepMC"),
                 std::isdigit(static_cast<unsigned char>(c.at[0])) ? rt::Value(std::stoi(c.at)) : rt::Value(c.at));
        for (const char* path : c.paths)
            EXPECT_NE(childAt(*m_main, path), nullptr) << "main frame " << c.frame << " " << c.at << ": " << path;
    }
    for (int frame : kFrames) {
        mainAt(frame);
        EXPECT_NE(childAt(*m_main, "pauseBtn"), nullptr) << "main frame " << frame;
        EXPECT_NE(childAt(*m_main, "menuShow"), nullptr) << "main frame " << frame;
    }
    mainAt(19);
    EXPECT_NE(dynamic_cast<game::IChildProgressBar*>(childAt(*m_main, "pb2")), nullptr);
    EXPECT_NE(dynamic_cast<rt::Sprite*>(m_library->create("Fire").get()), nullptr);
}

TEST_F(CookingMakeArt, LabelsAndFrameCountsMatchWhatTheStepsCount) {
    // The sauce: the step clip stands on frame 1 when its first drop is armed, and its labels come in order.
    rt::MovieClip& sauce = stepAt(11, rt::Value(1));
    EXPECT_EQ(labelFrame(sauce, "step1"), 1);
    int previous = 1;
    for (const char* label : {"step2", "step3", "step4"}) {
        EXPECT_GT(labelFrame(sauce, label), previous) << label;
        previous = labelFrame(sauce, label);
    }
    EXPECT_GT(sauce.totalFrames(), previous);
    goTo(sauce, rt::Value("step3"));
    EXPECT_GT(clip("stepMC.bowl").totalFrames(), 10) << "the mashing takes one stroke per bowl frame";
    goTo(sauce, rt::Value("step4"));
    EXPECT_EQ(clip("stepMC.hands").totalFrames(), 3) << "one ladle per taste";
    rt::MovieClip& cake = clip("stepMC.cakeMC");
    EXPECT_EQ(cake.totalFrames(), 4);
    for (int taste = 1; taste <= 3; ++taste) {
        goTo(cake, rt::Value(taste + 1));
        auto* spread = cake.numChildren() > 0 ? dynamic_cast<rt::MovieClip*>(cake.getChildAt(0)) : nullptr;
        ASSERT_NE(spread, nullptr) << "taste " << taste;
        EXPECT_GT(spread->totalFrames(), 10) << "taste " << taste;
    }

    rt::MovieClip& kinds = stepAt(13, rt::Value(1));
    EXPECT_GT(labelFrame(kinds, "step1"), 1);
    EXPECT_GT(kinds.totalFrames(), labelFrame(kinds, "step1"));

    EXPECT_EQ(stepAt(15, rt::Value(1)).totalFrames(), 3) << "one frame of boards per kind";

    mainAt(17);
    EXPECT_EQ(clip("stepMC.itemsMC").totalFrames(), 3);
    EXPECT_EQ(clip("stepMC.bowl").totalFrames(), 3);
    rt::MovieClip& movie = clip("stepMC.bowl.movieMC");
    auto* shreds = movie.numChildren() > 0 ? dynamic_cast<rt::MovieClip*>(movie.getChildAt(0)) : nullptr;
    ASSERT_NE(shreds, nullptr);
    // The cheese and the shreds move on together, one frame a stroke, and end together.
    EXPECT_EQ(shreds->totalFrames(), clip("stepMC.a").totalFrames());
    EXPECT_GT(shreds->totalFrames(), 10);

    mainAt(19);
    EXPECT_EQ(clip("bowl").totalFrames(), 3);
    EXPECT_EQ(clip("bowl.food.innerFood").totalFrames(), 3);
}

TEST_F(CookingMakeArt, DropBoxesAndRubTargetsLieUnderTheirDrawings) {
    // A drop counts inside the target's box taken from its origin: the bowl is drawn from its origin on.
    for (const char* label : {"step1", "step2"}) {
        stepAt(11, rt::Value(label));
        rt::MovieClip& bowl = clip("stepMC.bowl");
        rt::Rectangle own = bowl.getBounds(&bowl);
        EXPECT_NEAR(own.x, 0, 6) << label;
        EXPECT_NEAR(own.y, 0, 6) << label;
        // The good's origin, where the finger holds it, is on the good.
        rt::DisplayObject* good = childAt(*m_main, std::string("stepMC.") + (label[4] == '1' ? "a" : "b"));
        ASSERT_NE(good, nullptr);
        rt::Point held = stagePoint(*good, 0, 0);
        EXPECT_TRUE(good->hitTestPoint(held.x, held.y, rt::HitMode::Shape)) << label;
    }
    // Strokes count where the masher's origin is over the bowl's drawing, and where the cheese's is over the pizza.
    stepAt(11, rt::Value("step3"));
    rt::MovieClip& bowl = clip("stepMC.bowl");
    rt::Rectangle box = onStage(bowl);
    EXPECT_TRUE(bowl.hitTestPoint(box.x + box.width / 2, box.y + box.height / 2, rt::HitMode::Shape));
    mainAt(17);
    rt::MovieClip& movie = clip("stepMC.bowl.movieMC");
    rt::Point middle = stagePoint(clip("stepMC.bowl"), 0, 0);
    for (double dx : {-100.0, 0.0, 100.0})
        EXPECT_TRUE(movie.hitTestPoint(middle.x + dx, middle.y, rt::HitMode::Shape)) << dx;
}

TEST_F(CookingMakeArt, ToppingGroupsCanBeCarriedAndMadeAgainByName) {
    mainAt(17);
    rt::MovieClip& items = clip("stepMC.itemsMC");
    for (int kind = 1; kind <= 3; ++kind) {
        goTo(items, rt::Value(kind));
        std::set<char> groups;
        for (const auto& child : items.children()) {
            if (child->name().empty()) continue;
            groups.insert(child->name()[0]);
            EXPECT_NE(std::string(game::GameStep16::GROUP_LETTERS).find(child->name()[0]), std::string::npos)
                << child->name();
            EXPECT_NE(dynamic_cast<rt::MovieClip*>(child.get()), nullptr) << child->name() << " cannot be carried";
            // The baking step makes a placed topping again from its type name.
            EXPECT_NE(dynamic_cast<rt::MovieClip*>(m_library->create(child->typeName()).get()), nullptr)
                << child->typeName();
            rt::Rectangle box = onStage(*child);
            EXPECT_GE(box.width, 64) << child->name();
            EXPECT_GE(box.height, 64) << child->name();
        }
        EXPECT_EQ(groups.size(), 3u) << "kind " << kind;
    }
}

TEST_F(CookingMakeArt, TappableThingsAreBigAndAwayFromTheStageEdges) {
    struct Case {
        int frame;
        const char* at;
        std::vector<const char*> paths;
    };
    const std::vector<Case> cases = {
        {11, "step1", {"stepMC.a"}},
        {11, "step2", {"stepMC.b"}},
        {11, "step4", {"stepMC.a1", "stepMC.a2", "stepMC.a3", "stepMC.cakeMC"}},
        {13, "step1", {"stepMC.a1", "stepMC.a2", "stepMC.a3"}},
        {17, "", {"stepMC.a", "btnNext"}},
        {19, "", {"mc", "bowl"}},
    };
    for (const Case& c : cases) {
        mainAt(c.frame);
        if (*c.at) goTo(clip("stepMC"), rt::Value(c.at));
        for (const char* path : c.paths) {
            rt::DisplayObject* target = childAt(*m_main, path);
            ASSERT_NE(target, nullptr) << path;
            rt::Rectangle box = onStage(*target);
            std::string what = "main frame " + std::to_string(c.frame) + " " + path;
            EXPECT_GE(box.width, 64) << what;
            EXPECT_GE(box.height, 64) << what;
            EXPECT_GE(box.x, 24) << what;
            EXPECT_GE(box.y, 24) << what;
            EXPECT_LE(box.x + box.width, 1024 - 24) << what;
            EXPECT_LE(box.y + box.height, 680 - 24) << what;
        }
    }
    // A fire is shown at half its size and must still be a finger's width.
    mainAt(19);
    auto fire = m_library->create("Fire");
    m_runtime.update([&] {
        fire->setScaleX(game::NewGameStep18::FIRE_SCALE);
        fire->setScaleY(game::NewGameStep18::FIRE_SCALE);
        m_main->addChild(fire);
    });
    rt::Rectangle box = onStage(*fire);
    EXPECT_GE(box.width, 64);
    EXPECT_GE(box.height, 64);
}

TEST_F(CookingMakeArt, BoardsSlideFullyOffTheStageAndEachHasItsTools) {
    for (int kind = 1; kind <= 3; ++kind) {
        stepAt(15, rt::Value(kind));
        rt::MovieClip& boards = clip("stepMC.innerMC");
        ASSERT_GE(boards.totalFrames(), 2) << "kind " << kind;
        for (int number = 1; number <= boards.totalFrames(); ++number) {
            rt::MovieClip& cutting = board(kind, number);
            std::string what = "kind " + std::to_string(kind) + " board " + std::to_string(number);
            // The knife is hidden while the board slides; everything else slides with it.
            rt::Rectangle box;
            bool first = true;
            for (const auto& child : cutting.children()) {
                if (child->name() == "knif") continue;
                rt::Rectangle b = onStage(*child);
                box = first ? b : box.united(b);
                first = false;
            }
            const double slide = game::Step14Help::SLIDE_DISTANCE;
            EXPECT_LE(box.x + box.width - slide, 0) << what << ": still on the stage when it comes in";
            EXPECT_GE(box.x + slide, 1024) << what << ": still on the stage when it has gone";
            // The clip stops on its tools: every tool frame has one, the last two frames have none.
            int tools = 0;
            for (int frame = 1; frame <= cutting.totalFrames(); ++frame) {
                goTo(cutting, rt::Value(frame));
                auto* arrow = firstOf<game::cooking::ArrowCut>(cutting);
                auto* points = firstOf<game::cooking::CircleCut>(cutting);
                if (!arrow && !points) continue;
                ++tools;
                EXPECT_LE(frame, cutting.totalFrames() - 2) << what << " frame " << frame;
                if (arrow) {
                    EXPECT_EQ(arrow->totalFrames(), 10) << what;
                    EXPECT_NE(arrow->getChildByNameAs<rt::Sprite>("mc"), nullptr) << what;
                    EXPECT_NE(cutting.getChildByNameAs<rt::Sprite>("knif"), nullptr) << what << " frame " << frame;
                } else {
                    EXPECT_EQ(points->pointNum(), 3u) << what;
                    EXPECT_NE(points->lineMC(), nullptr) << what;
                }
            }
            EXPECT_GE(tools, 1) << what;
        }
    }
}

TEST_F(CookingMakeArt, AStrokeDownTheArrowCutsAndTheBoardMovesOnToItsNextTool) {
    rt::MovieClip& cutting = board(1, 1);
    auto* arrow = firstOf<game::cooking::ArrowCut>(cutting);
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(cutting.isPlaying()) << "the tool holds the board";
    auto* strip = arrow->getChildByName("mc");
    ASSERT_NE(strip, nullptr);
    // A short stroke does not cut; a stroke the length of the arrow does.
    std::vector<rt::Point> shortStroke, fullStroke;
    for (double y = 0; y <= 60; y += 12)
        shortStroke.push_back(stagePoint(*strip, 4, y));
    for (double y = 0; y <= 112; y += 14)
        fullStroke.push_back(stagePoint(*strip, 6, y));
    m_runtime.drag(shortStroke);
    m_runtime.advanceFrames(2);
    EXPECT_EQ(cutting.currentFrame(), 1);
    m_runtime.drag(fullStroke);
    m_runtime.advanceFrames(2);
    EXPECT_GT(cutting.currentFrame(), 1) << "the cut lets the board play on";
    m_runtime.advanceFrames(30);
    const int next = cutting.currentFrame();
    EXPECT_NE(firstOf<game::cooking::ArrowCut>(cutting), nullptr) << "the board waits at its next cut";
    m_runtime.advanceFrames(5);
    EXPECT_EQ(cutting.currentFrame(), next);
}

TEST_F(CookingMakeArt, TracingThePointsInOrderCutsThroughThem) {
    rt::MovieClip& cutting = board(1, 2);
    auto* tool = firstOf<game::cooking::CircleCut>(cutting);
    ASSERT_NE(tool, nullptr);
    std::vector<rt::Point> path;
    for (auto* point : {tool->point_0(), tool->point_1(), tool->point_2()}) {
        ASSERT_NE(point, nullptr);
        path.push_back(stagePoint(*point, 0, 0));
    }
    // On past the last point, so that the finger leaves it.
    rt::Point last = path.back(), before = path[1];
    path.push_back({last.x + (last.x - before.x), last.y + (last.y - before.y)});
    m_runtime.drag(path, 2);
    m_runtime.advanceFrames(2);
    EXPECT_GT(cutting.currentFrame(), 1);
}

TEST_F(CookingMakeArt, TheTimingFlameRestsOnThePizzaMarkForAWhileEachPass) {
    mainAt(19);
    rt::MovieClip& gauge = clip("mc");
    int over = 0;
    for (int frame = 1; frame <= gauge.totalFrames(); ++frame) {
        goTo(gauge, rt::Value(frame));
        rt::DisplayObject& flame = *childAt(gauge, "moveMC");
        rt::Point p = stagePoint(flame, 0, 0);
        if (childAt(gauge, "bowl")->hitTestPoint(p.x, p.y, rt::HitMode::Box) &&
            flame.hitTestPoint(p.x, p.y, rt::HitMode::Shape))
            ++over;
    }
    // Two passes a loop, each over the mark for at least 0.4 s at 30 frames a second; but not most of the time.
    EXPECT_GE(over, 2 * 12);
    EXPECT_LT(over, gauge.totalFrames() / 2);
}

TEST_F(CookingMakeArt, FiresFallBesideThePizza) {
    mainAt(19);
    rt::Rectangle pizza = onStage(clip("bowl"));
    auto fire = m_library->create("Fire");
    m_runtime.update([&] {
        fire->setScaleX(game::NewGameStep18::FIRE_SCALE);
        fire->setScaleY(game::NewGameStep18::FIRE_SCALE);
        fire->setX(game::NewGameStep18::RIGHT_LANE_TO);
        fire->setY(game::NewGameStep18::RUN_LINE);
        m_main->addChild(fire);
    });
    rt::Rectangle lastFire = onStage(*fire);
    // A fire in the lane never touches the pizza: it must be carried there.
    EXPECT_LT(lastFire.x + lastFire.width, pizza.x);
    // The pizza is a full drag target on the stage.
    EXPECT_GE(pizza.x, 24);
    EXPECT_LE(pizza.x + pizza.width, 1024 - 24);
    EXPECT_LE(pizza.y + pizza.height, 680 - 24);
}

} // namespace
