#pragma once

#include <string>
#include <string_view>

namespace rt {

// The plain debug trace: one entry per call, written to the current runtime's log (captured in tests, printed to
// standard error when the log echoes). Without a runtime the entry goes to standard error.
void trace(std::string_view text);
// Writes the exception being handled to the debug trace, for the places where the runtime catches what a callback
// threw so that the run goes on: "Error: " and the message of a std::exception, else "Error: unknown exception"
// followed by where it came from when given ("in a frame script"). Call it only inside a catch block.
void traceCaughtException(std::string_view where = {});

} // namespace rt
