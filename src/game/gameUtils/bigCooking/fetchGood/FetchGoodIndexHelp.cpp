/*
 * Waits for a frame of the step clip, then arms one good and swaps two hint hands as it is lifted
 * and released. setData registers the hook, start does the arming when it fires, and the base
 * class calls lifted and putDown during the carry.
 */
#include "gameUtils/bigCooking/fetchGood/FetchGoodIndexHelp.h"

#include "gameUtils/bigCooking/CookUtils.h"
#include "webgame/handler/HandlerAction.h"
#include "webgame/utils/ArtChild.h"

#include "runtime/display/MovieClip.h"

namespace game {

void FetchGoodIndexHelp::setData(rt::MovieClip& stepMC, const rt::Value& frame, const rt::Value& good,
                                 const std::string& targetName, std::shared_ptr<IHandlerAction> endHandler) {
    // The closure's strong pointer keeps this helper alive with the hook, so the helper must
    // already be owned by a shared pointer.
    auto self = std::static_pointer_cast<FetchGoodIndexHelp>(shared_from_this());
    std::weak_ptr<rt::MovieClip> weakClip = stepMC.self<rt::MovieClip>();
    CookUtils::frameHook(stepMC, frame, HandlerAction::make([=] {
                             if (auto clip = weakClip.lock()) self->start(*clip, good, targetName, endHandler);
                         }));
}

void FetchGoodIndexHelp::start(rt::MovieClip& stepMC, const rt::Value& good, const std::string& targetName,
                               std::shared_ptr<IHandlerAction> endHandler) {
    stepMC.stop();
    m_stepMC = stepMC.self<rt::MovieClip>();
    // An object is taken as it is; anything else is read as the name of a child of the step clip.
    auto goodMC = good.as<rt::Sprite>();
    if (!goodMC) goodMC = artChild<rt::Sprite>(stepMC, good.toText()).self<rt::Sprite>();
    rt::DisplayObject* shadow = stepMC.getChildByName(goodMC->name() + "_shadow");
    arm(goodMC, artChild<rt::DisplayObject>(stepMC, targetName).self(), shadow ? shadow->self() : nullptr,
        std::move(endHandler));
    // A carry switches the good's mouse input off, so arming makes sure it can be pressed.
    m_goodMC->setMouseEnabled(true);
    showHints(false);
}

void FetchGoodIndexHelp::lifted() { showHints(true); }

// The waiting hint shows again whatever the outcome, a drop included.
void FetchGoodIndexHelp::putDown(Release release) {
    showHints(false);
    // After a drop the shadow stays hidden, as the delivered good does.
    if (release == Release::Miss && m_shaodowMC) m_shaodowMC->setVisible(true);
}

void FetchGoodIndexHelp::showHints(bool carrying) {
    setHint("handsIndex1", !carrying);
    setHint("handsIndex2", carrying);
}

void FetchGoodIndexHelp::setHint(const std::string& name, bool visible) {
    auto clip = m_stepMC.lock();
    if (!clip) return;
    if (auto* hint = clip->getChildByName(name)) hint->setVisible(visible);
}

} // namespace game
