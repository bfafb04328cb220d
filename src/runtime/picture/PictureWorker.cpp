/*
 * An entry moves from m_queue through the worker thread to m_finished, and the runtime's delivery
 * and frame hooks post it from there to its callback. The mutex guards both queues and the two
 * flags, while decoding runs unlocked. Expiry of `wanted` is tested before decoding and again just
 * before the callback.
 */
#include "runtime/picture/PictureWorker.h"

#include "runtime/core/RunLoop.h"
#include "runtime/display/BitmapData.h"

#include <stdexcept>

namespace rt {

PictureWorker::PictureWorker() : m_runtime(RunLoop::current()) {
    if (!m_runtime) throw std::logic_error("PictureWorker: no runtime is running");
    m_runtime->addDeliveryHook([this] { handOver(); });
    m_runtime->addFrameHook([this] { handOver(); });
    // Started last: if adding a hook threw with the thread running, destroying it unjoined would
    // end the process.
    m_thread = std::thread([this] { work(); });
}

PictureWorker::~PictureWorker() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock, so the worker cannot miss the wake; jobs still queued are dropped,
        // and a decode under way is waited for.
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

PictureWorker& PictureWorker::current() {
    RunLoop* runtime = RunLoop::current();
    if (!runtime) throw std::logic_error("PictureWorker: no runtime is running");
    return runtime->singleton<PictureWorker>();
}

void PictureWorker::decode(Job job, std::weak_ptr<const void> wanted, Done done) {
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(Entry{std::move(job), std::move(wanted), std::move(done), {}});
    }
    m_wake.notify_one();
}

size_t PictureWorker::pending() const {
    std::lock_guard lock(m_mutex);
    return m_queue.size() + m_finished.size() + (m_busy ? 1 : 0);
}

void PictureWorker::work() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping) {
            ImageDecoder::endThread();
            return;
        }
        Entry entry = std::move(m_queue.front());
        m_queue.pop_front();
        if (entry.wanted.expired()) continue;
        m_busy = true;
        lock.unlock();
        entry.result.picture = ImageDecoder::decode(entry.job.bytes, entry.job.fit);
        // Frees the input before PNG encoding and the wait for handover.
        entry.job.bytes = {};
        if (entry.result.picture && entry.job.encodePng) entry.result.png = entry.result.picture.value()->encodePNG();
        lock.lock();
        m_busy = false;
        m_finished.push_back(std::move(entry));
    }
}

void PictureWorker::handOver() {
    std::deque<Entry> finished;
    {
        std::lock_guard lock(m_mutex);
        if (m_finished.empty()) return;
        finished.swap(m_finished);
    }
    // Each entry is shared, so the const closure can pass done() a result it may move from.
    for (Entry& entry : finished)
        m_runtime->post([entry = std::make_shared<Entry>(std::move(entry))] {
            if (!entry->wanted.expired()) entry->done(entry->result);
        });
}

} // namespace rt
