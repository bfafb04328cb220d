#pragma once

#include "runtime/picture/ImageDecoder.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace rt {

class RunLoop;

// Decodes pictures away from the frame: one thread of its own takes the jobs in order, one at a time, so that a big
// picture never stalls a tick and at most one picture is in memory at full size. Each result is handed to the
// runtime's thread at its next delivery, as an update of its own. A per-run singleton:
// RunLoop::current()->singleton<PictureWorker>().
class PictureWorker {
public:
    struct Job {
        std::vector<uint8_t> bytes;
        // The box the picture is scaled down into (0 × 0 keeps its size).
        ImageDecoder::Fit fit;
        // Whether the result also carries the kept picture as PNG bytes (for a cache on disk).
        bool encodePng = false;
    };
    struct Result {
        IoResult<std::shared_ptr<BitmapData>> picture = IoResult<std::shared_ptr<BitmapData>>::failure("not decoded");
        // The PNG bytes of the kept picture when the job asked for them; empty otherwise or when encoding failed.
        std::vector<uint8_t> png;
    };
    using Done = std::function<void(Result&)>;

    PictureWorker();
    ~PictureWorker();
    PictureWorker(const PictureWorker&) = delete;
    PictureWorker& operator=(const PictureWorker&) = delete;

    // The current runtime's worker; throws std::logic_error without a runtime.
    static PictureWorker& current();

    // Queues the job. `done` runs on the runtime's thread unless `wanted` expired meanwhile; a job whose `wanted`
    // expired before its turn is not decoded at all.
    void decode(Job job, std::weak_ptr<const void> wanted, Done done);
    // Jobs queued, under way or decoded and not yet handed over.
    size_t pending() const;

private:
    struct Entry {
        Job job;
        std::weak_ptr<const void> wanted;
        Done done;
        Result result;
    };

    void work();
    void handOver();

    RunLoop* m_runtime;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Entry> m_queue;
    std::deque<Entry> m_finished;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace rt
