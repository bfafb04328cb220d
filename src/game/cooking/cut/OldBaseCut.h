#pragma once

#include "cooking/cut/CutTool.h"

#include <cstdint>
#include <memory>

namespace rt {
class MouseEvent;
class Sprite;
} // namespace rt

namespace game::cooking {

// A cut through points: while pressing, the player must move the pointer off the tool's points ("point_0",
// "point_1", … , CutPoint children) in their order; a white line shows the stroke. The points may be passed over
// several strokes as long as the order holds; a point left out of turn is ignored. When the last one is passed the
// tool lets go of the pointer, sends PROGRESS_STEP ("add") on the bus and CUT_DOWN to its listeners, and the
// cutting clip plays on. The tool stops that clip by itself when it is placed.
class OldBaseCut : public CutTool {
public:
    // Arms the tool as the art makes it.
    void onConstruct() override;

    // Counts the points, prepares the line and arms the tool (now on the stage, or once it gets there).
    void structInit();

    // The number of the next point to pass.
    uint32_t step() const { return _step; }
    // How many CutPoint children the tool has.
    uint32_t pointNum() const { return m_pointNum; }
    // The drawing that shows the stroke. It ignores the pointer, so the stroke never hides a point beneath it.
    rt::Sprite* line() const { return m_line.get(); }

private:
    void arm();
    void onAddedToStage(rt::Event& event);
    void onStagePress(rt::MouseEvent& event);
    void onStageMove(rt::MouseEvent& event);
    void onStageRelease(rt::MouseEvent& event);
    void onPointOut(rt::MouseEvent& event);
    void onRemovedFromStage(rt::Event& event);
    // Subscribes to (or drops) the pointer leaving each point.
    void listenToPoints(bool listen);
    // Ends the stroke's subscriptions and clears the line.
    void endStroke();
    void over();
    // Back to the unarmed state: no point passed, no line, no subscription, no sound.
    void cleanUp();

    uint32_t _step = 0;
    uint32_t m_pointNum = 0;
    std::shared_ptr<rt::Sprite> m_line;
};

} // namespace game::cooking
