/*
 * Runs web requests over libcurl's multi interface on the runtime's own thread of control. start
 * configures an easy handle and stores its Transfer in m_transfers; pump, called from the
 * runtime's hooks or from poll, moves the handles on and passes ended ones to finish. That builds
 * the answer, destroys the Transfer and posts the handler through the RunLoop. An easy handle must
 * leave the multi handle before its Transfer is destroyed, an order that cancel, finish and the
 * destructor all keep.
 */
#include "runtime/io/HttpClient.h"

#include "runtime/core/RunLoop.h"
#include "runtime/io/UrlScheme.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <stdexcept>

namespace rt {

namespace {

// A long because curl_easy_setopt is variadic and reads a long for this option; an int would not
// be converted.
constexpr long kMaxRedirects = 5;

// Ids are unique across runs, so that a loader that outlived its run cannot cancel a transfer of the next one.
std::atomic<uint64_t> g_nextId{1};

void initCurlOnce() {
    static std::once_flag once;
    // libcurl's global set-up belongs to the process, so a client made in a later run must not
    // repeat it.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The address with the form fields as its query, before any fragment.
std::string withQuery(const std::string& url, const UrlEncoding::Pairs& form) {
    if (form.empty()) return url;
    // Without a '#', find gives npos and the whole address is kept. "/a?x=1#top" becomes "/a?x=1",
    // then '&' and the encoded form; the fragment is dropped.
    std::string base = url.substr(0, url.find('#'));
    base += base.find('?') == std::string::npos ? '?' : '&';
    base += UrlEncoding::queryString(form);
    return base;
}

} // namespace

// One request in flight: its easy handle, the answer so far, and who waits for it.
struct HttpClient::Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    Handler handler;
    std::string body;
    size_t maxBytes = 0;
    bool tooLarge = false;

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }

    static size_t receive(char* data, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        size_t n = size * count;
        // Counts the bytes that really arrive, so the bound holds even when the server announces
        // no length. The flag lets errorFor tell this stop from another write error.
        if (transfer->body.size() + n > transfer->maxBytes) {
            transfer->tooLarge = true;
            return 0; // fewer bytes than given: libcurl stops the transfer
        }
        transfer->body.append(data, n);
        return n;
    }

    void configure(const UrlRequest& request) {
        // A POST carries the form in its body; otherwise the form goes into the address.
        bool post = request.method == UrlRequest::Method::Post;
        std::string url = post ? request.url : withQuery(request.url, request.form);
        // libcurl copies the string, so the local url may go away when this method returns.
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        // Only the web schemes, on the first request and on every redirect.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
        // Raised to at least 1 ms because libcurl reads 0 as its default connect limit here, and
        // as no limit at all for the total time below.
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, request.connectTimeoutMs));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, request.totalTimeoutMs));
        // No signals: a timeout must not raise SIGALRM in the game's process.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Can refuse by the announced length before any body arrives. A bound of 0 switches this
        // check off in libcurl, and receive then refuses the first byte.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes));
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        // Lets pump get from a finished easy handle back to its Transfer.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        if (post) {
            std::string body = UrlEncoding::queryString(request.form);
            // The size must be set before the fields, since it tells libcurl how many bytes to
            // copy. The copy lets the local body go out of scope.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, long(body.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
        }
    }

    // Gives an empty text for a 2xx status alone, which is what HttpAnswer::ok() tests. A transfer
    // that libcurl completed with status 404 is still a failure here.
    std::string errorFor(CURLcode result, long status) const {
        switch (result) {
        case CURLE_OK:
            if (status >= 200 && status < 300) return {};
            return "HTTP status " + std::to_string(status);
        case CURLE_OPERATION_TIMEDOUT:
            return "timeout";
        case CURLE_COULDNT_CONNECT: {
            long osError = 0;
            curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &osError);
            return osError == ECONNREFUSED ? "connection refused" : "cannot connect";
        }
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return "host not found";
        case CURLE_FILESIZE_EXCEEDED:
            return "answer too large";
        case CURLE_WRITE_ERROR:
            if (tooLarge) return "answer too large";
            break;
        case CURLE_TOO_MANY_REDIRECTS:
            return "too many redirects";
        case CURLE_UNSUPPORTED_PROTOCOL:
            return "scheme not allowed";
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
            return "certificate check failed";
        default:
            break;
        }
        return std::string("request failed: ") + curl_easy_strerror(result);
    }
};

HttpClient::HttpClient() : m_runtime(RunLoop::current()) {
    if (!m_runtime) throw std::logic_error("HttpClient: no runtime is running");
    initCurlOnce();
    m_multi = curl_multi_init();
    // Throws before the hooks are added, so no hook is left holding a pointer to an object that
    // was never built.
    if (!m_multi) throw std::runtime_error("HttpClient: libcurl could not start");
    // The runtime clears its hooks before it destroys its singletons, so the hooks never outlive this.
    m_runtime->addFrameHook([this] { pump(); });
    m_runtime->addDeliveryHook([this] { pump(); });
}

HttpClient::~HttpClient() {
    // Transfers still in flight are dropped without an answer: their handlers are destroyed, not
    // posted.
    for (auto& [id, transfer] : m_transfers)
        curl_multi_remove_handle(m_multi, transfer->easy);
    m_transfers.clear();
    curl_multi_cleanup(m_multi);
}

HttpClient& HttpClient::current() {
    RunLoop* runtime = RunLoop::current();
    if (!runtime) throw std::logic_error("HttpClient: no runtime is running");
    return runtime->singleton<HttpClient>();
}

uint64_t HttpClient::start(const UrlRequest& request, Handler handler) {
    uint64_t id = g_nextId++;
    if (!UrlScheme::isWeb(request.url)) {
        // Refused requests are answered through the same post as finished ones. They never enter
        // m_transfers, so cancelling the returned id does not withdraw the answer.
        answerLater(std::move(handler), HttpAnswer{0, {}, "scheme not allowed"});
        return id;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->handler = std::move(handler);
    transfer->maxBytes = request.maxAnswerBytes;
    transfer->easy = curl_easy_init();
    if (transfer->easy) transfer->configure(request);
    // On failure the Transfer dies at the return and frees its easy handle, so the handler is
    // moved out first.
    if (!transfer->easy || curl_multi_add_handle(m_multi, transfer->easy) != CURLM_OK) {
        answerLater(std::move(transfer->handler), HttpAnswer{0, {}, "request failed: libcurl could not start it"});
        return id;
    }
    // The map holds a pointer, so the Transfer keeps the address given to libcurl even when the
    // map rehashes.
    m_transfers.emplace(id, std::move(transfer));
    return id;
}

void HttpClient::cancel(uint64_t id) {
    auto it = m_transfers.find(id);
    // Once finish has run, the id is gone and the posted handler still runs.
    if (it == m_transfers.end()) return;
    curl_multi_remove_handle(m_multi, it->second->easy);
    m_transfers.erase(it);
}

void HttpClient::pump() {
    if (m_transfers.empty()) return;
    int running = 0;
    curl_multi_perform(m_multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // The result is passed by value because finish removes the easy handle, after which the
        // message is no longer valid.
        finish(*transfer, message->data.result);
    }
}

void HttpClient::poll(int maxWaitMs) {
    // With no transfer, curl_multi_poll would still sleep for the whole wait.
    if (m_transfers.empty()) return;
    curl_multi_poll(m_multi, nullptr, 0, std::max(0, maxWaitMs), nullptr);
    pump();
}

void HttpClient::finish(Transfer& transfer, int result) {
    // Stays 0 when no response arrived, for instance after a refused connection.
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    HttpAnswer answer;
    answer.status = int(status);
    answer.error = transfer.errorFor(CURLcode(result), status);
    // Moved out on failure too, so an answer with an error may carry part of a body.
    answer.body = std::move(transfer.body);
    Handler handler = std::move(transfer.handler);
    curl_multi_remove_handle(m_multi, transfer.easy);
    m_transfers.erase(transfer.id); // destroys the transfer
    answerLater(std::move(handler), std::move(answer));
}

void HttpClient::answerLater(Handler handler, HttpAnswer answer) {
    // The lambda owns both handler and answer, since the Transfer they came from is gone by the
    // time it runs.
    m_runtime->post([handler = std::move(handler), answer = std::move(answer)] { handler(answer); });
}

} // namespace rt
