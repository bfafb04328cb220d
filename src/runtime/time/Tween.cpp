/*
 * Moves numeric properties of an object along an easing curve by clock time. The factories wrap
 * the object in a TweenTarget, build the tween and hand it to the run's TweenManager, which then
 * calls advance with the clock on each tick. Each property becomes a track with a start and an
 * end; advance turns elapsed time into progress and writes every track, until complete or kill
 * sets the ended flag that makes the manager drop the tween.
 */
#include "runtime/time/Tween.h"

#include "runtime/core/Object.h"
#include "runtime/core/RunLoop.h"
#include "runtime/core/Trace.h"
#include "runtime/time/TweenManager.h"

#include <cmath>
#include <exception>
#include <stdexcept>

namespace rt {

namespace {

RunLoop& currentRuntime() {
    auto* runtime = RunLoop::current();
    if (!runtime) throw std::logic_error("Tween: no runtime is running");
    return *runtime;
}

// Negative and NaN times count as 0.
double millisecondsOf(double seconds) { return seconds > 0 ? seconds * 1000 : 0; }

} // namespace

std::shared_ptr<Tween> Tween::to(std::shared_ptr<Object> target, double seconds, Properties properties,
                                 EasingFunction ease, std::function<void()> onComplete, double delaySeconds) {
    return make(std::move(target), seconds, std::move(properties), std::move(ease), std::move(onComplete), delaySeconds,
                Direction::To);
}

std::shared_ptr<Tween> Tween::from(std::shared_ptr<Object> target, double seconds, Properties properties,
                                   EasingFunction ease, std::function<void()> onComplete, double delaySeconds) {
    return make(std::move(target), seconds, std::move(properties), std::move(ease), std::move(onComplete), delaySeconds,
                Direction::From);
}

std::shared_ptr<Tween> Tween::make(std::shared_ptr<Object> target, double seconds, Properties properties,
                                   EasingFunction ease, std::function<void()> onComplete, double delaySeconds,
                                   Direction direction) {
    // Checked before anything is built, so a bad target throws with nothing registered and no
    // property written.
    auto adapter = TweenTarget::forObject(target);
    if (!adapter) throw std::invalid_argument("Tween: the target is missing or has no tweenable properties");
    auto tween = std::make_shared<Tween>(Token{}, std::move(adapter), seconds, std::move(properties), std::move(ease),
                                         std::move(onComplete), delaySeconds, direction);
    currentRuntime().singleton<TweenManager>().add(tween);
    return tween;
}

// An empty ease falls back to linear. A `from` puts its start values on the object here, even when
// a delay is still to run; a `to` without delay reads its starts here, and one with a delay leaves
// that to advance.
Tween::Tween(Token, std::unique_ptr<TweenTarget> target, double seconds, Properties properties, EasingFunction ease,
             std::function<void()> onComplete, double delaySeconds, Direction direction)
    : m_target(std::move(target)), m_ease(ease ? std::move(ease) : EasingFunction(Easing::linear)),
      m_onComplete(std::move(onComplete)), m_startMs(currentRuntime().getTimer() + millisecondsOf(delaySeconds)),
      m_durationMs(millisecondsOf(seconds)), m_startsCaptured(direction == Direction::From) {
    readTracks(properties, direction);
    if (direction == Direction::From)
        writeAt(0);
    else if (m_startMs <= currentRuntime().getTimer())
        captureStarts();
}

void Tween::readTracks(const Properties& properties, Direction direction) {
    for (const auto& [name, value] : properties) {
        auto current = m_target->get(name);
        if (!current) {
            trace("Tween: no numeric property " + name + " to tween");
            continue;
        }
        // For `from` the given value is the start and the present one the end; `to` is the
        // reverse.
        if (direction == Direction::From)
            m_tracks.push_back({name, value, *current});
        else
            m_tracks.push_back({name, *current, value});
    }
}

void Tween::captureStarts() {
    m_startsCaptured = true;
    // A property that can't be read now keeps the start found when the tween was made.
    for (auto& track : m_tracks)
        if (auto current = m_target->get(track.name)) track.start = *current;
}

void Tween::kill() {
    m_ended = true;
    // Let go of what the callback holds now rather than when the manager drops the tween.
    m_onComplete = nullptr;
}

void Tween::setPaused(bool paused) {
    if (paused == m_paused) return;
    m_paused = paused;
    double now = currentRuntime().getTimer();
    if (paused)
        m_pausedAtMs = now;
    else
        m_startMs += now - m_pausedAtMs;
}

bool Tween::advance(double nowMs) {
    if (m_ended) return true;
    if (!m_target->alive()) {
        kill();
        return true;
    }
    if (m_paused || nowMs < m_startMs) return false;
    if (!m_startsCaptured) captureStarts();
    double elapsed = nowMs - m_startMs;
    // Also catches a duration of 0, so the division below never has a zero divisor.
    if (elapsed >= m_durationMs) {
        complete();
        return true;
    }
    // With linear ease, 125 of 500 ms gives 0.25, which takes a track from 10 to 30 to 15.
    writeAt(m_ease(elapsed / m_durationMs));
    return false;
}

void Tween::writeAt(double progress) {
    for (const auto& track : m_tracks)
        m_target->set(track.name, track.start + (track.end - track.start) * progress);
}

void Tween::complete() {
    // Literal end values: an eased sum may land a hair away from them.
    for (const auto& track : m_tracks)
        m_target->set(track.name, track.end);
    m_ended = true;
    // Moved to a local so that kill() called inside the callback clears an empty member, not the
    // function that is running.
    auto onComplete = std::move(m_onComplete);
    m_onComplete = nullptr;
    if (!onComplete) return;
    try {
        onComplete();
    } catch (...) {
        traceCaughtException("in a tween's onComplete");
    }
}

} // namespace rt
