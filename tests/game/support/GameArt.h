#pragma once

#include "GameMain.h"
#include "GameSetup.h"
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
//   frame 2 waiting) on frame 1; "main", the music button "btnMusic" (its "face" at (960, 40), "iconOff") and the
//   volume slider "slider" (its "track" 200 wide from (600, 40), "thumb") on frame 3, labelled "startFrame";
//   the background music "bgAudio" (1 s) and "pop";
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

// The skin of the leave screen reduced to what its code looks up: both panels fill the 800 × 480 reference, the
// prompt's buttons sit at (250, 170) and (550, 170) of it. Part of gameArtSymbols().
extern const char* const kLeaveUiSkinSymbols;
// The more-games screen's skin and row reduced to the parts its code looks up, so that the publisher client makes
// its real screen. Part of gameArtSymbols().
extern const char* const kMoreGamesSkinSymbols;

// A headless run of the game on that art, with the real shell services: the game's classes bound, the library set
// as the run's art, the app storage in a folder of the test with the player's consent already settled (interest-
// based ads allowed), so that the consent gate shows no popup and sends no request, and both online services at a
// loopback port where nothing listens. No native extension is installed: no ads, no rating prompt, no advertising
// id, until a test installs the desktop stand-ins (src/sim) before start().
class GameArt {
public:
    explicit GameArt(bool withMidLoading = true);
    ~GameArt();

    // Empties the stored consent, so that the gate asks the consent service (point it at a test server with
    // runtime.singleton<game::ServiceEndpoints>().setConsentBase()).
    void forgetConsent();
    // The base of a loopback port where nothing listens: every request is refused at once.
    static constexpr const char* DEAD_SERVICES = "http://127.0.0.1:9/";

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
