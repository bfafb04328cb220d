#pragma once

#include "runtime/events/EventDispatcher.h"
#include "runtime/io/UrlRequest.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace rt {

class BitmapData;
struct HttpAnswer;

// Loads a picture from bytes or from a web address and decodes it (ImageDecoder: PNG, JPEG, WebP, at most
// 4096 x 4096 and 16 MB) as one update between ticks. The answer is Event::COMPLETE with bitmapData() set, or an
// IOErrorEvent IO_ERROR saying what failed (the web request's failure, or the picture's). A load from an address
// sends a StatusEvent HTTP_STATUS before either.
class ImageLoader : public EventDispatcher {
public:
    ImageLoader() = default;
    ~ImageLoader() override;

    // Decodes the bytes at the next delivery. Throws std::logic_error without a running runtime.
    void loadBytes(std::vector<uint8_t> bytes);
    // Fetches the picture through the run's HttpClient, then decodes it.
    void load(const std::string& url);
    // The same with the request's method, fields and time limits (its answer bound is capped at 16 MB).
    void load(UrlRequest request);
    // Stops the load in flight: no event of it is sent afterwards.
    void close();

    // The decoded picture after COMPLETE; none before or after a failure.
    const std::shared_ptr<BitmapData>& bitmapData() const { return m_bitmap; }
    // Whether a load is in flight.
    bool loading() const { return m_pending != nullptr; }

    std::string typeName() const override { return "ImageLoader"; }

private:
    // Links a posted answer back to this loader while it is wanted (as in UrlLoader).
    struct Pending {
        ImageLoader* loader;
    };

    std::weak_ptr<Pending> begin();
    void receive(const HttpAnswer& answer);
    void decode(std::span<const uint8_t> bytes);

    std::shared_ptr<Pending> m_pending;
    uint64_t m_transfer = 0;
    // Counts loads, closes and deliveries, so a delivery can tell whether a listener closed or reloaded meanwhile.
    uint64_t m_generation = 0;
    std::shared_ptr<BitmapData> m_bitmap;
};

} // namespace rt
