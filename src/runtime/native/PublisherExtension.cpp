#include "runtime/native/PublisherExtension.h"

#include "runtime/core/RunLoop.h"

namespace rt {

namespace {
// The current run's maker; a per-run singleton so that one test's stand-in never reaches another test.
struct PublisherExtensionMaker {
    PublisherExtension::Maker maker;
};
} // namespace

void PublisherExtension::setMaker(Maker maker) {
    if (RunLoop* runtime = RunLoop::current()) runtime->singleton<PublisherExtensionMaker>().maker = std::move(maker);
}

std::shared_ptr<PublisherExtension> PublisherExtension::createContext() {
    RunLoop* runtime = RunLoop::current();
    if (!runtime) return nullptr;
    const Maker& maker = runtime->singleton<PublisherExtensionMaker>().maker;
    return maker ? maker() : nullptr;
}

} // namespace rt
