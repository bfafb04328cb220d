/*
 * Writes debug lines to the current RunLoop's log, or to standard error without one; caught
 * exceptions become text and take the same path.
 */
#include "runtime/core/Trace.h"

#include "runtime/core/RunLoop.h"

#include <cstdio>
#include <exception>
#include <string>

namespace rt {

void trace(std::string_view text) {
    if (auto* runtime = RunLoop::current()) {
        runtime->log().write(text);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
}

void traceCaughtException(std::string_view where) {
    try {
        // Rethrows the exception in flight to learn its type; with none, std::terminate is called.
        throw;
    } catch (const std::exception& e) {
        trace(std::string("Error: ") + e.what());
    } catch (...) {
        std::string text = "Error: unknown exception";
        if (!where.empty()) (text += ' ') += where;
        trace(text);
    }
}

} // namespace rt
