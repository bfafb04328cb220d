/*
 * Derives position and end from a start time and the total time spent paused, so nothing has to be
 * ticked.
 */
#include "runtime/sound/PlaybackSpan.h"

#include <algorithm>
#include <cmath>

namespace rt {

PlaybackSpan::PlaybackSpan(double lengthMs, double startMs, int loops, double nowMs)
    : m_lengthMs(std::max(0.0, lengthMs)), m_startMs(std::clamp(startMs, 0.0, m_lengthMs)), m_startedAt(nowMs) {
    int passes = std::max(1, loops);
    // A 1000 ms sound started at 400 with 3 loops lasts 600 + 2 * 1000 = 2600 ms.
    m_durationMs = (m_lengthMs - m_startMs) + (passes - 1) * m_lengthMs;
}

double PlaybackSpan::elapsedMs(double nowMs) const {
    double upTo = m_paused ? m_pausedAt : nowMs;
    return std::clamp(upTo - m_startedAt - m_pausedTotal, 0.0, m_durationMs);
}

double PlaybackSpan::position(double nowMs) const {
    double elapsed = elapsedMs(nowMs);
    // This also keeps a zero-length sound away from fmod, whose divisor would be 0.
    if (elapsed >= m_durationMs) return m_lengthMs;
    return std::fmod(m_startMs + elapsed, m_lengthMs);
}

void PlaybackSpan::pause(double nowMs) {
    if (m_paused) return;
    m_paused = true;
    m_pausedAt = nowMs;
}

void PlaybackSpan::resume(double nowMs) {
    if (!m_paused) return;
    m_paused = false;
    m_pausedTotal += nowMs - m_pausedAt;
}

} // namespace rt
