/*
 * Turns each request into one JSON line and appends it to the record file. The line is built
 * before the lock is taken, so only the writing itself waits for other threads.
 */
#include "RequestRecorder.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

RequestRecorder::RequestRecorder(const std::string& file) : m_out(file, std::ios::app) {
    if (!m_out) throw std::runtime_error("cannot open the record file " + file);
}

void RequestRecorder::record(const httplib::Request& request) {
    // Starts as an object so that a request without form fields shows {} and not null.
    nlohmann::ordered_json form = nlohmann::ordered_json::object();
    if (request.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded")) {
        httplib::Params fields;
        httplib::detail::parse_query_text(request.body, fields);
        // A field sent twice keeps only its last value.
        for (const auto& [name, value] : fields)
            form[name] = value;
    }
    nlohmann::ordered_json line = {{"method", request.method}, {"path", request.target}, {"form", form}};
    // Replacement of bad UTF-8 keeps one odd request from stopping the record.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::lock_guard lock(m_mutex);
    m_out << text << '\n';
    m_out.flush();
}
