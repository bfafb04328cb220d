/*
 * Runs both services behind one catch-all handler. bind must come before serve, because it claims
 * the port, builds the route objects and registers the handler that uses them. Each request then
 * goes through recording, delay and fault check before the consent routes and, if they decline,
 * the publisher routes see it.
 */
#include "DevServer.h"

#include "RouteName.h"

#include <chrono>
#include <iostream>
#include <thread>

DevServer::DevServer(DevOptions options) : m_options(std::move(options)) {
    // The file is opened here, so a bad path throws from the constructor, before a port is taken.
    if (m_options.recordFile) m_recorder = std::make_unique<RequestRecorder>(*m_options.recordFile);
}

int DevServer::bind() {
    const char* host = "127.0.0.1";
    int port = m_options.port;
    if (port == 0)
        port = m_server.bind_to_any_port(host);
    else if (!m_server.bind_to_port(host, port))
        port = -1;
    if (port < 0) return -1;
    // The real port is known only now, and both route objects build links from this address, so
    // they cannot be made earlier.
    m_base = "http://127.0.0.1:" + std::to_string(port) + "/";
    m_consent = std::make_unique<ConsentRoutes>(m_base, m_options.euZone);
    m_publisher = std::make_unique<PublisherRoutes>(m_base, m_options.emptyList, m_options.iconPixels);
    auto handler = [this](const httplib::Request& request, httplib::Response& response) { handle(request, response); };
    m_server.Get(".*", handler);
    m_server.Post(".*", handler);
    return port;
}

bool DevServer::serve() { return m_server.listen_after_bind(); }

void DevServer::stop() { m_server.stop(); }

void DevServer::handle(const httplib::Request& request, httplib::Response& response) {
    // Recorded on arrival, before the delay, so the record keeps the order in which the game asked.
    if (m_recorder) m_recorder->record(request);
    if (m_options.verbose) std::cerr << "devservices: " << request.method << " " << request.target << std::endl;
    if (m_options.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(m_options.delayMs));
    // A played fault never reaches the routes, so a failed campaign request, for example, does not
    // use up a campaign number.
    if (playFault(RouteName::of(request), response)) return;
    if (m_consent->answer(request, response) || m_publisher->answer(request, response)) return;
    response.status = 404;
    response.set_content("devservices: nothing at " + request.path, "text/plain");
}

bool DevServer::playFault(const std::string& route, httplib::Response& response) const {
    // Tested first, so a route named by both switches answers with HTTP 500.
    if (m_options.failRoutes.count(route)) {
        response.status = 500;
        response.set_content("devservices: --fail " + route, "text/plain");
        return true;
    }
    if (m_options.garbageRoutes.count(route)) {
        // Starts like a JSON object and breaks off, the way a cut or mangled answer would look.
        response.set_content("{\"success\": tru <html>devservices --garbage</html>", "application/json");
        return true;
    }
    return false;
}
