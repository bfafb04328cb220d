#include "publisher/utils/ServiceRequest.h"

#include "runtime/events/IOErrorEvent.h"
#include "runtime/io/UrlLoader.h"
#include "runtime/run/Runtime.h"

#include <algorithm>

namespace game {

namespace {

// The loaders of the run's requests in flight; a loader leaves when its answer has been handled.
struct RequestsInFlight {
    std::vector<std::shared_ptr<rt::UrlLoader>> loaders;

    void release(rt::UrlLoader* loader) {
        std::erase_if(loaders, [loader](const auto& held) { return held.get() == loader; });
    }
};

} // namespace

void ServiceRequest::get(const std::string& url, TextHandler onAnswer, TextHandler onError) {
    rt::UrlRequest request;
    request.url = url;
    send(std::move(request), std::move(onAnswer), std::move(onError));
}

void ServiceRequest::post(const std::string& url, rt::UrlEncoding::Pairs form, TextHandler onAnswer,
                          TextHandler onError) {
    rt::UrlRequest request;
    request.url = url;
    request.method = rt::UrlRequest::Method::Post;
    request.form = std::move(form);
    send(std::move(request), std::move(onAnswer), std::move(onError));
}

std::size_t ServiceRequest::inFlight() {
    rt::Runtime* runtime = rt::Runtime::current();
    auto* requests = runtime ? runtime->findSingleton<RequestsInFlight>() : nullptr;
    return requests ? requests->loaders.size() : 0;
}

void ServiceRequest::send(rt::UrlRequest request, TextHandler onAnswer, TextHandler onError) {
    request.maxAnswerBytes = kMaxAnswerBytes;
    auto& inFlight = rt::Runtime::current()->singleton<RequestsInFlight>();
    auto loader = rt::make<rt::UrlLoader>();
    rt::UrlLoader* raw = loader.get();
    // NOTE: releasing drops the registry's reference while the loader delivers; the loader holds itself until its
    // delivery ends, and the handlers are moved out first so that they outlive their listener.
    raw->addEventListener(rt::Event::COMPLETE, [raw, onAnswer = std::move(onAnswer)](rt::Event&) {
        auto handler = onAnswer;
        std::string text = raw->data();
        rt::Runtime::current()->singleton<RequestsInFlight>().release(raw);
        if (handler) handler(text);
    });
    raw->addEventListener(rt::IOErrorEvent::IO_ERROR, [raw, onError](rt::Event& event) {
        auto handler = onError;
        std::string text = static_cast<rt::IOErrorEvent&>(event).text;
        rt::Runtime::current()->singleton<RequestsInFlight>().release(raw);
        if (handler) handler(text);
    });
    inFlight.loaders.push_back(loader);
    try {
        raw->load(request);
    } catch (const std::exception& error) {
        inFlight.release(raw);
        if (onError) onError(error.what());
    }
}

} // namespace game
