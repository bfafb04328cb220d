#pragma once

#include "runtime/io/UrlRequest.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

typedef void CURLM;

namespace rt {

class RunLoop;

// What a web request gave: the final HTTP status (0 when none arrived), the answer's bytes, and an error text
// that is empty only for a 2xx answer.
struct HttpAnswer {
    int status = 0;
    std::string body;
    std::string error;

    bool ok() const { return error.empty(); }
};

// The run's web transfers over one libcurl multi handle, without threads: the runtime's frame hook pumps them,
// and each finished transfer's handler is posted to the runtime, so answers arrive between ticks as updates of
// their own. Certificate checks stay on (libcurl's default); only http and https are spoken, also on redirects,
// which are followed at most 5 times. A per-run singleton: RunLoop::current()->singleton<HttpClient>().
//
// Answers that are not 2xx are failures ("HTTP status 404"); so are timeouts, refused connections, unknown hosts,
// certificate failures, too many redirects and answers over the request's size bound.
class HttpClient {
public:
    using Handler = std::function<void(const HttpAnswer& answer)>;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The current runtime's client; throws std::logic_error without a runtime.
    static HttpClient& current();

    // Starts a request; `handler` is posted with the answer when it ends (a refused address is answered at the
    // next delivery). The id cancels it.
    uint64_t start(const UrlRequest& request, Handler handler);
    // Stops a transfer; its handler is not posted. Unknown or finished ids are ignored.
    void cancel(uint64_t id);
    // Moves every transfer on without waiting, and posts the handlers of those that ended. Costs no system call
    // when nothing is in flight.
    void pump();
    // Waits up to maxWaitMs for network activity of a transfer in flight, then pumps (returns at once when none is
    // in flight). For loops that would otherwise sleep.
    void poll(int maxWaitMs);
    // Transfers in flight.
    size_t active() const { return m_transfers.size(); }

private:
    struct Transfer;

    void finish(Transfer& transfer, int result);
    void answerLater(Handler handler, HttpAnswer answer);

    RunLoop* m_runtime;
    CURLM* m_multi;
    std::unordered_map<uint64_t, std::unique_ptr<Transfer>> m_transfers;
};

} // namespace rt
