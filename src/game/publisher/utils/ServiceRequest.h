#pragma once

#include "runtime/io/UrlRequest.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class UrlLoader;
}

namespace game {

// One request to the publisher service whose loader lives until its answer (or the end of the run), so callers
// fire and forget. Answers and errors arrive between ticks, each as one update.
class ServiceRequest {
public:
    using TextHandler = std::function<void(const std::string& text)>;

    // Service answers are small JSON documents; anything larger fails as too large.
    static constexpr std::size_t kMaxAnswerBytes = 1u << 20;

    // Sends a GET of the address; onAnswer gets the answer text of a 2xx answer, onError the failure text.
    static void get(const std::string& url, TextHandler onAnswer, TextHandler onError);
    // Sends a form POST of the fields to the address.
    static void post(const std::string& url, rt::UrlEncoding::Pairs form, TextHandler onAnswer, TextHandler onError);
    // Requests of the current run still waiting for their answer.
    static std::size_t inFlight();

private:
    static void send(rt::UrlRequest request, TextHandler onAnswer, TextHandler onError);
};

} // namespace game
