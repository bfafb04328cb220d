#pragma once

#include <functional>

namespace rt {

// One-shot delays and intervals of the current runtime (see TimeoutRegistry): ids are per runtime, each callback
// runs as one update. A delay of 0 runs at the next delivery after the current update; an interval's period is at
// least 1 ms. clearTimeout and clearInterval accept either kind of id.
unsigned setTimeout(std::function<void()> fn, double delayMs);
void clearTimeout(unsigned id);
unsigned setInterval(std::function<void()> fn, double periodMs);
void clearInterval(unsigned id);

// Whole milliseconds since the current runtime started, as of the delivery being handled (0 with no runtime).
int getTimer();

} // namespace rt
