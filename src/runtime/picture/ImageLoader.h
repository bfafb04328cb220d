#pragma once

#include "runtime/events/EventDispatcher.h"
#include "runtime/io/TransferSlot.h"
#include "runtime/io/UrlRequest.h"
#include "runtime/picture/ImageDecoder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class BitmapData;
struct HttpAnswer;

// Loads a picture from bytes or from a web address and decodes it (ImageDecoder: PNG, JPEG, WebP, at most
// 4096 x 4096 and 16 MB) on the run's PictureWorker, so that no tick waits for it; the result arrives as an update
// between ticks. The answer is Event::COMPLETE with bitmapData() set, or an IOErrorEvent IO_ERROR saying what failed
// (the web request's failure, or the picture's). A load from an address sends a StatusEvent HTTP_STATUS before
// either.
class ImageLoader : public EventDispatcher {
public:
    ImageLoader() = default;
    ~ImageLoader() override;

    // The box pictures are shown in: a larger one is scaled down to fit it as it is decoded (ImageDecoder::Fit).
    void setFit(ImageDecoder::Fit fit) { m_fit = fit; }
    // Whether a load also gives the kept picture's PNG bytes (encodedPng()), made away from the frame too.
    void setEncodePng(bool encode) { m_encodePng = encode; }

    // Decodes the bytes. Throws std::logic_error without a running runtime.
    void loadBytes(std::vector<uint8_t> bytes);
    // Fetches the picture through the run's HttpClient, then decodes it.
    void load(const std::string& url);
    // The same with the request's method, fields and time limits (its answer bound is capped at 16 MB).
    void load(UrlRequest request);
    // Stops the load in flight: no event of it is sent afterwards.
    void close() { m_slot.close(); }

    // The decoded picture after COMPLETE; none before or after a failure.
    const std::shared_ptr<BitmapData>& bitmapData() const { return m_bitmap; }
    // The PNG bytes of bitmapData() after COMPLETE, when asked for with setEncodePng; empty otherwise.
    const std::vector<uint8_t>& encodedPng() const { return m_png; }
    // Whether a load is in flight (its transfer or its decoding).
    bool loading() const { return m_slot.loading(); }
    // Whether the load in flight has its bytes and waits for the worker to decode them.
    bool decoding() const { return m_decoding && m_slot.loading(); }

    std::string typeName() const override { return "ImageLoader"; }

private:
    void receive(const HttpAnswer& answer);
    void decode(std::vector<uint8_t> bytes);

    TransferSlot m_slot;
    ImageDecoder::Fit m_fit;
    bool m_encodePng = false;
    bool m_decoding = false;
    std::shared_ptr<BitmapData> m_bitmap;
    std::vector<uint8_t> m_png;
};

} // namespace rt
