#pragma once

// What every fuzz target shares: a fresh runtime per input (so trace lines go to its log, not to standard error,
// and no state carries from one input to the next) and a check that stops the run when a property breaks.

#include "runtime/run/Runtime.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

// Aborts with the message, which libFuzzer reports as a crash and saves the input that caused it.
inline void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::abort();
}

// Aborts unless the two texts are equal, showing both (bytes outside printable ASCII as \xNN).
inline void requireEqual(std::string_view expected, std::string_view actual, const char* what) {
    if (expected == actual) return;
    auto show = [](const char* label, std::string_view text) {
        std::fprintf(stderr, "%s: \"", label);
        for (unsigned char c : text)
            std::fprintf(stderr, c >= 0x20 && c < 0x7F && c != '\\' ? "%c" : "\\x%02X", c);
        std::fprintf(stderr, "\"\n");
    };
    show("expected", expected);
    show("actual  ", actual);
    require(false, what);
}

} // namespace fuzz
