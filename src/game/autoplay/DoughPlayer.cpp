#include "autoplay/DoughPlayer.h"

#include "autoplay/ArtView.h"

#include "runtime/display/MovieClip.h"

namespace game {

namespace {
rt::Point middle(const rt::Rectangle& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
} // namespace

std::optional<Play> DoughPlayer::next(const StepView& view) {
    rt::MovieClip* stepMC = ArtView::stepClip(view.main);
    if (!stepMC) return std::nullopt;
    for (const Task& task : m_tasks) {
        if (!ArtView::waitsAt(*stepMC, task.label)) continue;
        if (task.good.empty()) return stir(*stepMC, task);
        return drop(*stepMC, task);
    }
    return std::nullopt;
}

std::optional<Play> DoughPlayer::drop(rt::MovieClip& stepMC, const Task& task) {
    rt::DisplayObject* good = stepMC.getChildByName(task.good);
    rt::DisplayObject* bowl = stepMC.getChildByName("bowl");
    if (!good || !bowl || !ArtView::shown(*good)) return std::nullopt;
    return ArtView::carry(*good, ArtView::centre(*bowl));
}

// The hand starts to stir only once it has followed the pointer in the free rectangle, so each stir comes in
// from there.
Play DoughPlayer::stir(rt::MovieClip& stepMC, const Task& task) {
    const rt::Rectangle& r = task.stirRect;
    rt::Point from = ArtView::onStage(stepMC, middle(task.freeRect));
    rt::Point centre = ArtView::onStage(stepMC, middle(r));
    // The step clip's scale, so that the circles keep inside the rectangle on the stage.
    rt::Point corner = ArtView::onStage(stepMC, {r.x + r.width, r.y + r.height});
    const double radiusX = (corner.x - centre.x) * STIR_SPAN, radiusY = (corner.y - centre.y) * STIR_SPAN;
    std::vector<rt::Point> path = Gesture::line(from, {centre.x + radiusX, centre.y}, STIR_ENTRY_FRAMES);
    std::vector<rt::Point> laps = Gesture::circles(centre, radiusX, radiusY, STIR_LAPS, STIR_POINTS_PER_LAP);
    path.insert(path.end(), laps.begin() + 1, laps.end());
    return {Gesture::hover(path), nullptr};
}

} // namespace game
