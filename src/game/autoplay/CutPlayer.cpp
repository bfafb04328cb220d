/*
 * Waits for a board at rest and turns the first cutting tool among its children into one drag
 * gesture. next() has to be asked repeatedly, because standsStill() compares the board with the
 * one remembered from its previous call. The tool's type then decides between a fixed stroke in
 * its own coordinates and a path laid through its numbered points.
 */
#include "autoplay/CutPlayer.h"

#include "autoplay/ArtView.h"
#include "cooking/cut/ArrowCut.h"
#include "cooking/cut/OldBaseCut.h"

#include "runtime/display/MovieClip.h"

#include <string>

namespace game {

std::optional<Play> CutPlayer::next(const StepView& view) {
    rt::MovieClip* boards = ArtView::clip(ArtView::stepClip(view.main), "innerMC");
    auto* board = boards && boards->numChildren() > 0 ? dynamic_cast<rt::MovieClip*>(boards->getChildAt(0)) : nullptr;
    // standsStill runs ahead of the visibility and playing checks because it also records the
    // position; behind them, a hidden or playing board would not be remembered.
    if (!board || !standsStill(*board) || !ArtView::shown(*board) || board->isPlaying()) return std::nullopt;
    for (const auto& child : board->children()) {
        if (dynamic_cast<cooking::ArrowCut*>(child.get())) return straightCut(*child);
        if (auto* tool = dynamic_cast<cooking::OldBaseCut*>(child.get())) return pointCut(*tool);
    }
    return std::nullopt;
}

// Boards slide in and out; a cut is made only on one that stands where it stood at the last look.
bool CutPlayer::standsStill(rt::MovieClip& board) {
    const bool same = m_board.lock().get() == &board && m_boardX == board.x();
    m_board = board.self();
    m_boardX = board.x();
    return same;
}

Play CutPlayer::straightCut(rt::DisplayObject& tool) {
    rt::Point from = ArtView::onStage(tool, {0, STROKE_FROM});
    rt::Point to = ArtView::onStage(tool, {0, STROKE_TO});
    return {Gesture::drag(Gesture::line(from, to, STROKE_FRAMES)), tool.self()};
}

std::optional<Play> CutPlayer::pointCut(rt::MovieClip& tool) {
    std::vector<rt::Point> points;
    for (int i = 0;; ++i) {
        rt::DisplayObject* point = tool.getChildByName("point_" + std::to_string(i));
        if (!point) break;
        points.push_back(ArtView::centre(*point));
    }
    // Two points are the least that give the stroke a direction to go on in.
    if (points.size() < 2) return std::nullopt;
    std::vector<rt::Point> path{points.front()};
    for (std::size_t i = 1; i < points.size(); ++i) {
        std::vector<rt::Point> leg = Gesture::line(points[i - 1], points[i], FRAMES_PER_POINT);
        // Each leg starts where the previous one ended, so its first point is left out.
        path.insert(path.end(), leg.begin() + 1, leg.end());
    }
    // On past the last point, the way the stroke was going, so that the pointer leaves it too.
    const rt::Point last = points.back(), before = points[points.size() - 2];
    // Going from (60, 30) to (100, 60) the length is 50, so the extra point lies 48 further in x
    // and 36 in y, at (148, 96).
    const double length = rt::Point::distance(last, before);
    path.push_back({last.x + (last.x - before.x) / length * PAST_LAST_POINT,
                    last.y + (last.y - before.y) / length * PAST_LAST_POINT});
    return Play{Gesture::drag(path), tool.self()};
}

} // namespace game
