#pragma once

#include "GameMain.h"
#include "GameSetup.h"
#include "ShellServices.h"
#include "webgame/utils/Assets.h"

#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/library/ArtFolder.h"
#include "runtime/library/Library.h"
#include "runtime/sound/WavFixture.h"

#include <memory>
#include <string>

namespace game::test {

// A small stand-in for the game's art, with every name the root and the three steps look up:
// - "GameRoot" (3 frames): the preloader "bar_content" (frame 1 progress: "Loader_txt", "loadbar" > "bar";
//   frame 2 waiting) on frame 1; "main" and "btnMusic" on frame 3, labelled "startFrame";
// - "main" (20 frames): the title's "stepMC" > "btnPlay" on frame 1; turn scenes "stepMC" > "movieMC" on frames
//   2, 5, 9, 12, 16, 18; the dish "bowl" > "food" > "resource" / "innerFood", "btnReplay" and "btnMoreGame" on 20;
// - the turn scene of frames 2, 9, 12, 16, 18 has 41 frames and no "step" label, with "s0".."s5" from frame 21 on;
//   the one of frame 5 has 30 frames, the label "step" on frame 10 and only "s0" and "s1" there.
std::string gameArtSymbols(bool withMidLoading = true);

// Choice k of a turn scene sits at this stage point; the title's and end's buttons at theirs.
rt::Point choiceCentre(int k);
constexpr double PLAY_X = 512, PLAY_Y = 400;
constexpr double REPLAY_X = 400, REPLAY_Y = 560;
constexpr double MORE_X = 650, MORE_Y = 560;

// A headless run of the game on that art: the game's classes bound, the library set as the run's art and the
// given shell services in place (the built-in stand-in when none).
class GameArt {
public:
    explicit GameArt(std::shared_ptr<ShellServices> services = nullptr, bool withMidLoading = true);
    ~GameArt();

    // Makes the root from "GameRoot" and puts it on the stage, as the runner does.
    void start();
    // Runs frames until the root stands on "startFrame" (bounded); false when it never got there.
    bool reachGame(int maxFrames = 1000);
    // Runs frames until the white fade of the last step change is gone (so taps reach the art again).
    void waitForFade() { runtime.advanceFrames(50); }

    rt::MovieClip& main() const;
    // The running step's movieMC (for turn steps).
    rt::MovieClip& movieMC() const;
    // Counts the log lines containing the text.
    int logCount(const std::string& text);

    // The library outlives the run, whose clips keep shared parts of it until the end.
    rt::test::ArtFolder folder;
    std::unique_ptr<rt::Library> library;
    rt::HeadlessRuntime runtime;
    std::shared_ptr<GameMain> root;
};

} // namespace game::test
