#pragma once

#include "runtime/time/Easing.h"
#include "runtime/time/TweenTarget.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rt {

class Object;

// A change of some numeric properties of one object over time, eased, run by the run's TweenManager on each frame
// tick by clock time (RunLoop::getTimer). A tween starts when it is made (plus its delay); the first tick after
// that already moves it by the time that passed.
//
// - `to` moves from the values the properties have when the tween starts moving (after its delay) to the given
//   ones; `from` writes the given values at once and moves back to the values the properties had when it was made.
// - On the tick at or after its end the end values are written exactly, then onComplete runs, once. With a
//   duration of 0 that is the first tick; onComplete never runs inside to/from.
// - A tween whose object has gone is dropped silently, without onComplete. kill() stops it where it is, also
//   without onComplete; it is safe anywhere, also inside callbacks of this or other tweens.
// - A new tween of a property does not end older tweens of it: use killTweensOf for that.
// - An exception from onComplete is written to the trace and the run goes on.
// - Properties the object lacks or that are not numbers are left out, with a trace line.
// The target must be a display object (see TweenTarget); anything else throws std::invalid_argument.
class Tween {
    struct Token {};

public:
    using Properties = std::vector<std::pair<std::string, double>>;

    static std::shared_ptr<Tween> to(std::shared_ptr<Object> target, double seconds, Properties properties,
                                     EasingFunction ease = Easing::linear, std::function<void()> onComplete = {},
                                     double delaySeconds = 0);
    static std::shared_ptr<Tween> from(std::shared_ptr<Object> target, double seconds, Properties properties,
                                       EasingFunction ease = Easing::linear, std::function<void()> onComplete = {},
                                       double delaySeconds = 0);

    enum class Direction { To, From };
    // Made by to/from, which also hand the tween to the run's TweenManager.
    Tween(Token, std::unique_ptr<TweenTarget> target, double seconds, Properties properties, EasingFunction ease,
          std::function<void()> onComplete, double delaySeconds, Direction direction);

    // Ends the tween where it is, without onComplete.
    void kill();
    // True once the tween completed, was killed or lost its object.
    bool ended() const { return m_ended; }
    // A paused tween keeps its values; its clock resumes where it paused.
    bool paused() const { return m_paused; }
    void setPaused(bool paused);
    // The tweened object's address (see TweenTarget::identity).
    const Object* target() const { return m_target->identity(); }

    // Moves the tween to the clock time; true when it has ended. Called by the TweenManager on each tick.
    bool advance(double nowMs);

private:
    struct Track {
        std::string name;
        double start = 0;
        double end = 0;
    };

    static std::shared_ptr<Tween> make(std::shared_ptr<Object> target, double seconds, Properties properties,
                                       EasingFunction ease, std::function<void()> onComplete, double delaySeconds,
                                       Direction direction);
    void readTracks(const Properties& properties, Direction direction);
    void captureStarts();
    void writeAt(double progress);
    void complete();

    std::unique_ptr<TweenTarget> m_target;
    std::vector<Track> m_tracks;
    EasingFunction m_ease;
    std::function<void()> m_onComplete;
    double m_startMs;
    double m_durationMs;
    // A `to` reads its start values when it starts moving, so a tween waiting out its delay sees earlier changes.
    bool m_startsCaptured;
    bool m_ended = false;
    bool m_paused = false;
    double m_pausedAtMs = 0;
};

} // namespace rt
