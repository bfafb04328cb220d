#include "steps/GameStep7.h"

#include "gameUtils/bigCooking/CookUtils.h"
#include "gameUtils/bigCooking/help/StirHelp.h"
#include "webgame/utils/FrameUtils.h"

#include "runtime/display/MovieClip.h"

namespace game {

void GameStep7::play(std::shared_ptr<rt::MovieClip> mainClip) {
    m_stepMC = stepScene::stepClip(*mainClip);
    m_stepMC->gotoAndStop(1);
    const char* drops[][2] = {{"step1", "a"}, {"step2", "b"}, {"step3", "c"}, {"step4", "d"}};
    int indexFrame = 1;
    for (const auto& [label, good] : drops)
        CookUtils::FetchAndPutDown(*m_stepMC, label, good, "bowl", indexFrame++);
    rt::make<StirHelp>()->setLabelData(*m_stepMC, "step5", FREE, STIR, "pb", {}, STIR_TOTAL, true);
    FrameUtils::frameHandler(*m_stepMC, m_stepMC->totalFrames() - 1, stepScene::action(*this, &GameStep7::onLastFrame));
    stepScene::shutDoors(*mainClip);
}

// The clip stops here: left playing it would come round to "step1" and re-arm the first drop behind the panel.
void GameStep7::onLastFrame() {
    m_stepMC->stop();
    stepScene::showGoodJob();
}

} // namespace game
