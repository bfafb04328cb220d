/*
 * Adds up frame time into steps, using up an arrow's pause before the count goes on.
 */
#include "publisher/construct/BannerCarousel.h"

namespace game {

bool BannerCarousel::tick(double dt) {
    if (m_pause > 0) {
        m_pause -= dt;
        return false;
    }
    m_time += dt;
    if (m_time < PERIOD) return false;
    m_time = 0;
    return true;
}

void BannerCarousel::reset() {
    m_pause = 0;
    m_time = 0;
}

} // namespace game
