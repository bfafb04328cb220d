#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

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

// The autoplay bot: plays every step of the game as a player would, by pointer input on the real art (it moves
// to, presses and releases at the centre of the art it picks), never by calling step code. After each frame tick
// it looks at the main clip: its frame tells the step, and the step's player (one per kind of step) names what to
// tap once the step waits for the player and that art is really under the pointer (not covered by a fade or an
// effect). A step whose class is not built yet does not start; the bot then sends SKIP to the next index.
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
        // How many frames the bot waits, once a step waits for it, before it taps (so that a watcher sees it).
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
    void onExitFrame(rt::Event& event);
    void act();
    void play(int stepIndex, rt::DisplayObject& target);
    bool isUnderPointer(const rt::DisplayObject& target, const rt::Point& at) const;
    void tap(const rt::Point& at);
    void skip(int stepIndex, const char* why);
    void takeShot(int stepIndex);
    GameMain* findRoot() const;
    const StepPlayer* playerFor(int frame) const;

    rt::Runtime& m_runtime;
    Options m_options;
    // Listens for the frame ticks.
    std::shared_ptr<rt::EventDispatcher> m_ticker;
    // Players by main clip frame.
    std::map<int, std::shared_ptr<StepPlayer>> m_players;
    // What the bot is waiting to tap, and for how many frames it has waited.
    std::weak_ptr<rt::DisplayObject> m_target;
    int m_waited = 0;
    std::set<int> m_shotsTaken;
    bool m_attached = false;
};

} // namespace game
