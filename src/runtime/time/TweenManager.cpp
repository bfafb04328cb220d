#include "runtime/time/TweenManager.h"

#include "runtime/core/RunLoop.h"
#include "runtime/time/Tween.h"

#include <stdexcept>

namespace rt {

TweenManager::TweenManager() {
    auto* runtime = RunLoop::current();
    if (!runtime) throw std::logic_error("TweenManager: no runtime is running");
    // The runtime clears its frame hooks before it destroys its singletons, so the hook never outlives this.
    runtime->addFrameHook([this, runtime] { advance(runtime->getTimer()); });
}

void TweenManager::add(std::shared_ptr<Tween> tween) { m_tweens.push_back(std::move(tween)); }

void TweenManager::advance(double nowMs) {
    // NOTE: callbacks may kill or add tweens, even destroy the last outside reference to one; the snapshot keeps
    // every tween of this walk alive until it ends.
    auto snapshot = m_tweens;
    for (const auto& tween : snapshot)
        tween->advance(nowMs);
    std::erase_if(m_tweens, [](const auto& tween) { return tween->ended(); });
}

void TweenManager::killTweensOf(const Object* target) {
    // Kill after the list is settled: killing releases callbacks, whose captures may reach back into this list.
    std::vector<std::shared_ptr<Tween>> killed;
    std::erase_if(m_tweens, [&](const auto& tween) {
        if (tween->target() != target) return false;
        killed.push_back(tween);
        return true;
    });
    for (const auto& tween : killed)
        tween->kill();
}

void killTweensOf(const Object* target) {
    if (auto* runtime = RunLoop::current())
        if (auto* manager = runtime->findSingleton<TweenManager>()) manager->killTweensOf(target);
}

} // namespace rt
