#pragma once

#include "webgame/handler/IHandlerAction.h"

#include "runtime/core/Value.h"

#include <memory>
#include <string>

namespace rt {
class DisplayObject;
class MovieClip;
} // namespace rt

namespace game {

// Class-wide helpers of the cooking steps: the fetch-and-drop of one good armed at a frame, and the rules that
// the single-good drops share.
class CookUtils {
public:
    // At the clip's frame (a label, or a zero-based frame index) stops the clip and lets the player carry its
    // child goodName onto its child targetName (FetchGoodHelp, with the good's "_shadow" sibling). With an index
    // frame above 0 the "IndexBox" of the clip (or else of its parent) plays once, its inner clip on that frame.
    // On the drop the end handler runs (and is disposed), or without one the clip plays on. The hook keeps the
    // helpers it makes until it runs again or the clip goes.
    static void FetchAndPutDown(rt::MovieClip& clip, const rt::Value& frame, const std::string& goodName,
                                const std::string& targetName, int indexFrame = -1,
                                std::shared_ptr<IHandlerAction> endHandler = nullptr);

    // Registers a frame hook at a frame given by label (text) or by zero-based frame index (a number).
    static void frameHook(rt::MovieClip& clip, const rt::Value& frame, std::shared_ptr<IHandlerAction> action);
    // The drop test of the single-good helpers: the stage point, in the target's own coordinates, lies in
    // (0, width] x (0, height] of the target's displayed size, the target's origin taken as its top-left corner.
    static bool isDrop(const rt::DisplayObject& target, double stageX, double stageY);
};

} // namespace game
