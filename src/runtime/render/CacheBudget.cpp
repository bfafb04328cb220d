/*
 * Holds the joined caches under one byte limit by asking whichever client has the least recently
 * used entry to drop it, until the total fits or what remains was used too recently to take.
 */
#include "runtime/render/CacheBudget.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <limits>

namespace rt {

void CacheBudget::join(Client& client) { m_clients.push_back(&client); }

void CacheBudget::leave(Client& client) { std::erase(m_clients, &client); }

void CacheBudget::setCapacity(size_t bytes) {
    m_capacity = bytes;
    makeRoom(0, std::numeric_limits<uint64_t>::max());
}

void CacheBudget::setPixelScale(double pixelsPerStagePixel) {
    m_pixelScale = pixelsPerStagePixel > 0 ? pixelsPerStagePixel : 1;
}

CacheBudget::Client* CacheBudget::oldest() const {
    Client* found = nullptr;
    uint64_t use = std::numeric_limits<uint64_t>::max();
    for (Client* client : m_clients) {
        // An empty client reports UINT64_MAX, which never passes this strict comparison, so the
        // result is null when no client holds anything.
        if (const uint64_t u = client->oldestUse(); u < use) {
            use = u;
            found = client;
        }
    }
    return found;
}

// With a capacity of 96, 90 held and 10 incoming, entries go until 86 or less is held; progress
// depends on dropOldest refunding its bytes.
bool CacheBudget::makeRoom(size_t incoming, uint64_t usedBefore) {
    while (m_bytes + incoming > m_capacity) {
        Client* client = oldest();
        if (!client || client->oldestUse() >= usedBefore) break;
        client->dropOldest();
    }
    return m_bytes + incoming <= m_capacity;
}

void CacheBudget::release(uint64_t usedBefore) {
    for (Client* client = oldest(); client && client->oldestUse() < usedBefore; client = oldest())
        client->dropOldest();
}

void CacheBudget::settle() {
    // Raising the mark first keeps the unsigned subtraction below from wrapping.
    m_high = std::max(m_high, m_bytes);
    if (m_high - m_bytes < kReturnBytes) return;
#if defined(__GLIBC__)
    // glibc keeps freed memory in its arenas until asked; the other platforms' allocators purge on their own.
    malloc_trim(0);
#endif
    ++m_returns;
    m_high = m_bytes;
}

} // namespace rt
