#include "steps/GameStep16.h"

#include "cooking/DragManager.h"
#include "gameUtils/bigCooking/fetchGood/FetchGoodListHelp.h"
#include "steps/StepScene.h"
#include "steps/help/Step16Help.h"
#include "webgame/DataVo.h"
#include "webgame/utils/ArtChild.h"

#include "runtime/core/WhileAlive.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/MouseEvent.h"

#include <string>

namespace game {

namespace {
template <class T>
std::shared_ptr<T> sharedChild(const rt::DisplayObjectContainer& container, const std::string& name) {
    return artChild<T>(container, name).template self<T>();
}
} // namespace

void GameStep16::play(std::shared_ptr<rt::MovieClip> mainClip) {
    m_stepMC = stepScene::stepClip(*mainClip);
    // The placements of an earlier round would come back on this pizza (the baking step draws every record).
    DataVo::clearPosData();
    m_itemsMC = sharedChild<rt::MovieClip>(*m_stepMC, "itemsMC");
    m_itemsMC->gotoAndStop(DataVo::petNo());
    m_bowl = sharedChild<rt::MovieClip>(*m_stepMC, "bowl");
    m_bowl->gotoAndStop(DataVo::taste());
    auto good = sharedChild<rt::MovieClip>(*m_stepMC, "a");
    m_step16Help = rt::make<Step16Help>();
    m_step16Help->setData(m_bowl, good, rt::whileAlive(*this, &GameStep16::onRubbed));
    m_btnNext = sharedChild<rt::InteractiveObject>(*mainClip, "btnNext");
    m_btnNext->addEventListener(rt::MouseEvent::CLICK, rt::Listener::of(this, &GameStep16::onNextClick));
    if (auto* clip = dynamic_cast<rt::MovieClip*>(m_btnNext.get())) {
        clip->setButtonMode(true);
        clip->setMouseChildren(false);
    }
    m_btnNext->setVisible(false);
    stepScene::shutDoors(*mainClip);
}

void GameStep16::onRubbed() {
    // NOTE: this runs inside the rubbing helper's end function; keep it alive until the call returns.
    auto protector = m_step16Help;
    m_step16Help->dispose();
    m_step16Help.reset();
    m_btnNext->setVisible(true);
    armGroups();
    // Now the toppings: a hint shows the child to carry them onto the pizza, until the first is picked up.
    if (auto* hint = m_stepMC->getChildByName(DRAG_HINT)) {
        hint->setVisible(true);
        m_itemsMC->addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener::of(this, &GameStep16::onItemPressed));
    }
}

void GameStep16::onItemPressed(rt::Event& event) {
    m_itemsMC->removeEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener::of(this, &GameStep16::onItemPressed));
    if (auto* hint = m_stepMC->getChildByName(DRAG_HINT)) hint->setVisible(false);
}

// One group per first letter; only clips can be carried, and items of other letters stay where they are.
void GameStep16::armGroups() {
    // Items "a1", "a2" and "c1" give two groups, first "a" with two names, then "c" with one; the
    // letters without items get no helper.
    for (const char* letter = GROUP_LETTERS; *letter; ++letter) {
        std::vector<std::string> names;
        for (const auto& child : m_itemsMC->children())
            if (dynamic_cast<rt::MovieClip*>(child.get()) && !child->name().empty() && child->name()[0] == *letter)
                names.push_back(child->name());
        if (names.empty()) continue;
        auto help = rt::make<FetchGoodListHelp>();
        help->setData(*m_itemsMC, std::move(names), *m_bowl);
        m_fetchHelps.push_back(std::move(help));
    }
}

void GameStep16::onNextClick(rt::Event& event) {
    dispose();
    stepScene::showGoodJob();
}

void GameStep16::dispose() {
    for (const auto& help : m_fetchHelps)
        help->dispose();
    m_fetchHelps.clear();
    if (m_step16Help) m_step16Help->dispose();
    if (m_btnNext)
        m_btnNext->removeEventListener(rt::MouseEvent::CLICK, rt::Listener::of(this, &GameStep16::onNextClick));
    if (m_itemsMC)
        m_itemsMC->removeEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener::of(this, &GameStep16::onItemPressed));
    DragManager::stopDrag();
}

} // namespace game
