#pragma once

namespace game {

// The clock of layout 2's rotation: a step every 5 seconds of frames, held for 5 seconds after an arrow press. The
// press does not reset the count, so the first automatic step after the pause may come sooner than 5 seconds.
class BannerCarousel {
public:
    static constexpr double PERIOD = 5;
    static constexpr double ARROW_PAUSE = 5;

    // The frame time at a frame rate: 1 / (rate + 0.001) seconds.
    static double frameTime(double frameRate) { return 1 / (frameRate + 0.001); }

    // One frame of dt seconds; true when the banner is to step on.
    bool tick(double dt);
    // An arrow was pressed.
    void pauseForArrow() { m_pause = ARROW_PAUSE; }
    // A new build: no pause, the count from zero.
    void reset();

    double pause() const { return m_pause; }
    double time() const { return m_time; }

private:
    double m_pause = 0;
    double m_time = 0;
};

} // namespace game
