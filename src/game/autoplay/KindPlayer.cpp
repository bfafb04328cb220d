/*
 * Offers a tap on the chosen kind only while the step clip waits at its label and the choice is
 * shown; otherwise it makes no move.
 */
#include "autoplay/KindPlayer.h"

#include "autoplay/ArtView.h"

#include "runtime/display/MovieClip.h"

namespace game {

std::optional<Play> KindPlayer::next(const StepView& view) {
    rt::MovieClip* stepMC = ArtView::stepClip(view.main);
    if (!stepMC || !ArtView::waitsAt(*stepMC, "step1")) return std::nullopt;
    rt::DisplayObject* choice = stepMC->getChildByName(CHOICE);
    if (!choice || !ArtView::shown(*choice)) return std::nullopt;
    return ArtView::tap(*choice);
}

} // namespace game
