#include "runtime/io/TransferSlot.h"

#include "runtime/core/RunLoop.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/events/StatusEvent.h"
#include "runtime/io/HttpClient.h"

namespace rt {

TransferSlot::~TransferSlot() { close(); }

std::shared_ptr<void> TransferSlot::open() {
    close();
    m_pending = std::make_shared<char>(0);
    return m_pending;
}

void TransferSlot::start(const UrlRequest& request, std::function<void(const HttpAnswer&)> receive) {
    std::weak_ptr<void> wanted = open();
    auto deliver = [this, wanted, receive = std::move(receive)](const HttpAnswer& answer) {
        if (wanted.expired()) return;
        m_pending.reset();
        receive(answer);
    };
    m_transfer = HttpClient::current().start(request, std::move(deliver));
}

std::function<void()> TransferSlot::begin(std::function<void()> step) {
    std::weak_ptr<void> wanted = open();
    return [this, wanted, step = std::move(step)] {
        if (wanted.expired()) return;
        m_pending.reset();
        step();
    };
}

void TransferSlot::close() {
    ++m_generation;
    if (!m_pending) return;
    m_pending.reset();
    // The transfer belongs to the run that was current when it started; ids never repeat, so asking another run's
    // client to cancel it does nothing (a step that was no transfer has the id of an older one, or 0).
    if (RunLoop* runtime = RunLoop::current())
        if (auto* client = runtime->findSingleton<HttpClient>()) client->cancel(m_transfer);
    m_transfer = 0;
}

bool TransferSlot::announceStatus(EventDispatcher& loader, const HttpAnswer& answer) {
    uint64_t generation = ++m_generation;
    loader.dispatchEvent(StatusEvent(StatusEvent::HTTP_STATUS, "", "status", answer.status));
    return m_generation == generation;
}

} // namespace rt
