#include "steps/GameStep13.h"

#include "gameUtils/bigCooking/help/FindThingsHelp.h"
#include "steps/StepScene.h"
#include "webgame/DataVo.h"
#include "webgame/utils/ArtChild.h"

#include "runtime/display/MovieClip.h"

namespace game {

void GameStep13::play(std::shared_ptr<rt::MovieClip> mainClip) {
    std::shared_ptr<rt::MovieClip> stepMC = stepScene::stepClip(*mainClip);
    stepMC->gotoAndStop(DataVo::petNo());
    m_help = rt::make<FindThingsHelp>();
    stepScene::setDoors(*m_help);
    auto& list = artChild<rt::MovieClip>(*stepMC, "showContainer");
    m_help->setFetchData(mainClip, stepMC, list.self<rt::MovieClip>());
    m_help->start();
    stepScene::shutDoors(*mainClip);
}

void GameStep13::dispose() {
    // The helper is null until play() has run.
    if (m_help) m_help->dispose();
}

} // namespace game
