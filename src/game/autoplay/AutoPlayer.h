#pragma once

#include "autoplay/ConsentPlayer.h"
#include "autoplay/Gesture.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace rt {
class DisplayObject;
class Event;
class EventDispatcher;
class MovieClip;
class Runtime;
struct Point;
} // namespace rt

namespace game {

class GameMain;
class StepPlayer;
struct Play;

// The autoplay bot: plays every step of the game as a player would, by pointer input on the real art (taps,
// drags, stirs and rubs made of moves, presses and releases at stage points), never by calling step code. After
// each frame tick it first looks for a consent popup on the stage (they show over the preloader, before the main
// clip exists, and over the game from the settings menu) and answers it (ConsentPlayer). Without one it looks at
// the main clip: its frame tells the step, and that step's players (one per kind of step, the good-job panel's
// player first on the cooking steps) choose the next gesture from what is on screen.
// A gesture must begin on the screen and, if it begins on a piece of art, where that art is really under the
// pointer (not covered by a fade or an effect); most wait a moment of thought more, so that a watcher sees them
// coming. A gesture plays one frame at a time to its end; if the step changes under it, the finger is lifted and
// the rest dropped. A step whose class is not built yet does not start, and one without a player cannot be
// played: the bot then sends SKIP to the next index.
//
// With a shots folder, the first time each step waits for the player the bot has a picture written to
// <folder>/step-NN.png (NN the step index, two digits) through the runner's screenshot callback.
class AutoPlayer {
public:
    struct Options {
        // Where step pictures go; none writes none.
        std::optional<std::filesystem::path> shotsDir;
        // Writes the current picture of the stage to a PNG file at the path (given by the runner's renderer).
        std::function<void(const std::string& path)> screenshot;
        // How many frames the bot waits, once a step waits for it, before a gesture (so that a watcher sees it).
        int thinkFrames = 15;
    };

    AutoPlayer(rt::Runtime& runtime, Options options);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Starts watching the frame ticks of the runtime (and makes the shots folder).
    void attach();
    // Stops watching; what was sent already stays sent.
    void detach();

    // The picture path of a step index in the shots folder.
    static std::filesystem::path shotPath(const std::filesystem::path& dir, int stepIndex);

private:
    using Players = std::vector<std::shared_ptr<StepPlayer>>;

    // What the bot's gestures belong to besides the steps (whose scenes are their indices).
    static constexpr int PRELOADER_SCENE = -1;
    static constexpr int CONSENT_SCENE = -2;
    static constexpr int OVERLAY_SCENE = -3;

    void onExitFrame(rt::Event& event);
    void act();
    void choose(int stepIndex, rt::MovieClip& main, const Players& players);
    void decide(int scene, std::optional<Play> play);
    void startGesture(int scene, Gesture gesture);
    void playGesture(int scene);
    bool isReachable(const Play& play) const;
    void skip(int stepIndex, const char* why);
    void takeShot(int stepIndex);
    GameMain* findRoot() const;
    const Players* playersFor(int frame) const;

    rt::Runtime& m_runtime;
    Options m_options;
    // Listens for the frame ticks.
    std::shared_ptr<rt::EventDispatcher> m_ticker;
    // Players by main clip frame, asked in order.
    std::map<int, Players> m_players;
    ConsentPlayer m_consent;
    // The gesture under way and the scene (step index, or consent) it belongs to.
    std::optional<Gesture> m_gesture;
    int m_gestureScene = PRELOADER_SCENE;
    // Frames on which the move to make could be reached, since the last gesture or since there was none.
    int m_waited = 0;
    std::set<int> m_shotsTaken;
    bool m_attached = false;
};

} // namespace game
