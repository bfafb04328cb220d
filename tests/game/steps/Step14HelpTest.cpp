#include "steps/help/Step14Help.h"

#include "cooking/cut/CutTool.h"
#include "cooking/cut/IGoodCut.h"
#include "game/steps/StepStage.h"

#include "runtime/display/MovieClip.h"
#include "runtime/events/Event.h"

#include <gtest/gtest.h>

using namespace game;
using test::Drawing;

namespace {

// A cut tool for the boards: like the real tools it stops its clip when it arrives, and a cut plays the clip on
// and sends CUT_DOWN. Counts how often its driver armed it.
class TestCut : public rt::MovieClip, public cooking::IGoodCut {
public:
    void structInit() override { ++arms; }
    void cutWithMusic(const std::string&) override {}
    rt::EventDispatcher& eventSource() override { return *this; }
    void cut() {
        if (auto* clip = dynamic_cast<rt::MovieClip*>(parent())) clip->play();
        rt::Event done(cooking::CutTool::CUT_DOWN);
        dispatchEvent(done);
    }
    int arms = 0;
};

// The board container "innerMC" (two frames) at (300, 300) on the stage: board "boardA" at x 100.7 on frame 1,
// "boardB" at x -50.4 on frame 2. Each board is a three-frame cutting clip: a tool "tool" on frame 1, the knife
// "knif" on every frame.
struct BoardsScene {
    test::StepStage stage;
    std::shared_ptr<rt::MovieClip> container;
    std::shared_ptr<Step14Help> help = rt::make<Step14Help>();
    int ends = 0;

    BoardsScene() {
        stage.clip("Boards", 2, {{"Board", "boardA", 100.7, 0, 1, 1}, {"Board", "boardB", -50.4, 0, 2, 2}});
        stage.clip("Board", 3, {{"Cut", "tool", 0, 0, 1, 1}, {"Knife", "knif", 0, 50}}, {},
                   Drawing::rect(-50, -20, 100, 40));
        stage.clip("Knife", 1, {}, {}, Drawing::rect(-2, -10, 4, 20));
        stage.define("Cut", [] {
            auto tool = rt::make<TestCut>();
            tool->graphics().drawRect(-40, -5, 80, 10);
            TestCut* raw = tool.get();
            tool->addEventListener(rt::Event::ADDED, [raw](rt::Event& event) {
                if (event.target() != raw) return;
                if (auto* clip = dynamic_cast<rt::MovieClip*>(raw->parent())) clip->stop();
            });
            return tool;
        });
        stage.runtime.update([this] {
            container = std::dynamic_pointer_cast<rt::MovieClip>(stage.symbols.create("Boards"));
            container->setX(300);
            container->setY(300);
            stage.runtime.stage().addChild(container);
            help->setData(container, [this] { ++ends; });
        });
    }
    rt::MovieClip& board(const char* name) const { return *container->getChildByNameAs<rt::MovieClip>(name); }
    rt::DisplayObject& knife(const char* name) const { return *board(name).getChildByName("knif"); }
    TestCut& tool(const char* name) const { return *board(name).getChildByNameAs<TestCut>("tool"); }
    void slide() { stage.runtime.advanceTime(Step14Help::SLIDE_SECONDS * 1000 + 100); }
    // Runs frame ticks until the board is hidden (bounded).
    void slideOut(const rt::MovieClip& board) {
        for (int tick = 0; tick < 30 && board.visible(); ++tick)
            stage.runtime.advanceFrames(1);
    }
    void cut(const char* name) {
        stage.runtime.update([&] { tool(name).cut(); });
        stage.runtime.advanceFrames(3);
    }
};

} // namespace

// Each board slides in from 700 to the left, its knife hidden, and settles at the integer part of its x (toward
// zero: 100.7 -> 100, -50.4 -> -50); then its knife follows the pointer for the first cut. When the board is cut
// it slides 700 to the right, goes back to its x hidden, and the next board comes; after the last, the end
// function runs once.
TEST(Step14HelpTest, BoardsSlideInToTheirIntegerXAreCutAndSlideOutOneAfterAnother) {
    BoardsScene scene;
    EXPECT_EQ(scene.help->currentIndex(), 1);
    EXPECT_EQ(scene.board("boardA").x(), 100 - Step14Help::SLIDE_DISTANCE);
    EXPECT_FALSE(scene.knife("boardA").visible());
    scene.stage.runtime.advanceFrames(5);
    EXPECT_GT(scene.board("boardA").x(), 100 - Step14Help::SLIDE_DISTANCE);
    EXPECT_FALSE(scene.knife("boardA").visible());
    scene.slide();
    EXPECT_EQ(scene.board("boardA").x(), 100);
    EXPECT_TRUE(scene.knife("boardA").visible());
    EXPECT_EQ(scene.tool("boardA").arms, 1);
    scene.stage.runtime.move(420, 380);
    EXPECT_EQ(scene.knife("boardA").localToGlobal({0, 0}), (rt::Point{420, 380}));

    scene.cut("boardA");
    EXPECT_GT(scene.board("boardA").x(), 100);
    EXPECT_FALSE(scene.knife("boardA").visible());
    auto boardA = scene.board("boardA").self();
    scene.slideOut(scene.board("boardA"));
    EXPECT_FALSE(boardA->visible());
    EXPECT_EQ(boardA->x(), 100);
    EXPECT_EQ(scene.help->currentIndex(), 2);
    EXPECT_EQ(scene.board("boardB").x(), -50 - Step14Help::SLIDE_DISTANCE);
    scene.slide();
    EXPECT_EQ(scene.board("boardB").x(), -50);
    EXPECT_EQ(scene.ends, 0);

    scene.cut("boardB");
    scene.slideOut(scene.board("boardB"));
    EXPECT_FALSE(scene.board("boardB").visible());
    EXPECT_EQ(scene.ends, 1);
    scene.stage.runtime.advanceTime(2000);
    EXPECT_EQ(scene.ends, 1);
}
