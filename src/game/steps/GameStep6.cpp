#include "steps/GameStep6.h"

#include "gameUtils/bigCooking/fetchGood/FetchGoodIndexHelp.h"
#include "steps/StepScene.h"
#include "webgame/utils/FrameUtils.h"

#include "runtime/display/MovieClip.h"

namespace game {

void GameStep6::play(std::shared_ptr<rt::MovieClip> mainClip) {
    m_stepMC = stepScene::stepClip(*mainClip);
    const char* drops[][2] = {{"step2", "b"}, {"step3", "c"}, {"step4", "d"}};
    for (const auto& [label, good] : drops)
        rt::make<FetchGoodIndexHelp>()->setData(*m_stepMC, label, good, "bowl");
    FrameUtils::frameHandler(*m_stepMC, m_stepMC->totalFrames() - 1, stepScene::action(*this, &GameStep6::onLastFrame));
    stepScene::shutDoors(*mainClip);
    FrameUtils::playSound(*m_stepMC, "waterSound2", "mix1", "mix2");
    FrameUtils::playSound(*m_stepMC, "waterSound1", "mix3", "mix4");
}

// The clip stops here: left playing it would come round to "step2" again and re-arm a drop behind the panel.
void GameStep6::onLastFrame() {
    m_stepMC->stop();
    stepScene::showGoodJob();
}

} // namespace game
