#include "runtime/native/AdIdExtension.h"

#include "runtime/core/RunLoop.h"

namespace rt {

namespace {
// The run's extension; a per-run singleton so that one test's stand-in never reaches another test.
struct CurrentAdIdExtension {
    std::shared_ptr<AdIdExtension> extension;
};
} // namespace

void AdIdExtension::setCurrent(std::shared_ptr<AdIdExtension> extension) {
    if (RunLoop* runtime = RunLoop::current())
        runtime->singleton<CurrentAdIdExtension>().extension = std::move(extension);
}

AdIdExtension* AdIdExtension::current() {
    RunLoop* runtime = RunLoop::current();
    if (!runtime) return nullptr;
    auto* slot = runtime->findSingleton<CurrentAdIdExtension>();
    return slot ? slot->extension.get() : nullptr;
}

} // namespace rt
