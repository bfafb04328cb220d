#include "publisher/construct/LoadThumb.h"

#include "publisher/QuilLora.h"

#include "runtime/core/Trace.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/events/Event.h"
#include "runtime/events/IOErrorEvent.h"
#include "runtime/picture/ImageLoader.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// The box an icon shown at `size` is kept in; a size from the service that is not a sane number keeps the bound.
rt::ImageDecoder::Fit fitOf(double size) {
    int side = std::isfinite(size) ? int(std::clamp(std::ceil(size), 1.0, double(LoadThumb::MAX_KEPT_SIDE)))
                                   : LoadThumb::MAX_KEPT_SIDE;
    return {side, side};
}

} // namespace

LoadThumb::LoadThumb() : m_loader(rt::make<rt::ImageLoader>()) {
    m_loader->addEventListener(rt::Event::COMPLETE, [this](rt::Event& e) { onComplete(e); });
    m_loader->addEventListener(rt::IOErrorEvent::IO_ERROR, [this](rt::Event& e) { onError(e); });
}

// NOTE: closing stops the load in flight, so no answer reaches this loader once it is gone.
LoadThumb::~LoadThumb() { m_loader->close(); }

void LoadThumb::load(const std::string& address, rt::DisplayObjectContainer* target, bool isBackground, bool horizontal,
                     double size, rt::DisplayObject* owner) {
    m_target = target;
    m_isBackground = isBackground;
    m_horizontal = horizontal;
    m_size = size;
    m_owner = owner;
    if (address.empty()) {
        rt::trace("Error: no picture address");
        return;
    }
    rt::UrlRequest request;
    request.url = address;
    request.maxAnswerBytes = MAX_PICTURE_BYTES;
    m_loader->setFit(isBackground ? rt::ImageDecoder::Fit{MAX_KEPT_SIDE, MAX_KEPT_SIDE} : fitOf(size));
    m_loader->load(std::move(request));
}

void LoadThumb::onComplete(rt::Event&) {
    // During this notice the new picture is not yet in the target, so after a first load
    // Frame1::picture() still gives null here.
    if (m_owner) QuilLora::iconLoadedUpdBanner(*m_owner);
    auto picture = rt::make<rt::Bitmap>(m_loader->bitmapData(), true);
    if (m_isBackground) {
        // Width and height are set separately, so the picture is stretched to the banner's size
        // whatever its own proportions.
        picture->setWidth(m_horizontal ? BACKGROUND_LONG : BACKGROUND_SHORT);
        picture->setHeight(m_horizontal ? BACKGROUND_SHORT : BACKGROUND_LONG);
    } else {
        picture->setWidth(m_size);
        picture->setHeight(m_size);
    }
    if (m_target) m_target->addChild(picture);
}

void LoadThumb::onError(rt::Event& event) {
    auto* error = dynamic_cast<rt::IOErrorEvent*>(&event);
    rt::trace("Error: " + (error ? error->text : event.type()));
}

} // namespace game
