/*
 * Builds a small version of the game's art as JSON text, writes it with two sounds into a folder,
 * and loads it as the library that the runtime and the game's assets share. The constructor also
 * redirects storage and services and stores a consent answer, all before the root clip exists.
 * After that start() puts the root on the stage and reachGame() ticks it to frame 3, where the
 * main clip lives. The lookups of main() and movieMC() depend on that order.
 */
#include "game/support/GameArt.h"

#include "webgame/utils/ArtChild.h"

#include "ServiceEndpoints.h"
#include "runtime/io/Directories.h"
#include "runtime/io/LocalStore.h"

#include <stdexcept>

namespace game::test {

namespace {

// Symbols shared by every version of the art.
const char* kCommon = R"(
  {"name": "Box", "kind": "shape", "draw": [{"fill": "#F0A030", "rect": [-60, -30, 120, 60]}]},
  {"name": "Dot", "kind": "shape", "draw": [{"fill": "#30A0F0", "circle": [0, 0, 10]}]},
  {"name": "LoaderText", "kind": "text", "box": [0, 0, 200, 40], "format": {"font": "_sans", "size": 20},
   "text": "loading"},
  {"name": "LoadBar", "kind": "sprite", "children": [{"symbol": "Box", "name": "bar"}]},
  {"name": "Preloader", "kind": "clip", "frames": 2, "layers": [
     {"keys": [{"frame": 1, "symbol": "LoaderText", "name": "Loader_txt"}, {"frame": 2, "empty": true}]},
     {"keys": [{"frame": 1, "symbol": "LoadBar", "name": "loadbar", "y": 60}, {"frame": 2, "empty": true}]}]},
  {"name": "Button", "kind": "sprite", "children": [{"symbol": "Box"}]},
  {"name": "TitleStep", "kind": "sprite", "children": [{"symbol": "Button", "name": "btnPlay", "x": 512, "y": 400}]},
  {"name": "Choice", "kind": "sprite", "children": [{"symbol": "Box", "scale": 0.5}]},
  {"name": "TurnMovie", "kind": "clip", "frames": 41, "layers": [
     {"keys": [{"frame": 1, "symbol": "Dot"}]},
     {"keys": [{"frame": 21, "symbol": "Choice", "name": "s0", "x": 100, "y": 300}]},
     {"keys": [{"frame": 21, "symbol": "Choice", "name": "s1", "x": 250, "y": 300}]},
     {"keys": [{"frame": 21, "symbol": "Choice", "name": "s2", "x": 400, "y": 300}]},
     {"keys": [{"frame": 21, "symbol": "Choice", "name": "s3", "x": 550, "y": 300}]},
     {"keys": [{"frame": 21, "symbol": "Choice", "name": "s4", "x": 700, "y": 300}]},
     {"keys": [{"frame": 21, "symbol": "Choice", "name": "s5", "x": 850, "y": 300}]}]},
  {"name": "TurnMovieLabelled", "kind": "clip", "frames": 30, "labels": {"step": 10}, "layers": [
     {"keys": [{"frame": 1, "symbol": "Dot"}]},
     {"keys": [{"frame": 10, "symbol": "Choice", "name": "s0", "x": 100, "y": 300}]},
     {"keys": [{"frame": 10, "symbol": "Choice", "name": "s1", "x": 250, "y": 300}]}]},
  {"name": "TurnStep", "kind": "sprite", "children": [{"symbol": "TurnMovie", "name": "movieMC"}]},
  {"name": "TurnStepLabelled", "kind": "sprite", "children": [{"symbol": "TurnMovieLabelled", "name": "movieMC"}]},
  {"name": "InnerFood", "kind": "clip", "frames": 3, "layers": [{"keys": [{"frame": 1, "symbol": "Dot"}]}]},
  {"name": "Food", "kind": "sprite", "children": [{"symbol": "Dot", "name": "resource"},
                                                  {"symbol": "InnerFood", "name": "innerFood"}]},
  {"name": "Bowl", "kind": "clip", "frames": 3, "layers": [{"keys": [{"frame": 1, "symbol": "Food", "name": "food"}]}]},
  {"name": "BtnMoreGame", "kind": "clip", "frames": 1, "layers": [{"keys": [{"frame": 1, "symbol": "Box"}]}]},
  {"name": "MainClip", "kind": "clip", "frames": 20, "layers": [
     {"keys": [{"frame": 1, "symbol": "TitleStep", "name": "stepMC"},
               {"frame": 2, "symbol": "TurnStep", "name": "stepMC"}, {"frame": 3, "empty": true},
               {"frame": 5, "symbol": "TurnStepLabelled", "name": "stepMC"}, {"frame": 6, "empty": true},
               {"frame": 9, "symbol": "TurnStep", "name": "stepMC"}, {"frame": 10, "empty": true},
               {"frame": 12, "symbol": "TurnStep", "name": "stepMC"}, {"frame": 13, "empty": true},
               {"frame": 16, "symbol": "TurnStep", "name": "stepMC"}, {"frame": 17, "empty": true},
               {"frame": 18, "symbol": "TurnStep", "name": "stepMC"}, {"frame": 19, "empty": true}]},
     {"keys": [{"frame": 20, "symbol": "Bowl", "name": "bowl", "x": 512, "y": 300}]},
     {"keys": [{"frame": 20, "symbol": "Button", "name": "btnReplay", "x": 400, "y": 560}]},
     {"keys": [{"frame": 20, "symbol": "BtnMoreGame", "name": "btnMoreGame", "x": 650, "y": 560}]}]},
  {"name": "GameRoot", "kind": "clip", "frames": 3, "labels": {"startFrame": 3}, "layers": [
     {"keys": [{"frame": 1, "symbol": "Preloader", "name": "bar_content", "x": 412, "y": 300},
               {"frame": 2, "empty": true}]},
     {"keys": [{"frame": 3, "symbol": "MainClip", "name": "main"}]},
     {"keys": [{"frame": 3, "symbol": "MusicButton", "name": "btnMusic", "x": 960, "y": 40}]},
     {"keys": [{"frame": 3, "symbol": "Slider", "name": "slider", "x": 600, "y": 40}]}]},
  {"name": "MusicButton", "kind": "clip", "frames": 1, "layers": [
     {"keys": [{"frame": 1, "symbol": "Button", "name": "face"}]},
     {"keys": [{"frame": 1, "symbol": "Dot", "name": "iconOff", "visible": false}]}]},
  {"name": "SliderBar", "kind": "clip", "frames": 1, "draw": [{"fill": "#FFFFFF", "rect": [0, -10, 200, 20]}], "layers": []},
  {"name": "SliderKnob", "kind": "clip", "frames": 1, "draw": [{"fill": "#FF8A3D", "circle": [0, 0, 20]}], "layers": []},
  {"name": "Slider", "kind": "clip", "frames": 1, "layers": [
     {"keys": [{"frame": 1, "symbol": "SliderBar", "name": "track"}]},
     {"keys": [{"frame": 1, "symbol": "SliderKnob", "name": "thumb"}]}]})";

// The constructor fills this store and forgetConsent() empties it, so both must open it under the
// same name.
const char* kConsentStore = "quilEU";

// Starts with a comma because it is appended to the symbol list, whose last entry has none.
// Leaving the whole piece out therefore still gives a well-formed list.
const char* kMidLoading = R"(,
  {"name": "MidLoading", "kind": "clip", "frames": 1, "layers": [{"keys": [{"frame": 1, "symbol": "Box"}]}]})";

} // namespace

// Needs no symbol from the common list: its panel, dot and texts are defined here. The two answer
// buttons are circles of radius 50 at x 250 and 550, so they cover 200 to 300 and 500 to 600 and a
// click on one centre cannot hit the other. The leading comma joins the piece to the symbols
// before it.
const char* const kLeaveUiSkinSymbols = R"(,
  {"name": "SkinPanel", "kind": "shape", "draw": [{"fill": "#FFF4E0", "rect": [0, 0, 800, 480]}]},
  {"name": "SkinDot", "kind": "shape", "draw": [{"fill": "#4CC35A", "circle": [0, 0, 50]}]},
  {"name": "SkinText", "kind": "text", "box": [0, 0, 200, 40], "format": {"size": 20}, "text": ""},
  {"name": "SkinLeaveLabel", "kind": "text", "box": [-50, 55, 100, 30], "format": {"size": 20}, "text": ""},
  {"name": "SkinButton", "kind": "sprite", "children": [{"symbol": "SkinDot"}, {"symbol": "SkinLeaveLabel", "name": "txt"}]},
  {"name": "SkinResume", "kind": "sprite", "children": [{"symbol": "SkinPanel"},
     {"symbol": "SkinText", "name": "txtTitle"}, {"symbol": "SkinText", "name": "txtHint", "y": 60}]},
  {"name": "SkinLeave", "kind": "sprite", "children": [{"symbol": "SkinPanel"}, {"symbol": "SkinText", "name": "txtTitle"},
     {"symbol": "SkinButton", "name": "leaveui_yes", "x": 250, "y": 170},
     {"symbol": "SkinButton", "name": "leaveui_no", "x": 550, "y": 170}]},
  {"name": "LeaveUiSkin", "kind": "clip", "frames": 1, "layers": [
     {"keys": [{"frame": 1, "symbol": "SkinResume", "name": "resume_ui"}]},
     {"keys": [{"frame": 1, "symbol": "SkinLeave", "name": "leave_ui"}]}]})";

// Draws with Box, Dot and Button from the common symbols, so it has to be joined to a list that
// defines them.
const char* const kMoreGamesSkinSymbols = R"(,
  {"name": "SkinLabel", "kind": "text", "box": [0, 0, 200, 40], "format": {"font": "_sans", "size": 20}, "text": ""},
  {"name": "SkinLabelled", "kind": "sprite", "children": [{"symbol": "Box"}, {"symbol": "SkinLabel", "name": "txt"}]},
  {"name": "SkinIcon", "kind": "sprite", "children": [{"symbol": "Box", "name": "skeleton"}]},
  {"name": "SkinCircle", "kind": "clip", "frames": 2, "layers": [{"keys": [{"frame": 1, "symbol": "Dot"}]}]},
  {"name": "SkinHead", "kind": "sprite", "children": [{"symbol": "SkinLabel", "name": "txt"},
     {"symbol": "Button", "name": "btnClose", "x": 1196, "y": 52}]},
  {"name": "McMoreGamesAppSkin", "kind": "sprite", "children": [{"symbol": "SkinHead", "name": "mcHead"},
     {"symbol": "Button", "name": "btnUp", "x": 1196, "y": 220},
     {"symbol": "Button", "name": "btnDown", "x": 1196, "y": 860}]},
  {"name": "McMoreGamesAppBtn", "kind": "sprite", "children": [{"symbol": "SkinLabel", "name": "txtTitle"},
     {"symbol": "SkinLabelled", "name": "featured", "x": 780, "y": 64},
     {"symbol": "SkinIcon", "name": "ico", "x": 62, "y": 14},
     {"symbol": "SkinCircle", "name": "loadingCircle", "x": 112, "y": 64},
     {"symbol": "SkinLabelled", "name": "btnInstall", "x": 900, "y": 26}]})";

// The common symbols come first because they are the only piece without a leading comma; the
// pieces after them can follow in any order.
std::string gameArtSymbols(bool withMidLoading) {
    return std::string(kCommon) + kLeaveUiSkinSymbols + kMoreGamesSkinSymbols + (withMidLoading ? kMidLoading : "");
}

// Repeats the x and y of s0 to s5 in the turn movies: choice 0 is at 100, choice 2 at 400 and
// choice 5 at 850. These serve as stage points because the movie, its step, the main clip and the
// root are all placed without an offset. Moving any of them in the art means changing this formula
// too.
rt::Point choiceCentre(int k) { return {100.0 + 150.0 * k, 300.0}; }

// The order matters: the files are written before the library loads the folder, and the classes
// are registered before start() makes the first symbol.
GameArt::GameArt(bool withMidLoading) {
    folder.writeLibrary(gameArtSymbols(withMidLoading), GameSetup::ROOT_SYMBOL);
    folder.write("sounds/pop.wav", rt::test::makeWav(200.0));
    folder.write("sounds/bgAudio.wav", rt::test::makeWav(1000.0));
    library = rt::Library::load(folder.dir());
    // Without this the root symbol would not be made as GameMain, and start() would throw.
    GameSetup::registerClasses(library->classes());
    runtime.setSymbols(library.get());
    // Assets gets a plain pointer while this object keeps the library, so the destructor has to
    // take the pointer back.
    Assets::setLibrary(library.get());
    // Has to come before the local store is opened below, so that the consent table lands in this
    // test's own folder and not in a location shared with other runs.
    runtime.singleton<rt::Directories>().setRoot(folder.dir() / "storage");
    runtime.singleton<game::ServiceEndpoints>().setBase(DEAD_SERVICES);
    // The consent table as a player who has answered leaves it: agreed, interest-based ads allowed, reported.
    auto consent = rt::LocalStore::getLocal(kConsentStore);
    // The table is a list of pairs of key and number, not a map: it begins with ["int_agree", 1]
    // and ends with ["int_callback", 0], seven pairs in all.
    rt::Value::List level;
    for (const char* key : {"int_agree", "int_iba", "int_btn_consent"})
        level.push_back(rt::Value(rt::Value::List{rt::Value(key), rt::Value(1)}));
    // These flags are written out as 0 instead of being left out, so the table holds an entry for
    // each of them.
    for (const char* key : {"int_coppa", "int_coppa_eu", "int_parental_check", "int_callback"})
        level.push_back(rt::Value(rt::Value::List{rt::Value(key), rt::Value(0)}));
    consent->data()["level"] = rt::Value(std::move(level));
    consent->flush();
}

// Empties the whole store, not just the level entry, and flushes it so that the stored copy is
// empty as well. A test that wants a player who has not answered calls this between construction
// and start(), because start() already brings the root to life.
void GameArt::forgetConsent() {
    auto consent = rt::LocalStore::getLocal(kConsentStore);
    consent->data().clear();
    consent->flush();
}

// The body runs before the members are destroyed, so Assets lets go of the library while it still
// exists.
GameArt::~GameArt() { Assets::setLibrary(nullptr); }

// Creation and adding to the stage happen inside one runtime update, as the game's own code would
// run. The root stays null until this has been called, and the other helpers that use it do not
// check for that.
void GameArt::start() {
    runtime.update([&] {
        root = library->createAs<GameMain>(GameSetup::ROOT_SYMBOL);
        if (!root) throw std::logic_error("the root symbol is not made as GameMain");
        runtime.stage().addChild(root);
    });
}

// The frame is tested before each tick, so a root already on frame 3 returns true without
// advancing, and a limit of 0 only reports the current state. The limit keeps a start that waits,
// for example on consent, from looping forever.
bool GameArt::reachGame(int maxFrames) {
    for (int i = 0; i < maxFrames && root->currentFrame() != 3; ++i)
        runtime.advanceFrames(1);
    return root->currentFrame() == 3;
}

rt::MovieClip& GameArt::main() const { return artChild<rt::MovieClip>(*root, "main"); }

// The main clip has a different stepMC on different frames, so the reference belongs to the
// current step and should be fetched again after a step change. It needs a frame with a turn step,
// such as 2 or 5; the title step on frame 1 has no movieMC.
rt::MovieClip& GameArt::movieMC() const {
    return artChild<rt::MovieClip>(artChild<rt::DisplayObjectContainer>(main(), "stepMC"), "movieMC");
}

// Counts lines, not occurrences: a line that holds the text twice adds 1. The match is on any part
// of a line, so a text ending in "name:1" would also count a line with "name:10". The count covers
// all lines the log holds, not just those since the last call.
int GameArt::logCount(const std::string& text) {
    int count = 0;
    for (const auto& line : runtime.log().lines())
        if (line.find(text) != std::string::npos) ++count;
    return count;
}

} // namespace game::test
