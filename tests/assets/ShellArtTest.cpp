#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/input/PointerInput.h"
#include "runtime/library/Library.h"

#include "webgame/ShellBindings.h"
#include "webgame/commonLink/Arrow.h"
#include "webgame/commonLink/BoyBody.h"
#include "webgame/commonLink/BtnMoreGame.h"
#include "webgame/commonLink/FireChildProgressBar.h"
#include "webgame/commonLink/InnerProgressBar.h"
#include "webgame/commonLink/MenuShow.h"
#include "webgame/commonLink/MidLoading.h"
#include "webgame/commonLink/PauseBtn.h"
#include "webgame/commonLink/stageCut/CircleCut.h"
#include "webgame/commonLink/stageCut/CirlWhirlCut.h"
#include "webgame/component/Slider.h"

#include "assets/ArtPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using arttest::childAt;
using arttest::clipAt;
using arttest::labelFrame;

// The game shell's art as the game code sees it: the instance names, frame labels and frame counts that the steps,
// the preloader and the art-linked classes look up must stand where they look for them. Structure only, no pixels.

const std::vector<int> kTurnFrames = {2, 5, 9, 12, 16, 18};

// The test framework makes a new fixture for each test, so frame jumps and registered classes
// start over with the library loaded in SetUp.
class ShellArt : public ::testing::Test {
protected:
    void SetUp() override {
        m_library = rt::Library::load(std::filesystem::path(PIZZA_SOURCE_DIR) / "assets");
        // The runtime gets a plain pointer; ownership stays with m_library.
        m_runtime.setSymbols(m_library.get());
    }

    // Makes a symbol and puts it on the stage, as the game shows its root.
    rt::DisplayObject& show(const std::string& symbol) {
        // A failed create() leaves m_shown null instead of the previous symbol, so the check below
        // can't pass on an old object. Symbols shown earlier are not taken off the stage.
        m_runtime.update([&] {
            m_shown = m_library->create(symbol);
            if (m_shown) m_runtime.stage().addChild(m_shown);
        });
        // Throws because ASSERT macros need a void function; the framework reports the exception
        // as a failure of the running test.
        if (!m_shown) throw std::runtime_error("no symbol " + symbol);
        return *m_shown;
    }

    // The root on its game frame, where the game start finds its children.
    rt::MovieClip& gameFrame() {
        // The empty path stands for the object itself, so this only views the shown root as a
        // movie clip.
        rt::MovieClip* root = clipAt(show("GameRoot"), "");
        m_runtime.update([&] { root->gotoAndStop(rt::Value("startFrame")); });
        return *root;
    }

    // The main clip on the root's game frame, sent to a frame as the step sequencer does.
    rt::MovieClip& mainAt(int frame) {
        rt::MovieClip* main = clipAt(gameFrame(), "main");
        if (!main) throw std::runtime_error("no main clip on startFrame");
        m_runtime.update([&] { main->gotoAndStop(rt::Value(frame)); });
        return *main;
    }

    // Takes a frame number or a label, and makes the jump inside a runtime update like the other
    // helpers.
    void gotoAndStop(rt::MovieClip& clip, const rt::Value& frame) {
        m_runtime.update([&] { clip.gotoAndStop(frame); });
    }

    rt::HeadlessRuntime m_runtime;
    std::unique_ptr<rt::Library> m_library;
    // Holds the latest shown object, which show() returns by reference; the next show() replaces
    // it.
    std::shared_ptr<rt::DisplayObject> m_shown;
};

TEST_F(ShellArt, FixedNamesStandWhereTheCodeLooksForThem) {
    struct Case {
        const char* what;
        int mainFrame; // 0: the root's preloader frame; -1: the root's game frame; else a main clip frame
        const char* path;
    };
    const std::vector<Case> cases = {
        {"preloader bar", 0, "bar_content.loadbar.bar"},
        {"preloader percentage", 0, "bar_content.Loader_txt"},
        {"main clip", -1, "main"},
        {"volume slider", -1, "slider"},
        {"slider track", -1, "slider.track"},
        {"slider thumb", -1, "slider.thumb"},
        {"slider fill", -1, "slider.index"},
        {"music button", -1, "btnMusic"},
        {"title play button", 1, "stepMC.btnPlay"},
        {"end pizza", 20, "bowl.food.resource"},
        {"end pizza topping", 20, "bowl.food.innerFood"},
        {"replay", 20, "btnReplay"},
        {"more games", 20, "btnMoreGame"},
    };
    for (const Case& c : cases) {
        rt::DisplayObject* scope = c.mainFrame > 0   ? &mainAt(c.mainFrame)
                                   : c.mainFrame < 0 ? &gameFrame()
                                                     : &show("GameRoot");
        EXPECT_NE(childAt(*scope, c.path), nullptr) << c.what << ": " << c.path;
    }
    EXPECT_NE(dynamic_cast<rt::TextField*>(childAt(show("GameRoot"), "bar_content.Loader_txt")), nullptr);
}

TEST_F(ShellArt, FrameCountsMatchWhatTheCodeSends) {
    struct Case {
        const char* what;
        std::function<rt::MovieClip*()> clip;
        int frames;
    };
    const std::vector<Case> cases = {
        {"main clip: one frame per step", [&] { return &mainAt(1); }, 20},
        {"preloader: progress and waiting", [&] { return clipAt(show("GameRoot"), "bar_content"); }, 2},
        {"pizza pan: one frame per taste", [&] { return clipAt(mainAt(20), "bowl"); }, 3},
        {"baked look: one frame per kind", [&] { return clipAt(mainAt(20), "bowl.food.innerFood"); }, 3},
        {"cook figure: normal, oops, cheer", [&] { return clipAt(show("BoyBody"), ""); }, 3},
        {"menu: good-job and pause panels", [&] { return clipAt(show("MenuShow"), ""); }, 2},
    };
    for (const Case& c : cases) {
        rt::MovieClip* clip = c.clip();
        // Stops the test here, since the next line reads through the pointer.
        ASSERT_NE(clip, nullptr) << c.what;
        EXPECT_EQ(clip->totalFrames(), c.frames) << c.what;
    }
    // The game frame comes after the preloader on the root's timeline.
    rt::MovieClip* root = clipAt(show("GameRoot"), "");
    EXPECT_GT(labelFrame(*root, "startFrame"), 1);
    // Every taste frame of the pan keeps its food, so the end step finds it whatever was chosen.
    rt::MovieClip* bowl = clipAt(mainAt(20), "bowl");
    // One pan is moved through its three frames, and the food is looked up again after each jump.
    for (int taste = 1; taste <= 3; ++taste) {
        gotoAndStop(*bowl, rt::Value(taste));
        EXPECT_NE(childAt(*bowl, "food.innerFood"), nullptr) << "taste " << taste;
    }
}

TEST_F(ShellArt, TurnScenesPauseOnStepWithTheContinueChoice) {
    for (int frame : kTurnFrames) {
        rt::MovieClip* movie = clipAt(mainAt(frame), "stepMC.movieMC");
        ASSERT_NE(movie, nullptr) << "main frame " << frame;
        int step = labelFrame(*movie, "step");
        // A vignette of its own before and after the pause: at least a second each side at 30 frames a second.
        EXPECT_GE(step, 30) << "main frame " << frame;
        // Together with the check above, this needs at least 60 frames: with 60, the label must be
        // on frame 30 exactly, as 60 - 30 = 30.
        EXPECT_GE(movie->totalFrames() - step, 30) << "main frame " << frame;
        gotoAndStop(*movie, rt::Value("step"));
        // The choice must be a Sprite; a child of that name but another type fails.
        EXPECT_NE(dynamic_cast<rt::Sprite*>(childAt(*movie, "s0")), nullptr) << "main frame " << frame;
        // The choice leaves once the vignette plays on.
        gotoAndStop(*movie, rt::Value(step + 1));
        // Looked up again on the very next frame, so a choice that lingers even one frame past the
        // label fails.
        EXPECT_EQ(childAt(*movie, "s0"), nullptr) << "main frame " << frame;
    }
}

TEST_F(ShellArt, MenuAndMidLoadingButtonsAreThereWhenArmed) {
    rt::MovieClip* menu = clipAt(show("MenuShow"), "");
    for (int panel = 1; panel <= 2; ++panel) {
        gotoAndStop(*menu, rt::Value(panel));
        // Fetched anew for each panel, since the menu has just changed frame. This outer innerMC
        // is the animation; the buttons sit in a second innerMC inside it.
        rt::MovieClip* appear = clipAt(*menu, "innerMC");
        ASSERT_NE(appear, nullptr) << "panel " << panel;
        // The buttons are armed on the appear animation's last frame.
        gotoAndStop(*appear, rt::Value(appear->totalFrames()));
        EXPECT_NE(childAt(*appear, "innerMC.btnMoreGame"), nullptr) << "panel " << panel;
        EXPECT_NE(childAt(*appear, "innerMC.btnNext"), nullptr) << "panel " << panel;
    }
    rt::MovieClip* loading = clipAt(show("MidLoading"), "loading_mc");
    ASSERT_NE(loading, nullptr);
    gotoAndStop(*loading, rt::Value(loading->totalFrames()));
    EXPECT_NE(childAt(*loading, "nextbtn"), nullptr);
    for (const char* bar : {"FireChildProgressBar", "InnerProgressBar"})
        EXPECT_NE(childAt(show(bar), "maskContent"), nullptr) << bar;
}

TEST_F(ShellArt, TappableThingsAreBigAndAwayFromTheStageEdges) {
    struct Case {
        std::string what;
        // Run just before measuring, so the object belongs to the root shown last.
        std::function<rt::DisplayObject*()> find;
    };
    std::vector<Case> cases = {
        {"play", [&] { return childAt(mainAt(1), "stepMC.btnPlay"); }},
        {"replay", [&] { return childAt(mainAt(20), "btnReplay"); }},
        {"more games", [&] { return childAt(mainAt(20), "btnMoreGame"); }},
        {"pause", [&] { return childAt(mainAt(3), "pauseBtn"); }},
        {"music", [&] { return childAt(gameFrame(), "btnMusic"); }},
        {"slider thumb", [&] { return childAt(gameFrame(), "slider.thumb"); }},
    };
    for (int frame : kTurnFrames) {
        // The frame is captured by value because the lambda runs after this loop has ended.
        cases.push_back({"turn choice on main frame " + std::to_string(frame), [this, frame]() -> rt::DisplayObject* {
                             rt::MovieClip* movie = clipAt(mainAt(frame), "stepMC.movieMC");
                             // A missing clip becomes a null target, which the loop below reports
                             // under this row's name.
                             if (!movie) return nullptr;
                             gotoAndStop(*movie, rt::Value("step"));
                             return childAt(*movie, "s0");
                         }});
    }
    for (const Case& c : cases) {
        rt::DisplayObject* target = c.find();
        ASSERT_NE(target, nullptr) << c.what;
        // Bounds are taken in stage coordinates, so the scale and position of every parent count.
        rt::Rectangle box = target->getBounds(&m_runtime.stage());
        EXPECT_GE(box.width, 64) << c.what;
        EXPECT_GE(box.height, 64) << c.what;
        EXPECT_GE(box.x, 24) << c.what;
        EXPECT_GE(box.y, 24) << c.what;
        // The right edge may reach 1000 and the bottom 656, so a target 64 wide can start at x
        // from 24 to 936.
        EXPECT_LE(box.x + box.width, 1024 - 24) << c.what;
        EXPECT_LE(box.y + box.height, 680 - 24) << c.what;
    }
}

TEST_F(ShellArt, ArtLinkedSymbolsMakeTheirClasses) {
    game::bindShellClasses(m_library->classes());
    struct Case {
        const char* symbol;
        std::function<bool(rt::DisplayObject&)> isBound;
    };
    auto is = [](auto* typed) { return typed != nullptr; };
    const std::vector<Case> cases = {
        {"BtnMoreGame", [&](rt::DisplayObject& o) { return is(dynamic_cast<game::BtnMoreGame*>(&o)); }},
        {"PauseBtn", [&](rt::DisplayObject& o) { return is(dynamic_cast<game::PauseBtn*>(&o)); }},
        {"MidLoading", [&](rt::DisplayObject& o) { return is(dynamic_cast<game::MidLoading*>(&o)); }},
        {"Arrow", [&](rt::DisplayObject& o) { return is(dynamic_cast<game::Arrow*>(&o)); }},
        {"CircleCut", [&](rt::DisplayObject& o) { return is(dynamic_cast<game::CircleCut*>(&o)); }},
        {"CirlWhirlCut", [&](rt::DisplayObject& o) { return is(dynamic_cast<game::CirlWhirlCut*>(&o)); }},
        {"Slider", [&](rt::DisplayObject& o) { return is(dynamic_cast<game::Slider*>(&o)); }},
        {"FireChildProgressBar",
         [&](rt::DisplayObject& o) { return is(dynamic_cast<game::FireChildProgressBar*>(&o)); }},
        {"InnerProgressBar", [&](rt::DisplayObject& o) { return is(dynamic_cast<game::InnerProgressBar*>(&o)); }},
        {"BoyBody", [&](rt::DisplayObject& o) { return is(dynamic_cast<game::BoyBody*>(&o)); }},
        {"MenuShow", [&](rt::DisplayObject& o) { return is(dynamic_cast<game::MenuShow*>(&o)); }},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.isBound(show(c.symbol))) << c.symbol;
    // Placed by the art, not only made by code: the slider on the game frame and the end screen's button.
    EXPECT_NE(dynamic_cast<game::Slider*>(childAt(gameFrame(), "slider")), nullptr);
    EXPECT_NE(dynamic_cast<game::BtnMoreGame*>(childAt(mainAt(20), "btnMoreGame")), nullptr);
}

} // namespace

namespace {

// Every named, visible, non-decorative thing inside a display object (the object itself excluded), with its path.
void namedParts(rt::DisplayObject& at, const std::string& path,
                std::vector<std::pair<std::string, rt::DisplayObject*>>& out) {
    auto* container = dynamic_cast<rt::DisplayObjectContainer*>(&at);
    if (!container) return;
    for (int i = 0; i < container->numChildren(); ++i) {
        rt::DisplayObject* child = container->getChildAt(i);
        if (!child->visible() || child->decorative()) continue;
        const std::string childPath = child->name().empty() ? path : path + "." + child->name();
        if (!child->name().empty()) out.emplace_back(childPath, child);
        namedParts(*child, childPath, out);
    }
}

} // namespace

// The sound panel at the stage's right edge hides nothing the player needs: on every frame of the main clip, and
// at every label its step clip waits on, no named part of a scene (the goods, the doors, the recipe card, the bars,
// the pans, the tap spots) reaches under the panel; and a tap on the panel away from its two controls reaches
// the scene below.
TEST_F(ShellArt, TheSoundPanelHidesNothingThePlayerNeedsAndOnlyItsControlsTakeTaps) {
    rt::MovieClip& root = gameFrame();
    const rt::Rectangle panel = childAt(root, "btnMusic")
                                    ->getBounds(&m_runtime.stage())
                                    .united(childAt(root, "slider")->getBounds(&m_runtime.stage()));
    ASSERT_GT(panel.x, 900);
    for (int frame = 1; frame <= 20; ++frame) {
        rt::MovieClip& main = mainAt(frame);
        std::vector<rt::Value> stops = {rt::Value()};
        if (auto* step = clipAt(main, "stepMC"))
            for (const rt::FrameLabel& label : step->currentLabels())
                stops.push_back(rt::Value(label.name));
        for (const rt::Value& stop : stops) {
            if (!stop.isNone())
                if (auto* step = clipAt(main, "stepMC")) gotoAndStop(*step, stop);
            std::vector<std::pair<std::string, rt::DisplayObject*>> parts;
            namedParts(main, "", parts);
            for (const auto& [path, part] : parts) {
                const rt::Rectangle box = part->getBounds(&m_runtime.stage());
                // Scene-wide holders (the step clip, the turn movie, the menu overlay) are no single thing to see.
                if (box.width <= 0 || box.height <= 0 || box.width > 600) continue;
                EXPECT_FALSE(box.intersects(panel)) << "main frame " << frame << " at " << stop.toText() << ": " << path
                                                    << " reaches under the sound panel: " << box.x << "," << box.y
                                                    << " " << box.width << "x" << box.height;
            }
        }
    }
    // Between the button and the slider's top, and beside the groove: the panel's back lets the tap through to
    // the scene; the button and the thumb take theirs.
    rt::MovieClip& shown = gameFrame(); // the root on the stage now, over the ones made above
    auto within = [](const rt::DisplayObject* object, const rt::DisplayObject* container) {
        for (; object; object = object->parent())
            if (object == container) return true;
        return false;
    };
    rt::DisplayObject* button = childAt(shown, "btnMusic");
    rt::DisplayObject* slider = childAt(shown, "slider");
    for (rt::Point p : {rt::Point{962, 112}, rt::Point{930, 160}, rt::Point{996, 380}}) {
        const rt::InteractiveObject* target = m_runtime.pointer().targetAt(p);
        EXPECT_FALSE(within(target, button) || within(target, slider)) << p.x << ", " << p.y;
    }
    EXPECT_TRUE(within(m_runtime.pointer().targetAt({962, 62}), button));
    const rt::Point thumb = childAt(shown, "slider.thumb")->localToGlobal({0, 0});
    EXPECT_TRUE(within(m_runtime.pointer().targetAt(thumb), childAt(shown, "slider.thumb")));
}
