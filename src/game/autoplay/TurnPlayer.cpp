/*
 * Offers a tap on the choice inside the step clip's movie, but only while that movie is stopped; a
 * missing movie or choice gives no move.
 */
#include "autoplay/TurnPlayer.h"

#include "autoplay/ArtView.h"

#include "runtime/display/MovieClip.h"

namespace game {

std::optional<Play> TurnPlayer::next(const StepView& view) {
    auto* stepMC = view.main.getChildByNameAs<rt::DisplayObjectContainer>("stepMC");
    rt::MovieClip* movieMC = ArtView::clip(stepMC, "movieMC");
    if (!movieMC || movieMC->isPlaying()) return std::nullopt;
    rt::DisplayObject* choice = movieMC->getChildByName("s0");
    if (!choice) return std::nullopt;
    return ArtView::tap(*choice);
}

} // namespace game
