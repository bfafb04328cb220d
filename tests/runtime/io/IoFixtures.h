#pragma once

// Shared pieces of the storage and network tests: a temporary folder per test, a local HTTP server on loopback,
// and a wait that drives the runtime until a condition holds or a deadline passes.

#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/io/HttpClient.h"
#include "runtime/io/ValueJson.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace iotest {

// A fresh folder for each storage test.
using rt::test::TempFolder;

// A cpp-httplib server on 127.0.0.1 and a free port, serving what the test set up, stopped at the end.
class TestServer {
public:
    explicit TestServer(const std::function<void(httplib::Server&)>& routes) {
        routes(m_server);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // stop() only reaches a server whose loop is running: wait for it before the test goes on.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!m_server.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
    }
    ~TestServer() {
        m_server.stop();
        m_thread.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    int port() const { return m_port; }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

// A loopback port that accepts connections into its backlog but never answers them.
class SilentPort {
public:
    SilentPort() {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_fd, 8);
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~SilentPort() { ::close(m_fd); }
    int port() const { return m_port; }

private:
    int m_fd;
    int m_port;
};

// A loopback port nobody listens on (bound once to find it free, then released): connections are refused.
inline int closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// Runs frames of the runtime, waiting for network activity between them, until the condition holds or the
// deadline passes; returns the condition.
inline bool runUntil(rt::HeadlessRuntime& runtime, const std::function<bool()>& done, int deadlineMs = 10000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        rt::HttpClient::current().poll(10);
        runtime.advanceFrames(1);
    }
    return done();
}

// A document written in the test as the runtime's value, the form the game receives answers in.
inline rt::Value value(const nlohmann::json& json) { return rt::ValueJson::fromJson(json).value(); }

} // namespace iotest
