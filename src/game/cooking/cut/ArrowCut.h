#pragma once

#include "cooking/cut/CutTool.h"
#include "cooking/cut/IGoodCut.h"

#include "runtime/geom/Point.h"

namespace rt {
class MouseEvent;
class Sprite;
} // namespace rt

namespace game::cooking {

// A straight cut: the player drags downwards along the child strip "mc", and the tool's frames fill the arrow as
// the stroke goes (frame ⌊10 × y / 112⌋, y in the strip's coordinates). A stroke of more than STROKE_LENGTH units
// downwards cuts: the cut sound plays, the child "amc" (or else the cutting clip) plays on, and the tool sends
// PROGRESS_STEP ("add") on the bus and CUT_DOWN to its listeners. A tool cuts once until structInit re-arms it.
class ArrowCut : public CutTool, public IGoodCut {
public:
    // How far downwards a stroke must go, exceeded strictly, to cut.
    static constexpr double STROKE_LENGTH = 90;
    // The strip's height that fills ARROW_FRAMES frames of the arrow.
    static constexpr double STRIP_HEIGHT = 112;
    static constexpr double ARROW_FRAMES = 10;

    // Arms the tool as the art makes it.
    void onConstruct() override;

    // Back to the empty arrow on frame 1, the cutting clip stopped, waiting for a press on the strip.
    void structInit() override;
    void cutWithMusic(const std::string& musicName = "cutMusic") override { CutTool::cutWithMusic(musicName); }
    rt::EventDispatcher& eventSource() override { return *this; }

    // The stroke's last and first points in the strip (x always 0).
    const rt::Point& pos() const { return m_pos; }
    const rt::Point& startPos() const { return m_startPos; }

private:
    rt::Sprite& mc() const;
    rt::MovieClip* amc() const;
    double pointerY(const rt::MouseEvent& event) const;
    void listenToStroke(bool listen);
    void onPress(rt::MouseEvent& event);
    void onMove(rt::MouseEvent& event);
    void onStrokeEnd(rt::MouseEvent& event);
    void cut();
    void onRemovedFromStage(rt::Event& event);

    rt::Point m_pos;
    rt::Point m_startPos;
};

} // namespace game::cooking
