/*
 * Keeps the consent source in a singleton of the running runtime; without a runtime both functions
 * throw std::logic_error. A null source is replaced by a fresh default, so current() always has an
 * object to refer to.
 */
#include "publisher/IAdvertisingConsent.h"

#include "publisher/FixedAdvertisingConsent.h"

#include "runtime/run/Runtime.h"

#include <stdexcept>

namespace game {

namespace {
struct ConsentSource {
    std::shared_ptr<const IAdvertisingConsent> source = std::make_shared<FixedAdvertisingConsent>();
};

ConsentSource& consentSource() {
    rt::Runtime* runtime = rt::Runtime::current();
    if (!runtime) throw std::logic_error("no running runtime");
    return runtime->singleton<ConsentSource>();
}
} // namespace

const IAdvertisingConsent& IAdvertisingConsent::current() { return *consentSource().source; }

void IAdvertisingConsent::setCurrent(std::shared_ptr<const IAdvertisingConsent> source) {
    consentSource().source = source ? std::move(source) : std::make_shared<FixedAdvertisingConsent>();
}

} // namespace game
