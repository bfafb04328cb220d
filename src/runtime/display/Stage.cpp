/*
 * Makes the stage its own root and updates its rate and screen size.
 */
#include "runtime/display/Stage.h"

namespace rt {

Stage::Stage(int width, int height, double frameRate)
    : m_width(width), m_height(height), m_frameRate(frameRate), m_screenWidth(width), m_screenHeight(height) {
    enterStage(this);
}

void Stage::setFrameRate(double fps) {
    // Zero, negative and NaN rates leave the old one.
    if (fps > 0) m_frameRate = fps;
}

void Stage::setScreenSize(int w, int h) {
    m_screenWidth = w;
    m_screenHeight = h;
}

} // namespace rt
