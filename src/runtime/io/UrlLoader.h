#pragma once

#include "runtime/events/EventDispatcher.h"
#include "runtime/io/UrlRequest.h"

#include <cstdint>
#include <memory>
#include <string>

namespace rt {

struct HttpAnswer;

// Loads the text answer of a web request, as events between ticks: first a StatusEvent HTTP_STATUS with the
// final status (0 when no answer came), then Event::COMPLETE for a 2xx answer, or an IOErrorEvent IO_ERROR whose
// text says what failed ("timeout", "connection refused", "HTTP status 404", "answer too large", "scheme not
// allowed"…; errorID is the status). data() and status() hold the answer from HTTP_STATUS on, also for failures.
class UrlLoader : public EventDispatcher {
public:
    UrlLoader() = default;
    ~UrlLoader() override;

    // Sends the request through the run's HttpClient; a load still in flight is closed first. Throws
    // std::logic_error without a running runtime.
    void load(const UrlRequest& request);
    // Stops the load in flight: no event of it is sent afterwards.
    void close();

    // The answer's text (its bytes as received).
    const std::string& data() const { return m_data; }
    // The answer's HTTP status; 0 before an answer or when none came.
    int status() const { return m_status; }
    // Whether a load is in flight.
    bool loading() const { return m_pending != nullptr; }

    std::string typeName() const override { return "UrlLoader"; }

private:
    // Links a transfer's answer back to this loader while it is wanted; close() or a new load drops it, so a
    // handler of an older transfer finds nothing to deliver to.
    struct Pending {
        UrlLoader* loader;
    };

    void deliver(const HttpAnswer& answer);

    std::shared_ptr<Pending> m_pending;
    uint64_t m_transfer = 0;
    // Counts loads, closes and deliveries, so a delivery can tell whether a listener closed or reloaded meanwhile.
    uint64_t m_generation = 0;
    std::string m_data;
    int m_status = 0;
};

} // namespace rt
