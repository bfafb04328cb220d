/*
 * Offers a tap on the play button inside the step clip as soon as both exist; neither has to be
 * shown first.
 */
#include "autoplay/TitlePlayer.h"

#include "autoplay/ArtView.h"

#include "runtime/display/MovieClip.h"

namespace game {

std::optional<Play> TitlePlayer::next(const StepView& view) {
    auto* stepMC = view.main.getChildByNameAs<rt::DisplayObjectContainer>("stepMC");
    rt::DisplayObject* button = stepMC ? stepMC->getChildByName("btnPlay") : nullptr;
    if (!button) return std::nullopt;
    return ArtView::tap(*button);
}

} // namespace game
