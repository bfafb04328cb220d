/*
 * Adds the hint hand and shadow handling to the shared carry: setInit stops the target's clip and
 * arms the good, then the base class calls lifted and putDown.
 */
#include "gameUtils/bigCooking/fetchGood/FetchGoodHelp.h"

#include "runtime/display/MovieClip.h"

namespace game {

void FetchGoodHelp::setInit(rt::Sprite& good, rt::DisplayObject& target, rt::DisplayObject* shadow,
                            std::shared_ptr<IHandlerAction> endHandler) {
    if (auto* clip = dynamic_cast<rt::MovieClip*>(target.parent())) clip->stop();
    arm(good.self<rt::Sprite>(), target.self(), shadow ? shadow->self() : nullptr, std::move(endHandler));
}

void FetchGoodHelp::lifted() {
    // The hint hand has done its work once the good is lifted; it is not shown again.
    if (auto* hint = m_goodMC->parent()->getChildByName("hands")) hint->setVisible(false);
    // Looked up by name at each call, apart from the shadow given to setInit; when both are the
    // same object, setting it twice changes nothing.
    if (auto* sibling = shadowSibling()) sibling->setVisible(false);
}

void FetchGoodHelp::putDown(Release) {
    if (m_shaodowMC) m_shaodowMC->setVisible(true);
    if (auto* sibling = shadowSibling()) sibling->setVisible(true);
}

rt::DisplayObject* FetchGoodHelp::shadowSibling() const {
    auto* parent = m_goodMC->parent();
    return parent ? parent->getChildByName(m_goodMC->name() + "_shadow") : nullptr;
}

} // namespace game
