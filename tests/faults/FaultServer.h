#pragma once

// A misbehaving web service on loopback for the fault tests: each path answers normally or with one fault, set by
// the test while the server runs. A path is the request's path, and for the publisher's "index.php" its route as
// well: "/index.php?r=getAuth/index". The faults are what a bad network or a broken service does to the game: an
// answer that never comes (until the test releases it), a connection reset in the middle of the answer, bytes that
// are no answer at all, and answers far larger than any the game reads, with their length declared or streamed.

#include "runtime/io/IoFixtures.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace faulttest {

enum class Fault {
    None,         // the answer the test set ("{}" when none)
    Stall,        // no answer until release() (or the server ends)
    Reset,        // half an answer, then the connection is reset
    Garbage,      // 4 KB of bytes that are no text of any format
    Huge,         // 50 MB, the length declared up front
    HugeStreamed, // 50 MB in chunks, no length declared
};

inline constexpr std::size_t kHugeBytes = 50u << 20;

// Bytes of no format: a fixed pseudo-random sequence (the same in every run), with NULs and invalid UTF-8.
inline std::string garbageBytes(std::size_t size = 4096) {
    std::string bytes(size, '\0');
    uint32_t state = 0x9E3779B9u;
    for (char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

class FaultServer {
public:
    FaultServer() : m_server([this](httplib::Server& server) { routes(server); }) {}
    ~FaultServer() { release(); }

    std::string base() const { return m_server.url("/"); }
    std::string url(const std::string& path) const { return m_server.url(path); }

    // What a path answers when it has no fault.
    void answer(const std::string& path, std::string text, int status = 200) {
        std::lock_guard lock(m_mutex);
        m_answers[path] = {std::move(text), status};
    }
    void fault(const std::string& path, Fault fault) {
        std::lock_guard lock(m_mutex);
        m_faults[path] = fault;
        if (fault == Fault::Stall) m_released = false;
    }
    // Ends every stall: stalled requests then get their path's answer.
    void release() {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_wake.notify_all();
    }
    // Requests seen on that path so far (a stalled one counts as soon as it arrives).
    int count(const std::string& path) {
        std::lock_guard lock(m_mutex);
        return m_counts[path];
    }
    // Waits in real time, polling the game's network, until the path has seen that many requests.
    bool saw(const std::string& path, int requests) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (count(path) < requests && std::chrono::steady_clock::now() < deadline)
            rt::HttpClient::current().poll(10);
        return count(path) >= requests;
    }

private:
    struct Answer {
        std::string text = "{}";
        int status = 200;
    };

    void routes(httplib::Server& server) {
        // A reset must be a reset (RST), not an orderly close: sockets linger for no time when closed. Accepted
        // sockets take the option from the listening one.
        server.set_socket_options([](int socket) {
            int yes = 1;
            ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            linger abort{1, 0};
            ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        });
        auto handle = [this](const httplib::Request& request, httplib::Response& response) {
            serve(request, response);
        };
        server.Get(".*", handle);
        server.Post(".*", handle);
    }

    void serve(const httplib::Request& request, httplib::Response& response) {
        const std::string path =
            request.has_param("r") ? request.path + "?r=" + request.get_param_value("r") : request.path;
        std::unique_lock lock(m_mutex);
        ++m_counts[path];
        Fault fault = m_faults.count(path) ? m_faults[path] : Fault::None;
        Answer answer = m_answers.count(path) ? m_answers[path] : Answer{};
        switch (fault) {
        case Fault::None:
            break;
        case Fault::Stall:
            // Bounded, so that a test that forgets to release still ends.
            m_wake.wait_for(lock, std::chrono::seconds(60), [this] { return m_released; });
            break;
        case Fault::Reset:
            response.set_content_provider(answer.text.size() * 2 + 2, "application/json",
                                          [text = answer.text](size_t, size_t, httplib::DataSink& sink) {
                                              sink.write(text.data(), text.size() / 2);
                                              return false; // the server drops the connection here
                                          });
            return;
        case Fault::Garbage:
            response.set_content(garbageBytes(), "application/json");
            return;
        case Fault::Huge:
            response.set_content_provider(
                kHugeBytes, "application/json",
                [](size_t, size_t length, httplib::DataSink& sink) { return writeFiller(sink, length); });
            return;
        case Fault::HugeStreamed:
            response.set_chunked_content_provider("application/json", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= kHugeBytes) {
                    sink.done();
                    return true;
                }
                return writeFiller(sink, kChunk);
            });
            return;
        }
        response.status = answer.status;
        response.set_content(answer.text, "application/json");
    }

    static constexpr std::size_t kChunk = 64u << 10;

    // A piece of a text that looks like the start of a long list of games (it never ends).
    static bool writeFiller(httplib::DataSink& sink, std::size_t length) {
        static const std::string filler = [] {
            std::string text;
            while (text.size() < kChunk)
                text += "{\"campaign_id\":1,\"id_game\":2},";
            text.resize(kChunk);
            return text;
        }();
        return sink.write(filler.data(), std::min(length, kChunk));
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_released = true;
    std::map<std::string, Answer> m_answers;
    std::map<std::string, Fault> m_faults;
    std::map<std::string, int> m_counts;
    iotest::TestServer m_server;
};

} // namespace faulttest
