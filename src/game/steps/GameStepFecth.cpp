#include "steps/GameStepFecth.h"

#include "gameUtils/bigCooking/help/FindThingsHelp.h"
#include "steps/StepScene.h"
#include "webgame/utils/ArtChild.h"

#include "runtime/display/MovieClip.h"

namespace game {

void GameStepFecth::play(std::shared_ptr<rt::MovieClip> mainClip) {
    m_help = rt::make<FindThingsHelp>();
    stepScene::setDoors(*m_help);
    m_help->setDeskContainerEnabeld(false);
    auto& desk = artChild<rt::DisplayObjectContainer>(*mainClip, "deskContainer");
    auto& list = artChild<rt::MovieClip>(*mainClip, "showContainer");
    m_help->setFetchData(mainClip, desk.self<rt::DisplayObjectContainer>(), list.self<rt::MovieClip>());
    // The desk only shows what was found; its items must never take a tap meant for the goods.
    m_help->setDeskContainerEnabled();
    m_help->start();
}

void GameStepFecth::dispose() {
    if (m_help) m_help->dispose();
}

} // namespace game
