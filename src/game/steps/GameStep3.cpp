#include "steps/GameStep3.h"

#include "gameUtils/bigCooking/CookUtils.h"
#include "gameUtils/bigCooking/help/StirHelp.h"
#include "steps/StepScene.h"
#include "webgame/utils/FrameUtils.h"

#include "runtime/display/MovieClip.h"

namespace game {

void GameStep3::play(std::shared_ptr<rt::MovieClip> mainClip) {
    m_stepMC = stepScene::stepClip(*mainClip);
    m_stepMC->gotoAndStop(1);
    // Each drop lets the clip play on to the next label; the index box shows the good's number.
    const char* drops[][2] = {{"step1", "aa"}, {"step2", "b"}, {"step3", "c"}, {"step4", "d"}, {"step5", "e"}};
    int indexFrame = 1;
    for (const auto& [label, good] : drops)
        CookUtils::FetchAndPutDown(*m_stepMC, label, good, "bowl", indexFrame++);
    rt::make<StirHelp>()->setLabelData(*m_stepMC, "step6", FIRST_FREE, FIRST_STIR, "pb", {}, STIR_TOTAL, true);
    rt::make<StirHelp>()->setLabelData(*m_stepMC, "step7", SECOND_FREE, SECOND_STIR, "pb", &stepScene::showGoodJob,
                                       STIR_TOTAL, false);
    FrameUtils::playSound(*m_stepMC, "flourSound", "mix1", "mix2");
    FrameUtils::playSound(*m_stepMC, "flourSound", "mix3", "mix4");
    FrameUtils::playSound(*m_stepMC, "waterSound2", "mix5", "mix6");
    stepScene::shutDoors(*mainClip);
}

} // namespace game
