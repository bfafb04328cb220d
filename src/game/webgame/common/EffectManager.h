#pragma once

#include "runtime/core/Object.h"

#include <memory>

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
class MovieClip;
class Sprite;
} // namespace rt

namespace game {

class BusEvent;
class EffectParamVo;

// Plays short effect clips asked for over the bus (EFFECT with an EffectParamVo): the clip is made from the art,
// placed in the effects container, its animation played once with its sound, and the request's callback run at
// the animation's last frame. While an effect plays a transparent blocker over the whole stage takes every tap, so
// the game below cannot be touched. One blocker serves all effects: of two overlapping effects, the first to end
// takes it away. Class-wide state lives in the current run, as a runtime object so that subscriptions to it lapse
// when the run ends it.
class EffectManager : public rt::Object {
public:
    // Made by the run's singleton registry; use the class-wide calls.
    EffectManager() = default;

    // Sets the effects container (the root), makes the blocker at the stage's current size and subscribes to EFFECT.
    static void init(rt::DisplayObjectContainer& container);

    // The blocker, for callers that need to know whether taps are being held back (it has a parent while an
    // effect plays); null before init.
    static rt::Sprite* blocker();

    std::string typeName() const override { return "EffectManager"; }

private:
    static EffectManager& current();
    void onEffect(BusEvent& event);
    void play(const std::shared_ptr<EffectParamVo>& request, rt::DisplayObjectContainer& container);
    static rt::MovieClip* animationOf(rt::MovieClip& effect, int goldType);
    void end(const std::weak_ptr<rt::DisplayObject>& effect, const std::weak_ptr<rt::MovieClip>& animation,
             std::shared_ptr<EffectParamVo> request);

    std::weak_ptr<rt::DisplayObjectContainer> m_container;
    std::shared_ptr<rt::Sprite> m_blocker;
};

} // namespace game
