/*
 * Both ways in clear the last picture and end in decode(), which queues a job on the run's
 * PictureWorker; load() gets there through the transfer and receive(). One slot covers transfer
 * and decoding in turn, so a new load replaces either. The fit and PNG settings are read when the
 * job is queued, so a change made during a transfer still counts.
 */
#include "runtime/picture/ImageLoader.h"

#include "runtime/core/RunLoop.h"
#include "runtime/display/BitmapData.h"
#include "runtime/events/IOErrorEvent.h"
#include "runtime/io/HttpClient.h"
#include "runtime/picture/PictureWorker.h"

#include <algorithm>
#include <stdexcept>

namespace rt {

ImageLoader::~ImageLoader() = default;

void ImageLoader::loadBytes(std::vector<uint8_t> bytes) {
    if (!RunLoop::current()) throw std::logic_error("ImageLoader: no runtime is running");
    m_bitmap.reset();
    m_png.clear();
    decode(std::move(bytes));
}

void ImageLoader::load(const std::string& url) {
    UrlRequest request;
    request.url = url;
    load(std::move(request));
}

void ImageLoader::load(UrlRequest request) {
    // A smaller bound of the caller stands: 1 MB stays 1 MB, 20 MB becomes 16 MB.
    request.maxAnswerBytes = std::min(request.maxAnswerBytes, ImageDecoder::kMaxBytes);
    m_bitmap.reset();
    m_png.clear();
    // A decoding this load replaces never runs its callback, so the flag is cleared here; else
    // decoding() would be true during the transfer.
    m_decoding = false;
    m_slot.start(request, [this](const HttpAnswer& answer) { receive(answer); });
}

void ImageLoader::receive(const HttpAnswer& answer) {
    // NOTE: a listener may drop the last reference to this loader; hold it (when it is shared) until the end.
    auto protector = weak_from_this().lock();
    if (!m_slot.announceStatus(*this, answer)) return;
    if (!answer.ok()) {
        dispatchEvent(IOErrorEvent(IOErrorEvent::IO_ERROR, answer.error, answer.status));
        return;
    }
    decode({answer.body.begin(), answer.body.end()});
}

void ImageLoader::decode(std::vector<uint8_t> bytes) {
    auto result = std::make_shared<PictureWorker::Result>();
    // The slot stands for the decoding now: closing or loading again drops the job, or its result when it is done.
    auto deliver = m_slot.begin([this, result] {
        auto protector = weak_from_this().lock();
        // Cleared before any event, so that a listener's new loadBytes() keeps the flag it sets.
        m_decoding = false;
        if (!result->picture) {
            dispatchEvent(IOErrorEvent(IOErrorEvent::IO_ERROR, result->picture.error()));
            return;
        }
        m_bitmap = result->picture.value();
        m_png = std::move(result->png);
        dispatchEvent(Event(Event::COMPLETE));
    });
    m_decoding = true;
    PictureWorker::current().decode({std::move(bytes), m_fit, m_encodePng}, m_slot.wanted(),
                                    [result, deliver](PictureWorker::Result& done) {
                                        *result = std::move(done);
                                        deliver();
                                    });
}

} // namespace rt
