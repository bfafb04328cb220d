#include "runtime/native/RatingExtension.h"

#include "runtime/core/Runtime.h"

namespace rt {

namespace {
// The run's extension; a per-run singleton so that one test's stand-in never reaches another test.
struct CurrentRatingExtension {
    std::shared_ptr<RatingExtension> extension;
};
} // namespace

void RatingExtension::setCurrent(std::shared_ptr<RatingExtension> extension) {
    if (Runtime* runtime = Runtime::current())
        runtime->singleton<CurrentRatingExtension>().extension = std::move(extension);
}

RatingExtension* RatingExtension::current() {
    Runtime* runtime = Runtime::current();
    if (!runtime) return nullptr;
    auto* slot = runtime->findSingleton<CurrentRatingExtension>();
    return slot ? slot->extension.get() : nullptr;
}

} // namespace rt
