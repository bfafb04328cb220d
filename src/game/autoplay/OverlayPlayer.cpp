/*
 * Checks only the stage's last child, the one drawn on top, and finds the button that dismisses
 * it. Both public methods use the same lookup, yet next can still give no move while showing is
 * true, when the button is not found.
 */
#include "autoplay/OverlayPlayer.h"

#include "autoplay/ArtView.h"
#include "webgame/utils/ArtChild.h"

#include "runtime/display/Stage.h"

namespace game {

namespace {

// The topmost child of the stage when it is one of the device's overlays.
rt::DisplayObjectContainer* topOverlay(const rt::Stage& stage) {
    if (stage.numChildren() == 0) return nullptr;
    auto* top = dynamic_cast<rt::DisplayObjectContainer*>(stage.getChildAt(stage.numChildren() - 1));
    if (!top || !top->visible()) return nullptr;
    // The dialog is recognised by its type name, the ad screen by its instance name.
    if (top->typeName() == OverlayPlayer::RATING_DIALOG || top->name() == OverlayPlayer::AD_SCREEN) return top;
    return nullptr;
}

} // namespace

bool OverlayPlayer::showing(const rt::Stage& stage) { return topOverlay(stage) != nullptr; }

std::optional<Play> OverlayPlayer::next(const rt::Stage& stage) {
    rt::DisplayObjectContainer* overlay = topOverlay(stage);
    if (!overlay) return std::nullopt;
    // An overlay without the ad screen's name can only have passed the lookup by its type, so it
    // is the rating dialog.
    rt::DisplayObject* button = findDescendant(*overlay, overlay->name() == AD_SCREEN ? CLOSE_BUTTON : LATER_BUTTON);
    if (!button) return std::nullopt;
    return ArtView::tap(*button);
}

} // namespace game
