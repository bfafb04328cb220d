#include "runtime/sdl/StageViewport.h"

#include <algorithm>

namespace rt {

StageViewport::StageViewport(int stageWidth, int stageHeight)
    : m_stageWidth(stageWidth), m_stageHeight(stageHeight), m_windowWidth(stageWidth), m_windowHeight(stageHeight),
      m_outputWidth(stageWidth), m_outputHeight(stageHeight) {}

// A minimized window reports a zero size; the mapping keeps at least one pixel so it never divides by zero.
void StageViewport::setWindowSize(int width, int height) {
    m_windowWidth = std::max(1, width);
    m_windowHeight = std::max(1, height);
}

void StageViewport::setOutputSize(int width, int height) {
    m_outputWidth = std::max(1, width);
    m_outputHeight = std::max(1, height);
}

StageViewport::PixelRect StageViewport::stageRect() const { return {0, 0, m_outputWidth, m_outputHeight}; }

Point StageViewport::windowToStage(double x, double y) const {
    // Window coordinates to drawable pixels first, so that the mapping is the same one the picture is drawn with.
    double px = x * m_outputWidth / m_windowWidth;
    double py = y * m_outputHeight / m_windowHeight;
    return outputToStage(px, py);
}

Point StageViewport::normalizedToStage(double x, double y) const {
    return outputToStage(x * m_outputWidth, y * m_outputHeight);
}

Point StageViewport::outputToStage(double px, double py) const {
    PixelRect r = stageRect();
    return {(px - r.x) * m_stageWidth / r.width, (py - r.y) * m_stageHeight / r.height};
}

} // namespace rt
