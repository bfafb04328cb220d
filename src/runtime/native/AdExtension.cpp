#include "runtime/native/AdExtension.h"

#include "runtime/core/RunLoop.h"

namespace rt {

namespace {
// The run's extension; a per-run singleton so that one test's stand-in never reaches another test.
struct CurrentAdExtension {
    std::shared_ptr<AdExtension> extension;
};
} // namespace

AdExtension::AdExtension()
    : m_interstitialEvents(make<EventDispatcher>()), m_rewardedEvents(make<EventDispatcher>()),
      m_bannerEvents(make<EventDispatcher>()) {}

AdExtension::~AdExtension() = default;

void AdExtension::setCurrent(std::shared_ptr<AdExtension> extension) {
    if (RunLoop* runtime = RunLoop::current())
        runtime->singleton<CurrentAdExtension>().extension = std::move(extension);
}

std::shared_ptr<AdExtension> AdExtension::current() {
    RunLoop* runtime = RunLoop::current();
    if (!runtime) return nullptr;
    auto* slot = runtime->findSingleton<CurrentAdExtension>();
    return slot ? slot->extension : nullptr;
}

} // namespace rt
