#include "runtime/native/AdIdExtension.h"

#include "runtime/core/Runtime.h"

namespace rt {

namespace {
// The run's extension; a per-run singleton so that one test's stand-in never reaches another test.
struct CurrentAdIdExtension {
    std::shared_ptr<AdIdExtension> extension;
};
} // namespace

void AdIdExtension::setCurrent(std::shared_ptr<AdIdExtension> extension) {
    if (Runtime* runtime = Runtime::current())
        runtime->singleton<CurrentAdIdExtension>().extension = std::move(extension);
}

AdIdExtension* AdIdExtension::current() {
    Runtime* runtime = Runtime::current();
    if (!runtime) return nullptr;
    auto* slot = runtime->findSingleton<CurrentAdIdExtension>();
    return slot ? slot->extension.get() : nullptr;
}

} // namespace rt
