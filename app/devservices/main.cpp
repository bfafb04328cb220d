// devservices: the game's consent and publisher services on loopback with sample data. The first line on standard
// output is "devservices listening on http://127.0.0.1:PORT/", flushed, so that a script can start it on a free
// port and read where it went. SIGINT and SIGTERM end it cleanly.

#include "DevOptions.h"
#include "DevServer.h"

#include <csignal>
#include <iostream>
#include <pthread.h>
#include <thread>

int main(int argc, char** argv) {
    auto parsed = DevOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (auto* error = std::get_if<std::string>(&parsed)) {
        std::cerr << "devservices: " << *error << "\n";
        return 2;
    }
    DevOptions options = std::get<DevOptions>(parsed);
    if (options.help) {
        std::cout << DevOptions::usage();
        return 0;
    }

    // The signals are taken by a waiting thread (below), not by handlers, so that stopping the server runs as
    // ordinary code; the server's threads inherit the blocked mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        DevServer server(options);
        int port = server.bind();
        if (port < 0) {
            std::cerr << "devservices: cannot listen on 127.0.0.1:" << options.port << "\n";
            return 1;
        }
        std::cout << "devservices listening on " << server.base() << std::endl;
        std::thread waiter([&] {
            int signal = 0;
            sigwait(&signals, &signal);
            server.stop();
        });
        bool served = server.serve();
        // serve() also ends when the server fails; wake the waiter so that it can be joined.
        pthread_kill(waiter.native_handle(), SIGTERM);
        waiter.join();
        return served ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "devservices: " << e.what() << "\n";
        return 1;
    }
}
