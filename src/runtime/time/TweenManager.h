#pragma once

#include <memory>
#include <vector>

namespace rt {

class Object;
class Tween;

// The run's running tweens, a per-run singleton (RunLoop::singleton<TweenManager>()). Made on first use, it hooks
// into the current runtime's frame loop and, at the start of every tick's enter-frame phase, moves each tween to
// the runtime's clock time. Tweens made or killed by a callback during that walk do not disturb it: it walks a
// snapshot, passes over tweens that ended meanwhile, and leaves new ones for the next tick.
class TweenManager {
public:
    TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Takes a tween into the run (Tween::to and Tween::from do this).
    void add(std::shared_ptr<Tween> tween);
    // Moves every tween to the clock time and drops those that ended.
    void advance(double nowMs);
    // Kills every tween of the object, without their onComplete.
    void killTweensOf(const Object* target);
    // Tweens not yet dropped (killed ones leave at once, ended ones at the next advance).
    size_t size() const { return m_tweens.size(); }

private:
    std::vector<std::shared_ptr<Tween>> m_tweens;
};

// Kills every tween of the object in the current runtime; nothing without a runtime.
void killTweensOf(const Object* target);

} // namespace rt
