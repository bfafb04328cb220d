/*
 * Offers a tap on the main clip's replay button whenever that child exists, whether or not it is
 * shown.
 */
#include "autoplay/EndPlayer.h"

#include "autoplay/ArtView.h"

#include "runtime/display/MovieClip.h"

namespace game {

std::optional<Play> EndPlayer::next(const StepView& view) {
    rt::DisplayObject* button = view.main.getChildByName("btnReplay");
    if (!button) return std::nullopt;
    return ArtView::tap(*button);
}

} // namespace game
