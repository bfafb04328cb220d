/*
 * Builds the display list's root, which enters the stage as its own stage while being constructed,
 * and leaves the frame rate to the run loop.
 */
#include "runtime/display/Stage.h"

#include "runtime/core/RunLoop.h"

namespace rt {

Stage::Stage(int width, int height, RunLoop& loop)
    : m_width(width), m_height(height), m_loop(loop), m_screenWidth(width), m_screenHeight(height) {
    enterStage(this);
}

double Stage::frameRate() const { return m_loop.frameRate(); }

void Stage::setFrameRate(double fps) { m_loop.setFrameRate(fps); }

void Stage::setScreenSize(int w, int h) {
    m_screenWidth = w;
    m_screenHeight = h;
}

} // namespace rt
