/*
 * Looks up the current runtime on each call, so entries made while none exists go to standard
 * error unrecorded.
 */
#include "runtime/core/Trace.h"

#include "runtime/core/Runtime.h"

#include <cstdio>

namespace rt {

void trace(std::string_view text) {
    if (auto* runtime = Runtime::current()) {
        runtime->log().write(text);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
}

} // namespace rt
