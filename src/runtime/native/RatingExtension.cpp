#include "runtime/native/RatingExtension.h"

#include "runtime/core/RunLoop.h"

namespace rt {

namespace {
// The run's extension; a per-run singleton so that one test's stand-in never reaches another test.
struct CurrentRatingExtension {
    std::shared_ptr<RatingExtension> extension;
};
} // namespace

void RatingExtension::setCurrent(std::shared_ptr<RatingExtension> extension) {
    if (RunLoop* runtime = RunLoop::current())
        runtime->singleton<CurrentRatingExtension>().extension = std::move(extension);
}

RatingExtension* RatingExtension::current() {
    RunLoop* runtime = RunLoop::current();
    if (!runtime) return nullptr;
    auto* slot = runtime->findSingleton<CurrentRatingExtension>();
    return slot ? slot->extension.get() : nullptr;
}

} // namespace rt
