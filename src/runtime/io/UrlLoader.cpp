#include "runtime/io/UrlLoader.h"

#include "runtime/core/Runtime.h"
#include "runtime/events/IOErrorEvent.h"
#include "runtime/events/StatusEvent.h"
#include "runtime/io/HttpClient.h"

namespace rt {

UrlLoader::~UrlLoader() {
    close();
}

void UrlLoader::load(const UrlRequest& request) {
    close();
    m_data.clear();
    m_status = 0;
    auto pending = std::make_shared<Pending>(Pending{this});
    m_pending = pending;
    std::weak_ptr<Pending> wanted = pending;
    m_transfer = HttpClient::current().start(request, [wanted](const HttpAnswer& answer) {
        if (auto pending = wanted.lock()) pending->loader->deliver(answer);
    });
}

void UrlLoader::close() {
    ++m_generation;
    if (!m_pending) return;
    m_pending.reset();
    // The transfer belongs to the run that was current when it started; ids never repeat, so asking another
    // run's client to cancel it does nothing.
    if (Runtime* runtime = Runtime::current())
        if (auto* client = runtime->findSingleton<HttpClient>()) client->cancel(m_transfer);
}

void UrlLoader::deliver(const HttpAnswer& answer) {
    // NOTE: a listener may drop the last reference to this loader; hold it (when it is shared) until the end.
    auto protector = weak_from_this().lock();
    m_pending.reset();
    uint64_t generation = ++m_generation;
    m_data = answer.body;
    m_status = answer.status;
    dispatchEvent(StatusEvent(StatusEvent::HTTP_STATUS, "", "status", answer.status));
    // A listener of the status may have closed this loader or started another load: then nothing more of this one.
    if (m_generation != generation) return;
    if (answer.ok())
        dispatchEvent(Event(Event::COMPLETE));
    else
        dispatchEvent(IOErrorEvent(IOErrorEvent::IO_ERROR, answer.error, answer.status));
}

} // namespace rt
