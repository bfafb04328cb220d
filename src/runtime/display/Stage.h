#pragma once

#include "runtime/display/DisplayObjectContainer.h"

#include <string>

namespace rt {

class RunLoop;

// The root of the display list: the authoring stage size, frame rate and the screen's settings.
class Stage : public DisplayObjectContainer {
public:
    // The stage of a run (DisplayRun makes it); its frame rate is the loop's tick rate.
    Stage(int width, int height, RunLoop& loop);

    int stageWidth() const { return m_width; }
    int stageHeight() const { return m_height; }
    double frameRate() const;
    void setFrameRate(double fps);

    // Presentation settings the back end reads: alignment ("TL"), scale mode ("exactFit"), display state.
    const std::string& align() const { return m_align; }
    void setAlign(std::string a) { m_align = std::move(a); }
    const std::string& scaleMode() const { return m_scaleMode; }
    void setScaleMode(std::string m) { m_scaleMode = std::move(m); }
    const std::string& displayState() const { return m_displayState; }
    void setDisplayState(std::string s) { m_displayState = std::move(s); }

    // The device screen in device pixels (the window's size on desktop).
    int fullScreenWidth() const { return m_screenWidth; }
    int fullScreenHeight() const { return m_screenHeight; }
    void setScreenSize(int w, int h);

    // Incremented by every visual change anywhere on the display list; the renderer compares it.
    uint64_t changeCount() const { return m_changeCount; }
    void noteChange() { ++m_changeCount; }

    std::string typeName() const override { return "Stage"; }

private:
    int m_width, m_height;
    RunLoop& m_loop;
    std::string m_align = "TL", m_scaleMode = "exactFit", m_displayState = "normal";
    int m_screenWidth, m_screenHeight;
    uint64_t m_changeCount = 0;
};

} // namespace rt
