#include "steps/GameStep10.h"

#include "cooking/DragManager.h"
#include "cooking/MouseOverHelp.h"
#include "gameUtils/bigCooking/fetchGood/FetchGoodIndexHelp.h"
#include "steps/StepScene.h"
#include "webgame/DataVo.h"
#include "webgame/utils/ArtChild.h"
#include "webgame/utils/FrameUtils.h"

#include "runtime/core/Value.h"
#include "runtime/core/WhileAlive.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/MouseEvent.h"

#include <stdexcept>
#include <string>

namespace game {

namespace {
std::string choiceName(int k) { return "a" + std::to_string(k); }
} // namespace

void GameStep10::play(std::shared_ptr<rt::MovieClip> mainClip) {
    m_stepMC = stepScene::stepClip(*mainClip);
    m_stepMC->gotoAndStop(1);
    rt::make<FetchGoodIndexHelp>()->setData(*m_stepMC, "step1", "a", "bowl");
    rt::make<FetchGoodIndexHelp>()->setData(*m_stepMC, "step2", "b", "bowl");
    FrameUtils::frameHandler(*m_stepMC, "step3", stepScene::action(*this, &GameStep10::startRubbing));
    FrameUtils::frameHandler(*m_stepMC, "step4", stepScene::action(*this, &GameStep10::startChoice));
    FrameUtils::frameHandler(*m_stepMC, m_stepMC->totalFrames() - 1,
                             stepScene::action(*this, &GameStep10::onLastFrame));
    stepScene::shutDoors(*mainClip);
}

// The bowl's frames show the rubbing's progress; it rests on its last frame for the final stroke, so the rubbing
// takes as many strokes as the bowl has frames.
void GameStep10::startRubbing() {
    m_stepMC->stop();
    auto& bowl = artChild<rt::MovieClip>(*m_stepMC, "bowl");
    bowl.gotoAndStop(1);
    bowl.setMouseChildren(false);
    m_rubHelp = rt::make<MouseOverHelp>();
    m_rubHelp->setFireTotal(bowl.totalFrames());
    m_rubHelp->setBindChangeFun(rt::whileAlive(*this, &GameStep10::onRubStroke));
    m_rubHelp->setCompleteFun(rt::whileAlive(*this, &GameStep10::onRubDone));
    m_rubHelp->setData(*m_stepMC);
}

// With a bowl of 10 frames, nine strokes lead from frame 1 to frame 10; on the tenth nextFrame has
// nowhere to go and the bowl stays put.
void GameStep10::onRubStroke() { artChild<rt::MovieClip>(*m_stepMC, "bowl").nextFrame(); }

void GameStep10::onRubDone() {
    // The pointer is kept after this, so a later dispose() of the step calls the helper's
    // dispose() a second time.
    m_rubHelp->dispose();
    m_stepMC->play();
}

void GameStep10::startChoice() {
    m_stepMC->stop();
    for (int k = 1; k <= CHOICES; ++k) {
        auto& choice = artChild<rt::Sprite>(*m_stepMC, choiceName(k));
        choice.setButtonMode(true);
        choice.setMouseChildren(false);
        m_eventMap.addListener(&choice, rt::MouseEvent::CLICK, rt::Listener::of(this, &GameStep10::onChoiceClick));
    }
    auto& hands = artChild<rt::MovieClip>(*m_stepMC, "hands");
    hands.gotoAndStop(1);
    // The hands stay hidden until a taste is picked, because only then is it known which of their
    // frames to show.
    hands.setVisible(false);
}

void GameStep10::onChoiceClick(rt::Event& event) {
    auto* choice = event.currentTargetAs<rt::DisplayObject>();
    if (!choice) return;
    std::string number = choice->name();
    std::erase(number, 'a');
    for (int k = 1; k <= CHOICES; ++k)
        m_eventMap.removeListener(m_stepMC->getChildByName(choiceName(k)), rt::MouseEvent::CLICK,
                                  rt::Listener::of(this, &GameStep10::onChoiceClick));
    DataVo::setTaste(rt::Value(number).toInt32());
    // The choice is made: the hint that shows how to choose stops and goes.
    if (auto* hint = m_stepMC->getChildByNameAs<rt::MovieClip>(CHOOSE_HINT)) {
        hint->stop();
        hint->setVisible(false);
    }
    auto& hands = artChild<rt::MovieClip>(*m_stepMC, "hands");
    hands.gotoAndStop(DataVo::taste());
    hands.setVisible(true);
    DragManager::startDrag(hands, true);
    auto& cake = artChild<rt::MovieClip>(*m_stepMC, "cakeMC");
    cake.gotoAndStop(1);
    m_eventMap.addListener(&cake, rt::MouseEvent::CLICK, rt::Listener::of(this, &GameStep10::onCakeClick));
}

// The cake's frame taste + 1 shows the chosen taste; its first child is that frame's animation, after which the
// step clip plays on.
void GameStep10::onCakeClick(rt::Event& event) {
    DragManager::stopDrag();
    auto& cake = artChild<rt::MovieClip>(*m_stepMC, "cakeMC");
    m_eventMap.removeListener(&cake, rt::MouseEvent::CLICK, rt::Listener::of(this, &GameStep10::onCakeClick));
    cake.gotoAndStop(DataVo::taste() + 1);
    auto* animation = dynamic_cast<rt::MovieClip*>(cake.numChildren() > 0 ? cake.getChildAt(0) : nullptr);
    if (!animation)
        throw std::runtime_error("art: cakeMC frame " + std::to_string(DataVo::taste() + 1) + " has no animation");
    m_cakeAnimation = animation->self<rt::MovieClip>();
    animation->gotoAndPlay(1);
    FrameUtils::frameHandler(*animation, animation->totalFrames() - 1,
                             stepScene::action(*this, &GameStep10::onCakeAnimationEnd));
}

void GameStep10::onCakeAnimationEnd() {
    // Left running, the animation would loop back to this handler and start the step clip again.
    m_cakeAnimation->stop();
    m_stepMC->play();
}

void GameStep10::onLastFrame() {
    m_stepMC->stop();
    stepScene::showGoodJob();
}

void GameStep10::dispose() {
    if (m_rubHelp) m_rubHelp->dispose();
    m_eventMap.removeAllListener();
}

} // namespace game
