#pragma once

#include "runtime/io/UrlEncoding.h"

#include <cstddef>
#include <string>

namespace rt {

// One web request of the game: an http(s) address, GET or form POST, with its fields and time limits.
struct UrlRequest {
    enum class Method { Get, Post };

    // http:// or https:// only; other schemes are refused.
    std::string url;
    Method method = Method::Get;
    // Form fields in order: the application/x-www-form-urlencoded body of a POST, or appended to a GET's address
    // as its query ("?" or "&"). Names and values are percent-encoded.
    UrlEncoding::Pairs form;
    // Time to set up the connection, and for the whole request, in milliseconds.
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    // Answers longer than this fail as too large.
    std::size_t maxAnswerBytes = 8u << 20;
};

} // namespace rt
