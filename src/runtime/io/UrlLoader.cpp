#include "runtime/io/UrlLoader.h"

#include "runtime/core/RunLoop.h"
#include "runtime/events/IOErrorEvent.h"
#include "runtime/io/HttpClient.h"

namespace rt {

UrlLoader::~UrlLoader() = default;

void UrlLoader::load(const UrlRequest& request) {
    m_slot.close();
    m_data.clear();
    m_status = 0;
    m_slot.start(request, [this](const HttpAnswer& answer) { deliver(answer); });
}

void UrlLoader::close() { m_slot.close(); }

void UrlLoader::deliver(const HttpAnswer& answer) {
    // NOTE: a listener may drop the last reference to this loader; hold it (when it is shared) until the end.
    auto protector = weak_from_this().lock();
    m_data = answer.body;
    m_status = answer.status;
    if (!m_slot.announceStatus(*this, answer)) return;
    if (answer.ok())
        dispatchEvent(Event(Event::COMPLETE));
    else
        dispatchEvent(IOErrorEvent(IOErrorEvent::IO_ERROR, answer.error, answer.status));
}

} // namespace rt
