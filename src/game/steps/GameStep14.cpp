#include "steps/GameStep14.h"

#include "steps/StepScene.h"
#include "steps/help/Step14Help.h"
#include "webgame/DataVo.h"
#include "webgame/utils/ArtChild.h"

#include "runtime/display/MovieClip.h"

namespace game {

void GameStep14::play(std::shared_ptr<rt::MovieClip> mainClip) {
    std::shared_ptr<rt::MovieClip> stepMC = stepScene::stepClip(*mainClip);
    stepMC->gotoAndStop(DataVo::petNo());
    auto& boards = artChild<rt::MovieClip>(*stepMC, "innerMC");
    m_help = rt::make<Step14Help>();
    m_help->setData(boards.self<rt::MovieClip>(), &stepScene::showGoodJob);
    stepScene::shutDoors(*mainClip);
}

void GameStep14::dispose() {
    if (m_help) m_help->dispose();
}

} // namespace game
