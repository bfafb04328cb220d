#pragma once

namespace rt {

// The timing of one playback on a channel: from startMs to the end of the sound, then loops - 1 further passes
// from the start. Back ends without a position of their own (and the virtual one, which has no samples at all)
// derive position and end from it. Times are runtime milliseconds; pauses do not count as playing time.
class PlaybackSpan {
public:
    // loops 0 or 1: one pass; startMs is clamped into the sound.
    PlaybackSpan(double lengthMs, double startMs, int loops, double nowMs);

    // Total playing time from start to natural end.
    double durationMs() const { return m_durationMs; }
    // Playing time so far (pauses excluded), at most durationMs.
    double elapsedMs(double nowMs) const;
    double remainingMs(double nowMs) const { return m_durationMs - elapsedMs(nowMs); }
    // Milliseconds into the sound; the sound's length once the playback has ended.
    double position(double nowMs) const;

    void pause(double nowMs);
    void resume(double nowMs);
    bool paused() const { return m_paused; }

private:
    double m_lengthMs;
    double m_startMs;
    double m_durationMs;
    double m_startedAt;
    double m_pausedAt = 0;
    double m_pausedTotal = 0;
    bool m_paused = false;
};

} // namespace rt
