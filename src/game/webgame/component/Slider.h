#pragma once

#include "webgame/interfaces/IDispose.h"

#include "runtime/display/MovieClip.h"

#include <string>

namespace rt {
class MouseEvent;
class Stage;
} // namespace rt

namespace game {

// A horizontal slider made of art: a "track" clip whose width is the slider's length, a "thumb" clip that the
// player drags along it, and an optional "index" clip scaled from 0 to 1 with the value as a fill. It holds a
// value within [minimum, maximum], snapped to snapInterval, and sends SliderEvents (CHANGE while dragging and at the
// release, THUMB_DRAG, THUMB_RELEASE). Only the player's drags send CHANGE; values set by code send nothing.
// It takes input from its first arrival on the stage until it leaves the stage or is disposed.
class Slider : public rt::MovieClip, public IDispose {
public:
    // The lower end of the range (0 at first).
    double minimum() const { return m_minimum; }
    // Stores the lower end; raises the value to it if below and places the thumb. Sends nothing.
    void setMinimum(double value);
    // The upper end of the range (100 after construction).
    double maximum() const { return m_maximum; }
    // Stores the upper end; lowers the value to it if above and places the thumb. Sends nothing.
    void setMaximum(double value);
    // The current value, always within the range (50 after construction).
    double value() const { return m_value; }
    // Snaps the value, limits it to the range and places the thumb. Sends nothing.
    void setValue(double value);
    // The step values snap to (1 at first); 0 and 1 both mean whole numbers.
    double snapInterval() const { return m_snapInterval; }
    // Stores the step; the current value is snapped only when the next value is set.
    void setSnapInterval(double value) { m_snapInterval = value; }

    // Ends all input: the thumb's presses, a drag in progress and the wait for the stage.
    void dispose() override;

    // Sets the range and value, turns pointer input off for the track and the fill, and waits for the stage.
    void onConstruct() override;

private:
    void onAddedToStage(rt::Event& event);
    void attach();
    void detach();
    void onRemovedFromStage(rt::Event& event);
    void onThumbPress(rt::MouseEvent& event);
    void onStageMove(rt::MouseEvent& event);
    void onStageRelease(rt::MouseEvent& event);
    void stopDragListening();

    // Sets a value for a cause (the part of the slider and the kind of input, or empty for code) and sends CHANGE
    // when a part is named and the value changed.
    void applyValue(double value, const std::string& clickTarget, const std::string& triggerEvent);
    double snapped(double value) const;
    void placeThumb();
    void send(const char* type, const std::string& clickTarget, const std::string& triggerEvent);
    double trackWidth() const;

    double m_minimum = 0;
    double m_maximum = 0;
    double m_value = 0;
    double m_snapInterval = 1;
    bool m_attached = false;
    bool m_disposed = false;
    // The stage whose moves and releases carry a drag in progress; null when idle.
    rt::Stage* m_dragStage = nullptr;
};

} // namespace game
