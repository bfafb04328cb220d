/*
 * Fetches the device's advertising identifier once per run and announces it with an event. init()
 * makes the instance and then starts the request; the answer, or the lack of one on an unsupported
 * device, is stored before IDFA_RECEIVED goes out. The event source lives in the run's slot beside
 * the instance, so a listener can be added before init(). On an unsupported device it has to be,
 * because the event is then sent inside init().
 */
#include "AdId.h"

#include "runtime/core/Trace.h"
#include "runtime/events/Event.h"
#include "runtime/native/AdIdExtension.h"
#include "runtime/run/Runtime.h"

#include <stdexcept>

namespace game {

namespace {
// The run's instance and event source; per run, so one test's answer never reaches another test.
struct AdIdSlot {
    std::shared_ptr<AdId> instance;
    std::shared_ptr<rt::EventDispatcher> events = rt::make<rt::EventDispatcher>();
    // True only while init() is constructing; the public constructor uses it to refuse other
    // callers.
    bool making = false;
};

AdIdSlot& slot() { return rt::Runtime::current()->singleton<AdIdSlot>(); }
} // namespace

AdId::AdId() {
    if (!slot().making) throw std::logic_error("Instantiate with init() first");
}

AdId& AdId::init() {
    AdIdSlot& s = slot();
    if (s.instance) return *s.instance;
    s.making = true;
    try {
        s.instance = rt::make<AdId>();
    } catch (...) {
        // Lowered on failure too, or a later direct construction would pass the constructor's
        // check.
        s.making = false;
        throw;
    }
    s.making = false;
    // Runs after the instance is stored, so a listener called during it can already use
    // instance(). It also needs the shared owner, since it takes a weak pointer to itself.
    s.instance->start();
    return *s.instance;
}

AdId& AdId::instance() {
    AdIdSlot* s = rt::Runtime::current()->findSingleton<AdIdSlot>();
    if (!s || !s->instance) throw std::logic_error("Call init method first");
    return *s->instance;
}

bool AdId::isSupported() {
    rt::AdIdExtension* extension = rt::AdIdExtension::current();
    return extension && extension->isSupported();
}

rt::EventDispatcher& AdId::events() { return *slot().events; }

void AdId::start() {
    rt::trace("AdId called Constructor");
    rt::AdIdExtension* extension = rt::AdIdExtension::current();
    if (extension) extension->init("");
    // Covers a null extension as well, so the code below this branch can use the pointer.
    if (!isSupported()) {
        rt::trace("IDFA not supported");
        m_id.reset();
        m_trackingEnabled = false;
        sendReceived();
        return;
    }
    rt::trace("IDFA is supported");
    rt::trace("IDFA Supported: true");
    rt::trace("IDFA Version:   " + extension->version());
    // The answer may arrive after the instance is gone; the callback then drops it.
    std::weak_ptr<rt::Object> weak = weak_from_this();
    extension->requestIdentifier([this, weak](const std::string& identifier, bool limitAdTracking) {
        if (weak.lock()) onAnswer(identifier, limitAdTracking);
    });
}

void AdId::onAnswer(const std::string& identifier, bool limitAdTracking) {
    rt::trace("identifier: " + identifier);
    rt::trace(std::string("limit ad tracking: ") + (limitAdTracking ? "true" : "false"));
    m_id = identifier;
    m_trackingEnabled = limitAdTracking;
    sendReceived();
}

void AdId::sendReceived() {
    rt::Event received(IDFA_RECEIVED);
    events().dispatchEvent(received);
}

} // namespace game
