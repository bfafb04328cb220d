/*
 * Collects channel numbers under a mutex and hands over the whole batch by swapping vectors.
 */
#include "runtime/sound/FinishedChannelQueue.h"

namespace rt {

void FinishedChannelQueue::push(int deviceChannel) {
    std::lock_guard lock(m_mutex);
    m_pending.push_back(deviceChannel);
}

std::vector<int> FinishedChannelQueue::takeAll() {
    std::vector<int> taken;
    // Reserved before locking: the swap turns this into the next pending list, so push keeps its
    // spare capacity.
    taken.reserve(64);
    {
        std::lock_guard lock(m_mutex);
        taken.swap(m_pending);
    }
    return taken;
}

} // namespace rt
