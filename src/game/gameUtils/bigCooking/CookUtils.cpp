/*
 * Arms a carry of one good when a clip reaches a frame, and holds the rules such carries share.
 * FetchAndPutDown registers a hook through frameHook; when it fires, armDrop stops the clip, finds
 * the children by name and hands them to a new FetchGoodHelp, with an IndexBoxHelp beside it if an
 * index frame is given.
 */
#include "gameUtils/bigCooking/CookUtils.h"

#include "gameUtils/bigCooking/fetchGood/FetchGoodHelp.h"
#include "gameUtils/bigCooking/help/IndexBoxHelp.h"
#include "webgame/handler/HandlerAction.h"
#include "webgame/utils/ArtChild.h"
#include "webgame/utils/FrameUtils.h"

#include "runtime/display/MovieClip.h"

#include <stdexcept>

namespace game {

namespace {

// The helpers that one FetchAndPutDown hook armed last; the next run of the hook replaces them.
struct ArmedDrop {
    std::shared_ptr<IndexBoxHelp> indexBox;
    std::shared_ptr<FetchGoodHelp> fetch;
};

void armDrop(rt::MovieClip& clip, const std::string& goodName, const std::string& targetName, int indexFrame,
             const std::shared_ptr<IHandlerAction>& endHandler, ArmedDrop& armed) {
    clip.stop();
    auto& good = artChild<rt::Sprite>(clip, goodName);
    auto& target = artChild<rt::DisplayObject>(clip, targetName);
    rt::DisplayObject* shadow = clip.getChildByName(goodName + "_shadow");
    // Drops the box of an earlier run, so none lingers when no index frame is given.
    armed.indexBox = nullptr;
    if (indexFrame > 0) {
        auto* box = clip.getChildByNameAs<rt::MovieClip>("IndexBox");
        if (!box && clip.parent()) box = clip.parent()->getChildByNameAs<rt::MovieClip>("IndexBox");
        if (!box) throw std::runtime_error("art: no IndexBox for " + clip.typeName());
        armed.indexBox = rt::make<IndexBoxHelp>();
        armed.indexBox->setInit(*box, indexFrame);
    }
    armed.fetch = rt::make<FetchGoodHelp>();
    armed.fetch->setInit(good, target, shadow, endHandler);
}

} // namespace

void CookUtils::FetchAndPutDown(rt::MovieClip& clip, const rt::Value& frame, const std::string& goodName,
                                const std::string& targetName, int indexFrame,
                                std::shared_ptr<IHandlerAction> endHandler) {
    // The hook's closure shares this holder, which keeps the helpers alive after armDrop returns.
    auto armed = std::make_shared<ArmedDrop>();
    // The clip is held weakly: the hook lives in the clip, and a strong hold would keep the clip forever.
    std::weak_ptr<rt::MovieClip> weakClip = clip.self<rt::MovieClip>();
    frameHook(clip, frame, HandlerAction::make([=] {
                  if (auto target = weakClip.lock())
                      armDrop(*target, goodName, targetName, indexFrame, endHandler, *armed);
              }));
}

void CookUtils::frameHook(rt::MovieClip& clip, const rt::Value& frame, std::shared_ptr<IHandlerAction> action) {
    if (frame.isText())
        FrameUtils::frameHandler(clip, frame.asText(), std::move(action));
    else
        FrameUtils::frameHandler(clip, frame.toInt32(), std::move(action));
}

bool CookUtils::isDrop(const rt::DisplayObject& target, double stageX, double stageY) {
    // For a target 100 wide and 50 high, the local point (100, 50) is a hit, while (0, 20) is a
    // miss because the left and top edges are excluded.
    rt::Point local = target.globalToLocal({stageX, stageY});
    return local.x > 0 && local.x <= target.width() && local.y > 0 && local.y <= target.height();
}

} // namespace game
