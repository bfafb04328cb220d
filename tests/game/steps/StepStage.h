#pragma once

#include "game/webgame/ShellArt.h"
#include "webgame/interfaces/IGameStep.h"

#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Timeline.h"
#include "runtime/geom/Rectangle.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "support/TestSymbols.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace game::test {

// One child of a clip built in code: the symbol, the instance name and the position, on frames from..to
// (to 0: up to the last frame). Parts of one clip stack in the order given.
struct Part {
    std::string symbol;
    std::string name;
    double x = 0;
    double y = 0;
    int from = 1;
    int to = 0;
};

// What a clip built in code draws in its own coordinates: nothing, a rectangle or a circle around its origin.
struct Drawing {
    enum class Kind { None, Box, Circle };
    Kind kind = Kind::None;
    rt::Rectangle box;
    double radius = 0;

    static Drawing rect(double x, double y, double width, double height) {
        return {Kind::Box, {x, y, width, height}, 0};
    }
    static Drawing circle(double radius) { return {Kind::Circle, {}, radius}; }
};

// A headless run with art built in code: clip symbols defined by their frames, labels, parts and drawing, made by
// the timeline through a test symbol factory. The main clip is the symbol "main", placed at MAIN_X, MAIN_Y (its
// origin at the centre of the 1024 x 680 stage; the game's root puts it at the stage's top-left corner, so a step
// that must not depend on where it stands is tested there too). SHOW_MENU and NEXT_GAME are recorded.
class StepStage {
public:
    static constexpr double MAIN_X = 512;
    static constexpr double MAIN_Y = 340;

    StepStage();

    // Defines a clip symbol; T is the clip's class (a progress bar, for instance).
    template <class T = rt::MovieClip>
    void clip(const std::string& symbol, int frames, std::vector<Part> parts = {},
              std::vector<rt::FrameLabel> labels = {}, Drawing drawing = {}) {
        auto timeline = makeTimeline(frames, parts, std::move(labels));
        symbols.define(symbol, [timeline, drawing] {
            auto made = rt::make<T>();
            draw(*made, drawing);
            made->initTimeline(timeline);
            return made;
        });
    }
    // Defines a symbol made by a function.
    void define(const std::string& symbol, rt::test::TestSymbols::Maker maker) {
        symbols.define(symbol, std::move(maker));
    }

    // Does what the step sequencer does in one update: makes the main clip (first time only) on the stage, moves
    // it to the frame, makes the step and plays it.
    template <class Step> std::shared_ptr<Step> start(int frame = 1) {
        auto step = rt::make<Step>();
        runtime.update([&] {
            if (!mainClip) makeMain();
            mainClip->gotoAndStop(frame);
            step->play(mainClip);
        });
        return step;
    }

    rt::MovieClip& main() const { return *mainClip; }
    // The descendant of the main clip at a path of instance names ("stepMC/bowl"), as T.
    template <class T = rt::MovieClip> T& at(const std::string& path) const {
        auto* found = dynamic_cast<T*>(find(path));
        if (!found) throw std::runtime_error("no " + path + " of the expected kind");
        return *found;
    }
    // The stage point of a point in the local coordinates of the object at the path (its origin by default).
    rt::Point stagePoint(const std::string& path, rt::Point local = {0, 0}) const;
    // Presses on the origin of the object at the path, moves the pointer to a stage point and releases it there.
    void carry(const std::string& path, rt::Point to);
    // Moves the pointer to a stage point and lets one frame tick pass.
    void moveAndTick(rt::Point to);
    // How many recorded bus lines are that line ("SHOW_MENU:1:-").
    int busCount(const std::string& line) const;

    rt::HeadlessRuntime runtime;
    rt::test::TestSymbols symbols;
    std::shared_ptr<rt::MovieClip> mainClip;
    BusLog bus{{"SHOW_MENU", "NEXT_GAME"}};

private:
    static std::shared_ptr<rt::TimelineData> makeTimeline(int frames, const std::vector<Part>& parts,
                                                          std::vector<rt::FrameLabel> labels);
    static void draw(rt::Sprite& sprite, const Drawing& drawing);
    rt::DisplayObject* find(const std::string& path) const;
    void makeMain();
};

} // namespace game::test
