#pragma once

#include "runtime/io/UrlRequest.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace rt {

class EventDispatcher;
struct HttpAnswer;

// The one load a loader (UrlLoader, ImageLoader) has in flight: a web transfer or a posted step. Starting another
// or closing drops it, so that an answer of an older load finds nothing to deliver to and no event of it is sent.
class TransferSlot {
public:
    TransferSlot() = default;
    ~TransferSlot();
    TransferSlot(const TransferSlot&) = delete;
    TransferSlot& operator=(const TransferSlot&) = delete;

    // Closes the load in flight, then sends the request through the run's HttpClient; `receive` gets the answer.
    void start(const UrlRequest& request, std::function<void(const HttpAnswer&)> receive);
    // Closes the load in flight and stands for a new one that is not a web transfer: the returned guard runs `step`
    // as long as this slot still wants it (it may be called from any delivery, once).
    std::function<void()> begin(std::function<void()> step);
    // Expires when the load in flight is no longer wanted; may be asked from any thread.
    std::weak_ptr<const void> wanted() const { return m_pending; }
    // Stops the load in flight: no answer or step of it runs afterwards.
    void close();
    bool loading() const { return m_pending != nullptr; }

    // Sends HTTP_STATUS with the answer's status from the loader; false when one of its listeners closed the loader
    // or started another load meanwhile, so that nothing more of this one is to be sent.
    bool announceStatus(EventDispatcher& loader, const HttpAnswer& answer);

private:
    std::shared_ptr<void> open();

    std::shared_ptr<void> m_pending;
    uint64_t m_transfer = 0;
    // Counts loads, closes and deliveries, so a delivery can tell whether a listener closed or reloaded meanwhile.
    uint64_t m_generation = 0;
};

} // namespace rt
