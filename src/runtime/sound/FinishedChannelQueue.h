#pragma once

#include <mutex>
#include <vector>

namespace rt {

// Hands "this device channel has finished" notices from an audio thread to the runtime's thread. The audio side
// only appends under a short lock (no allocation after the first few notices, no runtime calls); the runtime
// side takes the whole batch at once, in the order the device reported them.
class FinishedChannelQueue {
public:
    FinishedChannelQueue() { m_pending.reserve(64); }

    // Called on the audio thread.
    void push(int deviceChannel);
    // Called on the runtime's thread: the notices since the last call, oldest first.
    std::vector<int> takeAll();

private:
    std::mutex m_mutex;
    std::vector<int> m_pending;
};

} // namespace rt
