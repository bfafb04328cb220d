#pragma once

#include "runtime/events/EventDispatcher.h"
#include "runtime/io/TransferSlot.h"
#include "runtime/io/UrlRequest.h"

#include <cstdint>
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
    bool loading() const { return m_slot.loading(); }

    std::string typeName() const override { return "UrlLoader"; }

private:
    void deliver(const HttpAnswer& answer);

    TransferSlot m_slot;
    std::string m_data;
    int m_status = 0;
};

} // namespace rt
