#include "steps/GameStep12.h"

#include "steps/StepScene.h"
#include "webgame/DataVo.h"
#include "webgame/utils/ArtChild.h"
#include "webgame/utils/FrameUtils.h"

#include "runtime/core/Value.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/MouseEvent.h"

#include <string>

namespace game {

void GameStep12::play(std::shared_ptr<rt::MovieClip> mainClip) {
    m_stepMC = stepScene::stepClip(*mainClip);
    FrameUtils::frameHandler(*m_stepMC, "step1", stepScene::action(*this, &GameStep12::startChoice));
    FrameUtils::frameHandler(*m_stepMC, m_stepMC->totalFrames() - 1,
                             stepScene::action(*this, &GameStep12::onLastFrame));
    stepScene::shutDoors(*mainClip);
}

void GameStep12::startChoice() {
    m_stepMC->stop();
    for (int k = 1; k <= CHOICES; ++k) {
        auto& choice = artChild<rt::Sprite>(*m_stepMC, "a" + std::to_string(k));
        m_eventMap.addListener(&choice, rt::MouseEvent::CLICK, rt::Listener::of(this, &GameStep12::onChoiceClick));
        choice.setMouseChildren(false);
        choice.setButtonMode(true);
    }
}

// A click on "a3" stores 3, which GameStep13, GameStep14 and GameStep16 later use directly as a
// frame number.
void GameStep12::onChoiceClick(rt::Event& event) {
    auto* choice = event.currentTargetAs<rt::DisplayObject>();
    if (!choice) return;
    // Every choice is disarmed before the clip moves on, so a second click cannot replace the
    // stored kind.
    m_eventMap.removeAllListener();
    // The kind's number follows the letter "a" of the choice's name.
    DataVo::setPetNo(rt::Value(choice->name().substr(1)).toInt32());
    m_stepMC->play();
}

void GameStep12::onLastFrame() {
    m_stepMC->stop();
    stepScene::showGoodJob();
}

void GameStep12::dispose() { m_eventMap.removeAllListener(); }

} // namespace game
