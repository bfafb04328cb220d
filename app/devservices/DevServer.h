#pragma once

#include "ConsentRoutes.h"
#include "DevOptions.h"
#include "PublisherRoutes.h"
#include "RequestRecorder.h"

#include <httplib.h>

#include <memory>
#include <string>

// The two services on one loopback port. Every request passes one handler that records it, waits the delay,
// plays the fault asked for its route, and hands it to the consent or the publisher routes.
class DevServer {
public:
    explicit DevServer(DevOptions options);

    // Binds 127.0.0.1 at the options' port (0: a free one) and prepares the routes; gives the port, or -1.
    int bind();
    // The services' address once bound: "http://127.0.0.1:PORT/".
    const std::string& base() const { return m_base; }
    // Serves until stop(); false when the server could not run.
    bool serve();
    // Ends serve() (from any thread).
    void stop();

private:
    void handle(const httplib::Request& request, httplib::Response& response);
    bool playFault(const std::string& route, httplib::Response& response) const;

    DevOptions m_options;
    httplib::Server m_server;
    std::string m_base;
    std::unique_ptr<RequestRecorder> m_recorder;
    std::unique_ptr<ConsentRoutes> m_consent;
    std::unique_ptr<PublisherRoutes> m_publisher;
};
