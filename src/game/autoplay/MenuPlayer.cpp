#include "autoplay/MenuPlayer.h"

#include "autoplay/ArtView.h"

#include "runtime/display/MovieClip.h"

namespace game {

namespace {
// The good-job panel's frame of the menu; the other is the pause panel, which the bot never asks for.
constexpr int GOOD_JOB_FRAME = 1;
} // namespace

std::optional<Play> MenuPlayer::next(const StepView& view) {
    rt::MovieClip* menu = ArtView::clip(&view.main, "menuShow");
    if (!menu || !ArtView::shown(*menu) || menu->currentFrame() != GOOD_JOB_FRAME) return std::nullopt;
    rt::MovieClip* appear = ArtView::clip(menu, "innerMC");
    if (!appear || appear->isPlaying() || appear->currentFrame() != appear->totalFrames()) return std::nullopt;
    rt::MovieClip* panel = ArtView::clip(appear, "innerMC");
    rt::DisplayObject* next = panel ? panel->getChildByName("btnNext") : nullptr;
    if (!next || !ArtView::shown(*next)) return std::nullopt;
    return ArtView::tap(*next);
}

} // namespace game
