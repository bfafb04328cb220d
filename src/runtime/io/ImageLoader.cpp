/*
 * Turns picture bytes, handed in or fetched over HTTP, into a bitmap and reports the outcome by
 * events. Both ways take a token from begin(), and the later callback does nothing once that token
 * has expired. Posted bytes go straight to decode(), while an HTTP answer passes through
 * receive(), which sends the status first. The token holds a raw pointer, so the destructor must
 * drop it through close().
 */
#include "runtime/io/ImageLoader.h"

#include "runtime/core/Runtime.h"
#include "runtime/display/BitmapData.h"
#include "runtime/events/IOErrorEvent.h"
#include "runtime/events/StatusEvent.h"
#include "runtime/io/HttpClient.h"
#include "runtime/io/ImageDecoder.h"

#include <algorithm>
#include <stdexcept>

namespace rt {

ImageLoader::~ImageLoader() {
    close();
}

std::weak_ptr<ImageLoader::Pending> ImageLoader::begin() {
    close();
    m_bitmap.reset();
    m_pending = std::make_shared<Pending>(Pending{this});
    return m_pending;
}

void ImageLoader::loadBytes(std::vector<uint8_t> bytes) {
    Runtime* runtime = Runtime::current();
    // Checked before begin(), so a throw here leaves the previous load and bitmap untouched.
    if (!runtime) throw std::logic_error("ImageLoader: no runtime is running");
    runtime->post([wanted = begin(), bytes = std::move(bytes)] {
        auto pending = wanted.lock();
        if (!pending) return;
        ImageLoader* loader = pending->loader;
        loader->m_pending.reset();
        loader->decode(bytes);
    });
}

void ImageLoader::load(const std::string& url) {
    UrlRequest request;
    request.url = url;
    load(std::move(request));
}

void ImageLoader::load(UrlRequest request) {
    request.maxAnswerBytes = std::min(request.maxAnswerBytes, ImageDecoder::kMaxBytes);
    HttpClient& client = HttpClient::current();
    // begin() runs while the arguments are built, so it cancels the old transfer before m_transfer
    // takes the new id.
    m_transfer = client.start(request, [wanted = begin()](const HttpAnswer& answer) {
        if (auto pending = wanted.lock()) pending->loader->receive(answer);
    });
}

void ImageLoader::close() {
    ++m_generation;
    if (!m_pending) return;
    m_pending.reset();
    // Transfer ids never repeat across runs, so asking the current run's client is safe even after a run ended.
    if (Runtime* runtime = Runtime::current())
        if (auto* client = runtime->findSingleton<HttpClient>()) client->cancel(m_transfer);
}

void ImageLoader::receive(const HttpAnswer& answer) {
    // NOTE: a listener may drop the last reference to this loader; hold it (when it is shared) until the end.
    auto protector = weak_from_this().lock();
    m_pending.reset();
    // After a first load the count is 1 and becomes 2 here; a close() in a listener makes it 3,
    // and decoding is skipped.
    uint64_t generation = ++m_generation;
    dispatchEvent(StatusEvent(StatusEvent::HTTP_STATUS, "", "status", answer.status));
    if (m_generation != generation) return; // closed or reloaded by a listener of the status
    if (!answer.ok()) {
        dispatchEvent(IOErrorEvent(IOErrorEvent::IO_ERROR, answer.error, answer.status));
        return;
    }
    decode({reinterpret_cast<const uint8_t*>(answer.body.data()), answer.body.size()});
}

void ImageLoader::decode(std::span<const uint8_t> bytes) {
    // Bytes from loadBytes() arrive without the hold taken in receive(), so the loader is held
    // here too.
    auto protector = weak_from_this().lock();
    auto decoded = ImageDecoder::decode(bytes);
    if (!decoded) {
        dispatchEvent(IOErrorEvent(IOErrorEvent::IO_ERROR, decoded.error()));
        return;
    }
    m_bitmap = decoded.value();
    dispatchEvent(Event(Event::COMPLETE));
}

} // namespace rt
