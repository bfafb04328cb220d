#pragma once

#include "runtime/geom/Point.h"

namespace rt {

// Where the stage appears in the window, and the way back from a window point to a stage point. The stage is
// stretched to the whole window in both directions (scale mode "exactFit": no letterbox, the picture may be
// distorted). Two sizes matter on high-density screens: the window's size in window coordinates, which mouse events
// use, and the drawable's size in pixels, which the renderer fills; they differ by the screen's scale factor.
class StageViewport {
public:
    // A rectangle in output pixels.
    struct PixelRect {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const PixelRect&) const = default;
    };

    StageViewport(int stageWidth, int stageHeight);

    // The window's size in window coordinates.
    void setWindowSize(int width, int height);
    // The drawable's size in pixels (SDL_GetRendererOutputSize).
    void setOutputSize(int width, int height);

    // The rectangle of the output the stage is drawn into.
    PixelRect stageRect() const;
    // A point in window coordinates (mouse events) as a stage point.
    Point windowToStage(double x, double y) const;
    // A point in coordinates normalized to the window (touch events, 0..1 across) as a stage point.
    Point normalizedToStage(double x, double y) const;

private:
    Point outputToStage(double px, double py) const;

    int m_stageWidth, m_stageHeight;
    int m_windowWidth, m_windowHeight;
    int m_outputWidth, m_outputHeight;
};

} // namespace rt
