#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rt {

// One memory budget for the renderer's caches (rasters and filtered layers), and their common clock of drawn
// renders.
//
// The caches charge what they keep and refund what they drop; when the total passes the limit, the entry used
// least recently in either cache goes first, so a screen full of filters and one full of shapes both get the whole
// budget. What an eviction may take is bounded by the render it was last used in: the rasters of the render in
// progress are never taken (their surfaces may be painted still), and a filtered layer only pushes out entries
// unused for a while (see FilterCache).
//
// Memory given back: the caches' large images have pages of their own (ImageMemory) and return them when freed;
// the small ones come from the allocator, which keeps freed memory in its arenas. When the caches shrank by
// kReturnBytes since memory was last given back (a screen left the stage, an eviction burst, idle entries dropped),
// the end of the render returns the allocator's free memory to the system once (malloc_trim); never on every
// render.
//
// Sizes are bytes of image pixels. The budget also holds the output's pixel scale, by which the raster cache's
// size limits grow.
class CacheBudget {
public:
    // The same at every output size: at 1024 × 680 what the two caches had between them before they shared one
    // cap; in a 2048 × 1360 window (four times the pixels) it keeps a play-through's peak within 250 MB at the
    // price of more rasterizing and filtering.
    static constexpr size_t kDefaultCapacity = 96u << 20;
    static constexpr size_t kReturnBytes = 16u << 20;

    // A cache whose entries the budget may evict.
    class Client {
    public:
        // The render its least recently used entry was last used in; UINT64_MAX when it holds nothing.
        virtual uint64_t oldestUse() const = 0;
        // Drops its least recently used entry (refunding its bytes).
        virtual void dropOldest() = 0;

    protected:
        ~Client() = default;
    };

    explicit CacheBudget(size_t capacityBytes = kDefaultCapacity) : m_capacity(capacityBytes) {}
    CacheBudget(const CacheBudget&) = delete;
    CacheBudget& operator=(const CacheBudget&) = delete;

    // Clients join for as long as they live; the budget does not own them.
    void join(Client& client);
    void leave(Client& client);

    // The drawn render in progress (counted from 1); beginRender starts the next one.
    uint64_t render() const { return m_render; }
    void beginRender() { ++m_render; }

    void charge(size_t bytes) { m_bytes += bytes; }
    void refund(size_t bytes) { m_bytes -= bytes; }
    size_t bytes() const { return m_bytes; }

    // The cap in bytes.
    size_t capacity() const { return m_capacity; }
    void setCapacity(size_t bytes);
    // How many image pixels a stage pixel covers.
    void setPixelScale(double pixelsPerStagePixel);
    double pixelScale() const { return m_pixelScale; }

    // Evicts, least recently used first across the clients, entries last used before render `usedBefore` until
    // `incoming` more bytes fit; whether they fit.
    bool makeRoom(size_t incoming, uint64_t usedBefore);
    // Evicts every entry last used before render `usedBefore` (a screen that left the stage).
    void release(uint64_t usedBefore);
    // Ends a render: gives free memory back to the system when the caches shrank by kReturnBytes since the last
    // time it did.
    void settle();
    // How many times settle gave memory back.
    uint64_t returns() const { return m_returns; }

private:
    Client* oldest() const;

    std::vector<Client*> m_clients;
    size_t m_capacity;
    double m_pixelScale = 1;
    size_t m_bytes = 0;
    // The most the caches held since memory was last given back.
    size_t m_high = 0;
    uint64_t m_render = 0;
    uint64_t m_returns = 0;
};

} // namespace rt
