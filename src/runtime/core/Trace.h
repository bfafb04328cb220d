#pragma once

#include <string>
#include <string_view>

namespace rt {

// The plain debug trace: one entry per call, written to the current runtime's log (captured in tests, printed to
// standard error when the log echoes). Without a runtime the entry goes to standard error.
void trace(std::string_view text);

} // namespace rt
