/*
 * Works out the stage of the sauce scene afresh on each call from the step clip's label, the
 * visibility of the hands and the cake's frame. Nothing is remembered, so an unchanged screen
 * gives the same kind of move again.
 */
#include "autoplay/TastePlayer.h"

#include "autoplay/ArtView.h"

#include "runtime/display/MovieClip.h"

namespace game {

std::optional<Play> TastePlayer::next(const StepView& view) {
    rt::MovieClip* stepMC = ArtView::stepClip(view.main);
    if (!stepMC) return std::nullopt;
    if (ArtView::waitsAt(*stepMC, "step3")) {
        rt::DisplayObject* bowl = stepMC->getChildByName("bowl");
        return bowl ? std::optional<Play>(ArtView::rub(*bowl)) : std::nullopt;
    }
    if (!ArtView::waitsAt(*stepMC, "step4")) return std::nullopt;
    rt::DisplayObject* hands = stepMC->getChildByName("hands");
    rt::MovieClip* cake = ArtView::clip(stepMC, "cakeMC");
    if (!hands || !cake) return std::nullopt;
    // Hidden hands mean that no taste is held yet, so the choice comes before the cake.
    if (!ArtView::shown(*hands)) {
        rt::DisplayObject* choice = stepMC->getChildByName(CHOICE);
        return choice ? std::optional<Play>(ArtView::tap(*choice)) : std::nullopt;
    }
    // Once tapped, the cake shows the taste's animation on a later frame.
    if (cake->currentFrame() != 1) return std::nullopt;
    return ArtView::tap(*cake);
}

} // namespace game
