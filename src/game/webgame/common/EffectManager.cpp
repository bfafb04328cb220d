/*
 * Plays one-off effect clips on request from the bus. init must run first: it sets the container,
 * builds the blocker and subscribes onEffect, which checks each request and hands it to play. play
 * places the clip, starts its animation and registers end as a frame handler; end takes the
 * blocker and the clip away, then runs the request's callback.
 */
#include "webgame/common/EffectManager.h"

#include "webgame/API.h"
#include "webgame/common/GameType.h"
#include "webgame/common/MusicController.h"
#include "webgame/dataVo/EffectParamVo.h"
#include "webgame/handler/HandlerAction.h"
#include "webgame/utils/Assets.h"
#include "webgame/utils/FrameUtils.h"

#include "runtime/core/Trace.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/library/Library.h"
#include "runtime/run/Runtime.h"

namespace game {

EffectManager& EffectManager::current() { return rt::Runtime::current()->singleton<EffectManager>(); }

void EffectManager::init(rt::DisplayObjectContainer& container) {
    EffectManager& self = current();
    self.m_container = container.self<rt::DisplayObjectContainer>();
    rt::Stage& stage = rt::Runtime::current()->stage();
    self.m_blocker = rt::make<rt::Sprite>();
    // Fully transparent but filled, so that it is hit wherever it lies.
    self.m_blocker->graphics().beginFill(0x000000, 0);
    self.m_blocker->graphics().drawRect(0, 0, stage.stageWidth(), stage.stageHeight());
    self.m_blocker->graphics().endFill();
    API::eventListener().add(GameType::EFFECT, rt::Listener::of(&self, &EffectManager::onEffect));
}

// Goes through findSingleton instead of current() and passes null on when there is no manager.
rt::Sprite* EffectManager::blocker() {
    auto* self = rt::Runtime::current()->findSingleton<EffectManager>();
    return self ? self->m_blocker.get() : nullptr;
}

void EffectManager::onEffect(BusEvent& event) {
    auto request = event.data.as<EffectParamVo>();
    rt::Library* library = Assets::library();
    auto container = m_container.lock();
    // A request with the wrong payload, an unknown effect name, or no library or container is
    // dropped silently, and its callback does not run.
    if (!request || !library || !container || !library->has(request->effectName)) return;
    play(request, *container);
}

void EffectManager::play(const std::shared_ptr<EffectParamVo>& request, rt::DisplayObjectContainer& container) {
    std::shared_ptr<rt::DisplayObject> effect = Assets::library()->create(request->effectName);
    container.addChild(effect);
    if (request->goalPt) {
        effect->setX(request->goalPt->x);
        effect->setY(request->goalPt->y);
    } else {
        // Without a goal point the effect goes to the middle of the stage: 800 by 600 gives 400,
        // 300.
        rt::Stage& stage = rt::Runtime::current()->stage();
        effect->setX(stage.stageWidth() / 2);
        effect->setY(stage.stageHeight() / 2);
    }

    auto effectClip = std::dynamic_pointer_cast<rt::MovieClip>(effect);
    rt::MovieClip* animation = effectClip ? animationOf(*effectClip, request->goldType) : nullptr;
    if (!animation) {
        // The effect stays where it was put; no animation, blocker, sound or callback follows.
        rt::trace("还是没有找到");
        return;
    }
    animation->gotoAndPlay(1);
    std::weak_ptr<rt::DisplayObject> weakEffect = effect;
    std::weak_ptr<rt::MovieClip> weakAnimation = animation->self<rt::MovieClip>();
    // The handler holds the manager and clips weakly, so it does not keep them alive; the request
    // is held strongly because its callback is needed at the end.
    std::weak_ptr<EffectManager> weakSelf = std::static_pointer_cast<EffectManager>(shared_from_this());
    // A 20-frame animation passes 19 here, its last frame when counted from zero.
    FrameUtils::frameHandler(*animation, animation->totalFrames() - 1,
                             HandlerAction::make([weakSelf, weakEffect, weakAnimation, request] {
                                 if (auto self = weakSelf.lock()) self->end(weakEffect, weakAnimation, request);
                             }));

    // Added after the effect, so that it lies above it and everything already in the container.
    if (m_blocker) container.addChild(m_blocker);
    if (request->musicName && Assets::library()->hasSound(*request->musicName))
        MusicController::getInstance().playSound(*request->musicName, 1);
}

// With goldType -1 the effect is its own animation. Otherwise goldType is a frame number: 2 stops
// the effect on frame 2 and takes the child "mc" there, or failing that the first child, which may
// yield null.
rt::MovieClip* EffectManager::animationOf(rt::MovieClip& effect, int goldType) {
    if (goldType == -1) return &effect;
    effect.gotoAndStop(goldType);
    if (auto* inner = effect.getChildByNameAs<rt::MovieClip>("mc")) return inner;
    return effect.numChildren() > 0 ? dynamic_cast<rt::MovieClip*>(effect.getChildAt(0)) : nullptr;
}

void EffectManager::end(const std::weak_ptr<rt::DisplayObject>& effect, const std::weak_ptr<rt::MovieClip>& animation,
                        std::shared_ptr<EffectParamVo> request) {
    if (auto clip = animation.lock()) clip->stop();
    // The blocker may have no parent any more if an overlapping effect ended first.
    if (m_blocker && m_blocker->parent()) m_blocker->parent()->removeChild(m_blocker.get());
    // NOTE: removing the effect may destroy the animation whose frame script runs this; nothing of the clips is
    // touched afterwards, and the request is a local copy.
    if (auto clip = effect.lock(); clip && clip->parent()) clip->parent()->removeChild(clip.get());
    // Comes after the clean-up, so a callback that requests another effect does not have its
    // blocker removed by this one.
    if (request->callback) request->callback();
}

} // namespace game
