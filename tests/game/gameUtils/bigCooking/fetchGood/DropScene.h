#pragma once

#include "gameUtils/bigCooking/CookUtils.h"
#include "gameUtils/bigCooking/fetchGood/FetchGoodIndexHelp.h"
#include "webgame/API.h"
#include "webgame/common/GameType.h"
#include "webgame/handler/HandlerAction.h"

#include "game/cooking/CookingArt.h"

#include "runtime/display/Stage.h"
#include "runtime/headless/HeadlessRuntime.h"

#include <memory>
#include <string>

namespace game::test {

// The two ways a step arms a single-good drop.
enum class DropKind { IndexHelp, PutDown };

inline const char* kindName(DropKind kind) {
    return kind == DropKind::IndexHelp ? "FetchGoodIndexHelp" : "FetchAndPutDown";
}

// A step clip "stepMC" of three frames, "step1" on frame 2, inside a root sprite on the stage. Its children, added
// by code, bottom to top: the target "bowl" at (300, 200) drawn over (0, 0, 100, 50), the shadow "aa_shadow",
// the good "aa" at (100, 100) drawn over (-20, -20, 40, 40), and the hints "handsIndex1", "handsIndex2", "hands".
// PROGRESS_STEP events are counted.
struct DropScene {
    rt::HeadlessRuntime rt;
    std::shared_ptr<rt::Sprite> root = rt::make<rt::Sprite>();
    std::shared_ptr<rt::MovieClip> stepMC = emptyClip("stepMC", 3, {{"step1", 2}});
    std::shared_ptr<rt::Sprite> bowl = rectSprite("bowl", 300, 200, {0, 0, 100, 50});
    std::shared_ptr<rt::Sprite> shadow = rectSprite("aa_shadow", 100, 110, {-20, -5, 40, 10});
    std::shared_ptr<rt::Sprite> good = rectSprite("aa", 100, 100, {-20, -20, 40, 40});
    std::shared_ptr<rt::Sprite> hint1 = rectSprite("handsIndex1", 600, 100, {0, 0, 10, 10});
    std::shared_ptr<rt::Sprite> hint2 = rectSprite("handsIndex2", 600, 200, {0, 0, 10, 10});
    std::shared_ptr<rt::Sprite> hands = rectSprite("hands", 600, 300, {0, 0, 10, 10});
    int progress = 0;

    DropScene() {
        for (const auto& child : {bowl, shadow, good, hint1, hint2, hands})
            stepMC->addChild(child);
        root->addChild(stepMC);
        rt.stage().addChild(root);
        API::eventListener().add(GameType::PROGRESS_STEP, BusEventListener::handler([this](BusEvent&) { ++progress; }));
    }

    // Arms the drop of "aa" into "bowl" at "step1" and plays the clip onto it.
    void arm(DropKind kind, std::shared_ptr<IHandlerAction> endHandler = nullptr, int indexFrame = -1) {
        if (kind == DropKind::IndexHelp)
            rt::make<FetchGoodIndexHelp>()->setData(*stepMC, "step1", "aa", "bowl", endHandler);
        else
            CookUtils::FetchAndPutDown(*stepMC, "step1", "aa", "bowl", indexFrame, endHandler);
        rt.advanceFrames(1);
    }
    // Lifts the good where it lies, carries it to a stage point and releases it there.
    void carryTo(double x, double y) {
        rt.press(good->x(), good->y());
        rt.move(x, y);
        rt.release(x, y);
    }
    int goodIndex() const { return stepMC->getChildIndex(good.get()); }
};

} // namespace game::test
