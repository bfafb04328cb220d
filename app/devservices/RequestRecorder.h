#pragma once

#include <fstream>
#include <mutex>
#include <string>

namespace httplib {
struct Request;
}

// Appends every request the services receive to a file, one JSON object per line: {"method", "path" (with the
// query, as sent), "form" (the fields of a form-encoded body; empty for other requests)}. Requests arrive on the
// server's worker threads, so writes are serialised; each line is flushed so that a reader sees it at once.
class RequestRecorder {
public:
    // Opens the file for appending; std::runtime_error when it cannot be opened.
    explicit RequestRecorder(const std::string& file);

    // Appends the request's line.
    void record(const httplib::Request& request);

private:
    std::mutex m_mutex;
    std::ofstream m_out;
};
