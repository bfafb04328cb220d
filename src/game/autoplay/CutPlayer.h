#pragma once

#include "autoplay/StepPlayer.h"

#include <memory>

namespace rt {
class DisplayObject;
class MovieClip;
} // namespace rt

namespace game {

// Plays the cutting boards: once the board in front ("innerMC"'s first child) has slid in and stands still on a
// frame with a cutting tool, cuts with it. A straight cut (an ArrowCut) is a press at the top of its strip "mc",
// a stroke down along it and a release past the arrow's tip; a cut through points (an OldBaseCut) is a press on
// "point_0" and a stroke over "point_1", "point_2", … in order and on past the last.
class CutPlayer : public StepPlayer {
public:
    // The straight stroke, in the tool's coordinates (along its arrow, which points down its y axis).
    static constexpr double STROKE_FROM = -20;
    static constexpr double STROKE_TO = 150;
    static constexpr int STROKE_FRAMES = 10;
    // Frames from one point of a cut to the next, and how far the stroke goes on past the last point.
    static constexpr int FRAMES_PER_POINT = 5;
    static constexpr double PAST_LAST_POINT = 60;

    std::optional<Play> next(const StepView& view) override;

private:
    bool standsStill(rt::MovieClip& board);
    static Play straightCut(rt::DisplayObject& tool);
    static std::optional<Play> pointCut(rt::MovieClip& tool);

    // The board seen last, and where it stood: a board that has not moved since is at rest.
    std::weak_ptr<rt::DisplayObject> m_board;
    double m_boardX = 0;
};

} // namespace game
